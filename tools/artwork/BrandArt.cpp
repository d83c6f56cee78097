// The program's own marks: the logo (also placed on every printed and PDF drill chart), the splash screen, the
// window icon, the drill page's lock icons and the desk the drill page lies on.

#include "ArtworkFamily.h"
#include "Canvas.h"
#include "Noise.h"

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

// The mark: a "Q" made of performer dots, a ring of twelve with three more marching out of it as the tail.
void Mark(Canvas& canvas, double cx, double cy, double radius, const Colour& ring, const Colour& tail)
{
    cairo_t* cr = canvas.Cr();
    const double dot = radius * 0.15;
    canvas.SetSource(ring);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6.0;
        cairo_arc(cr, cx + radius * std::cos(a), cy + radius * std::sin(a), dot, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    canvas.SetSource(tail);
    const double a = M_PI / 4.0;
    for (int i = 0; i < 3; ++i) {
        const double d = radius * (0.8 + 0.36 * i);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), dot * (1.0 - 0.1 * i), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Wordmark(Canvas& canvas, double x, double baseline, double size, const Colour& colour)
{
    cairo_t* cr = canvas.Cr();
    cairo_select_font_face(cr, kUiFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    canvas.SetSource(colour);
    const char* const letters = "QUORVANT";
    for (const char* p = letters; *p; ++p) {
        const char text[2] = {*p, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, text);
        x += extents.x_advance + size * 0.08;
    }
}

void Logo(Output& out)
{
    Canvas canvas(640, 160);
    Mark(canvas, 72, 72, 50, kPaperInk, kAccent);
    Wordmark(canvas, 164, 104, 68, kPaperInk);
    SaveCanvas(out, "bitmaps/Quorvant.png", canvas);
}

void Splash(Output& out)
{
    Canvas canvas(640, 360);
    cairo_t* cr = canvas.Cr();
    canvas.SetVerticalGradient(0, Mix(kPanel, kSurface, 0.5), 360, kSunken);
    cairo_paint(cr);
    canvas.SetSource(WithAlpha(kTurfLight, 0.18));
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i <= 20; ++i) {
        cairo_move_to(cr, 20 + i * 30 + 0.5, 250);
        cairo_line_to(cr, 20 + i * 30 + 0.5, 360);
    }
    cairo_stroke(cr);
    Mark(canvas, 120, 140, 50, kText, kAccentLight);
    Wordmark(canvas, 204, 160, 50, kText);
    canvas.CentredText("Drill design for the marching arts", 376, 200, 16, kMuted, false);
    SaveCanvas(out, "bitmaps/Quorvant_Splash_Screen.jpg", canvas);
}

// The about dialog's ground, stretched to the dialog: the splash's slate with a thin accent rule at the top, the
// yard lines of a field fading in at the foot and the mark faint at the right, where no text stands.
void AboutBackground(Output& out)
{
    Canvas canvas(460, 228);
    cairo_t* cr = canvas.Cr();
    canvas.SetVerticalGradient(0, Mix(kPanel, kSurface, 0.6), 228, kSunken);
    cairo_paint(cr);
    canvas.SetSource(kAccent);
    cairo_rectangle(cr, 0, 0, 460, 3);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i <= 15; ++i) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 150, 0, 228);
        cairo_pattern_add_color_stop_rgba(fade, 0, kTurfLight.r, kTurfLight.g, kTurfLight.b, 0.0);
        cairo_pattern_add_color_stop_rgba(fade, 1, kTurfLight.r, kTurfLight.g, kTurfLight.b, 0.3);
        cairo_set_source(cr, fade);
        cairo_move_to(cr, 20 + i * 28 + 0.5, 150);
        cairo_line_to(cr, 20 + i * 28 + 0.5, 228);
        cairo_stroke(cr);
        cairo_pattern_destroy(fade);
    }
    Mark(canvas, 400, 70, 34, WithAlpha(kText, 0.12), WithAlpha(kAccentLight, 0.35));
    SaveCanvas(out, "bitmaps/Interface/AboutBG.gif", canvas);
}

// Padlocks for the drill page's lock switch, drawn on the paper in the page's ink; open in the accent colour.
const char* const kLockSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <path d="M7.5 10.5 V8 A4.5 4.5 0 0 1 16.5 8 V10.5" fill="none" stroke="#2B2F36" stroke-width="2.2" stroke-linecap="round"/>
  <rect x="4.5" y="10.5" width="15" height="10.5" rx="2.5" ry="2.5" fill="#2B2F36"/>
  <circle cx="12" cy="15" r="1.7" fill="#FFF6E8"/>
  <rect x="11.2" y="15.4" width="1.6" height="3.1" rx="0.8" ry="0.8" fill="#FFF6E8"/>
</svg>
)";

const char* const kUnlockSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <path d="M7.5 10.5 V7 A4.5 4.5 0 0 1 16.3 5.6" fill="none" stroke="#2563EB" stroke-width="2.2" stroke-linecap="round"/>
  <rect x="4.5" y="10.5" width="15" height="10.5" rx="2.5" ry="2.5" fill="#3B82F6"/>
  <circle cx="12" cy="15" r="1.7" fill="#FFF6E8"/>
  <rect x="11.2" y="15.4" width="1.6" height="3.1" rx="0.8" ry="0.8" fill="#FFF6E8"/>
</svg>
)";

// The window icon: the mark in white on an accent tile.
void Icon(Output& out)
{
    Canvas canvas(48, 48);
    canvas.RoundedRect(0.5, 0.5, 47, 47, 9);
    canvas.SetVerticalGradient(0, kAccentLight, 48, kAccentDark);
    cairo_fill(canvas.Cr());
    Mark(canvas, 21, 21, 12, kText, kText);
    canvas.ToImage().SaveFile(out.Path("bitmaps/icon1.ico"), wxBITMAP_TYPE_ICO);
    out.Written();
}

// The desk: a dark, finely grained mat that repeats without seams.
void Desk(Output& out)
{
    const Noise grain(11), blotch(12);
    const Colour base = Mix(kPanel, kSunken, 0.35);
    SaveImage(out, "bitmaps/Desk_Texture.jpg", ComputeImage(512, 512, [&](double u, double v) {
        const double fine = grain.Fbm(u * 64.0, v * 64.0, 3, 64, 64);
        const double soft = blotch.Fbm(u * 4.0, v * 4.0, 3, 4, 4);
        return Scaled(base, 0.9 + 0.14 * fine + 0.08 * soft);
    }));
}

void DrawBrand(Output& out)
{
    Logo(out);
    Splash(out);
    AboutBackground(out);
    Icon(out);
    out.WriteText("bitmaps/lock.svg", kLockSvg);
    out.WriteText("bitmaps/lock-unlock.svg", kUnlockSvg);
    Desk(out);
}

} // namespace

ARTWORK_FAMILY(Brand, "the logo, the splash screen, the about dialog's ground, the window icon, the drill page's lock icons and desk",
               DrawBrand);

} // namespace artwork
