// The export dialog's pictures: the background strip it repeats across its width and the title at its top.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

// The dialog is at most 409 pixels tall: one strip covers it, lit from the top where the title stands.
constexpr int kStripWidth = 16;
constexpr int kStripHeight = 409;
constexpr int kTitleWidth = 560;
constexpr int kTitleHeight = 64;

Colour StripAt(double y)
{
    const double v = y / kStripHeight;
    return Mix(Mix(kSurface, kPanel, 0.35), Mix(kPanel, kSunken, 0.55), std::sqrt(v));
}

void BackgroundStrip(Output& out)
{
    SaveImage(out, "bitmaps/Interface/ExportBG.gif",
              ComputeImage(kStripWidth, kStripHeight, [](double, double v) { return StripAt(v * kStripHeight); }));
}

// A parcel of the show: a box whose lid is the accent, with a block of performer dots on its face and a ribbon of
// the highlight green.
void Parcel(Canvas& canvas, double x, double y, double size)
{
    cairo_t* cr = canvas.Cr();
    const double lid = size * 0.28;
    canvas.RoundedRect(x, y + lid * 0.6, size, size - lid * 0.6, kRadiusButton);
    canvas.SetVerticalGradient(y, kRaised, y + size, kSurface);
    cairo_fill_preserve(cr);
    canvas.SetSource(kBorder);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
    canvas.RoundedRect(x - 2, y, size + 4, lid, kRadiusButton);
    canvas.SetVerticalGradient(y, kAccentLight, y + lid, kAccentDark);
    cairo_fill(cr);
    canvas.SetSource(kGreen);
    cairo_rectangle(cr, x + size / 2 - 2.5, y, 5, size);
    cairo_fill(cr);
    canvas.SetSource(kText);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            if (column == 1 || column == 2)
                continue;
            const double cx = x + size * (0.18 + 0.21 * column);
            const double cy = y + lid + size * (0.16 + 0.2 * row);
            cairo_arc(cr, cx, cy, size * 0.05, 0, 2 * M_PI);
            cairo_fill(cr);
        }
}

void Title(Output& out)
{
    Canvas canvas(kTitleWidth, kTitleHeight);
    cairo_t* cr = canvas.Cr();
    for (int y = 0; y < kTitleHeight; ++y) {
        canvas.SetSource(StripAt(y));
        cairo_rectangle(cr, 0, y, kTitleWidth, 1);
        cairo_fill(cr);
    }
    Parcel(canvas, 20, 12, 40);
    cairo_select_font_face(cr, kUiFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    canvas.SetSource(kText);
    cairo_move_to(cr, 76, 32);
    cairo_show_text(cr, "Export Show Archive");
    cairo_select_font_face(cr, kUiFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    canvas.SetSource(kMuted);
    cairo_move_to(cr, 77, 50);
    cairo_show_text(cr, "A drill and everything it uses, in one .Quorvant file");
    canvas.SetSource(WithAlpha(kAccent, 0.9));
    cairo_rectangle(cr, 76, kTitleHeight - 4, kTitleWidth - 96, 1);
    cairo_fill(cr);
    SaveCanvas(out, "bitmaps/Interface/ExportTitle.gif", canvas);
}

void DrawExportArt(Output& out)
{
    BackgroundStrip(out);
    Title(out);
}

} // namespace

ARTWORK_FAMILY(Export, "the export dialog's background strip and title", DrawExportArt);

} // namespace artwork
