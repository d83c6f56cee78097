// The main window's own images: the tool panels' fade and the shadow under a section header, the dock
// captions and their close button, and the information panel's time plate.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

constexpr int kPanelWidth = 155;

// The panels read the top row only: one slate sheet, lit a little from its left edge.
void PanelFade(Output& out)
{
    SaveImage(out, "bitmaps/Interface/BGFade.gif", ComputeImage(kPanelWidth, 4, [](double u, double) {
                  return Mix(Mix(kPanel, kSurface, 0.55), kPanel, std::pow(u, 0.7));
              }));
}

// The soft shadow under a section header, already blended into the panel since GIF keeps no alpha.
void HeaderShadow(Output& out)
{
    SaveImage(out, "bitmaps/Interface/BgDropshadow.gif", ComputeImage(kPanelWidth, 7, [](double, double v) {
                  return Mix(Mix(kPanel, kSunken, 0.9), Mix(kPanel, kSurface, 0.3), std::sqrt(v));
              }));
}

// Wide enough for a caption across a large display; an accent tab marks the pane's left edge.
void CaptionBar(Output& out)
{
    Canvas canvas(2560, 24);
    cairo_t* cr = canvas.Cr();
    canvas.SetVerticalGradient(0, Mix(kRaised, kSurface, 0.4), 24, kSurface);
    cairo_paint(cr);
    canvas.SetSource(kAccent);
    cairo_rectangle(cr, 0, 0, 3, 24);
    cairo_fill(cr);
    canvas.SetSource(kBorder);
    cairo_rectangle(cr, 0, 23, 2560, 1);
    cairo_fill(cr);
    SaveCanvas(out, "bitmaps/Interface/CaptionBar.gif", canvas);
}

void CloseButton(Output& out, const std::string& file, bool active)
{
    Canvas canvas(16, 16);
    cairo_t* cr = canvas.Cr();
    if (active) {
        canvas.RoundedRect(0.5, 0.5, 15, 15, kRadiusSmall);
        canvas.SetSource(kRed);
        cairo_fill(cr);
    }
    canvas.SetSource(active ? kText : kMuted);
    cairo_set_line_width(cr, kGlyphStroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 5, 5);
    cairo_line_to(cr, 11, 11);
    cairo_move_to(cr, 11, 5);
    cairo_line_to(cr, 5, 11);
    cairo_stroke(cr);
    SaveCanvas(out, file, canvas);
}

// The plate behind the time-and-tempo and set-and-count texts, drawn at (5, 75) of the information panel; the
// texts sit at x 9 to about 128 and y 77 and 92 of the panel, so a rule between them separates the clock from
// the drill's place. The pane shows the panel's top 110 pixels, so the plate ends above that.
void TimePlate(Output& out)
{
    Canvas canvas(128, 34);
    cairo_t* cr = canvas.Cr();
    canvas.Fill(kPanel);
    canvas.RoundedRect(0.5, 0.5, 127, 33, kRadiusButton);
    canvas.SetVerticalGradient(0, kSunken, 34, Mix(kSunken, kSurface, 0.35));
    cairo_fill_preserve(cr);
    canvas.SetSource(kBorder);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
    canvas.SetSource(WithAlpha(kAccent, 0.9));
    cairo_rectangle(cr, 8, 16, 112, 1);
    cairo_fill(cr);
    SaveCanvas(out, "bitmaps/Interface/TimePanelBKG.bmp", canvas);
}

void DrawFrameArt(Output& out)
{
    PanelFade(out);
    HeaderShadow(out);
    CaptionBar(out);
    CloseButton(out, "bitmaps/Interface/PanelClose_inactive.gif", false);
    CloseButton(out, "bitmaps/Interface/PanelClose_active.gif", true);
    TimePlate(out);
}

} // namespace

ARTWORK_FAMILY(Frame, "the panels' background and header shadow, the dock captions, the time plate", DrawFrameArt);

} // namespace artwork
