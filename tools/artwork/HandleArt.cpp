// What the 3D view lays over the field: the highlighters under performers (circle, square, triangle), the form
// dot, and the marbles that mark draggable handles.
//
// Highlighters and the dot are shapes: only their alpha is used, coloured by GL; their colour is black, which the
// drill page turns red for its selection circle. Marbles are drawn in colour and cut where alpha is below 0.7, so
// their edge is a crisp disc with a light rim that stands out on turf and on paper alike.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

constexpr Colour kShape = Hex(0x000000);

// A ring with a faint glow inside it, the look of every highlighter.
void RingAndGlow(cairo_t* cr, const std::function<void()>& outline, double stroke)
{
    outline();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, stroke);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Highlighters(Output& out)
{
    const int n = 128;
    {
        Canvas canvas(n, n);
        RingAndGlow(canvas.Cr(), [&] { cairo_arc(canvas.Cr(), n / 2.0, n / 2.0, n * 0.42, 0, 2 * M_PI); }, n * 0.09);
        SaveImage(out, "bitmaps/Highlighter/HiCircle.png", ShapeImage(canvas, kShape));
    }
    {
        Canvas canvas(n, n);
        RingAndGlow(canvas.Cr(), [&] { canvas.RoundedRect(n * 0.12, n * 0.12, n * 0.76, n * 0.76, n * 0.06); },
                    n * 0.08);
        SaveImage(out, "bitmaps/Highlighter/HiSquare.png", ShapeImage(canvas, kShape));
    }
    {
        Canvas canvas(n, n);
        cairo_t* cr = canvas.Cr();
        RingAndGlow(cr,
                    [&] {
                        cairo_move_to(cr, n * 0.5, n * 0.1);
                        cairo_line_to(cr, n * 0.9, n * 0.82);
                        cairo_line_to(cr, n * 0.1, n * 0.82);
                        cairo_close_path(cr);
                    },
                    n * 0.08);
        SaveImage(out, "bitmaps/Highlighter/HiTri.png", ShapeImage(canvas, kShape));
    }
}

// The form dot: a solid core inside a thin ring.
void Dot(Output& out)
{
    const int n = 64;
    Canvas canvas(n, n);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, n / 2.0, n / 2.0, n * 0.28, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, n * 0.07);
    cairo_arc(cr, n / 2.0, n / 2.0, n * 0.42, 0, 2 * M_PI);
    cairo_stroke(cr);
    SaveImage(out, "bitmaps/Dots/Dot_3.png", ShapeImage(canvas, kShape));
}

enum class MarbleStyle { Solid, Rimmed, Flat };

// A ball lit from the upper left: a radial body, a soft shadow side and a specular highlight.
void Marble(Output& out, const std::string& file, const Colour& colour, MarbleStyle style)
{
    const int n = 64;
    const double c = n / 2.0, r = n * 0.44;
    Canvas canvas(n, n);
    cairo_t* cr = canvas.Cr();
    if (style == MarbleStyle::Flat) {
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        canvas.SetSource(Hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_arc(cr, c, c, r * 0.78, 0, 2 * M_PI);
        canvas.SetSource(colour);
        cairo_fill(cr);
        cairo_arc(cr, c, c, r * 0.3, 0, 2 * M_PI);
        canvas.SetSource(Hex(0xFFFFFF));
        cairo_fill(cr);
    } else {
        const double body = style == MarbleStyle::Rimmed ? r * 0.84 : r;
        if (style == MarbleStyle::Rimmed) {
            cairo_arc(cr, c, c, r, 0, 2 * M_PI);
            canvas.SetSource(Hex(0xF7F8FA));
            cairo_fill(cr);
        }
        cairo_pattern_t* shade = cairo_pattern_create_radial(c - body * 0.35, c - body * 0.35, body * 0.1, c, c, body);
        const Colour light = Mix(colour, Hex(0xFFFFFF), 0.35), dark = Scaled(colour, 0.55);
        cairo_pattern_add_color_stop_rgb(shade, 0.0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(shade, 0.7, colour.r, colour.g, colour.b);
        cairo_pattern_add_color_stop_rgb(shade, 1.0, dark.r, dark.g, dark.b);
        cairo_arc(cr, c, c, body, 0, 2 * M_PI);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        cairo_pattern_t* gloss = cairo_pattern_create_radial(c - body * 0.38, c - body * 0.42, 0, c - body * 0.38,
                                                             c - body * 0.42, body * 0.42);
        cairo_pattern_add_color_stop_rgba(gloss, 0.0, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(gloss, 1.0, 1, 1, 1, 0.0);
        cairo_arc(cr, c, c, body, 0, 2 * M_PI);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    }
    SaveCanvas(out, "bitmaps/Marbles/" + file, canvas);
}

void Marbles(Output& out)
{
    const struct {
        const char* name;
        Colour colour;
    } colours[] = {{"Blue", kBlue}, {"Yellow", kYellow}, {"Orange", kOrange}, {"Green", kLime}, {"Red", kRed}};
    for (const auto& c : colours) {
        Marble(out, std::string("M") + c.name + "_Solid.png", c.colour, MarbleStyle::Solid);
        Marble(out, std::string("M") + c.name + "_T1.png", c.colour, MarbleStyle::Rimmed);
        Marble(out, std::string("M") + c.name + "_T2.png", c.colour, MarbleStyle::Flat);
    }
}

void DrawHandles(Output& out)
{
    Highlighters(out);
    Dot(out);
    Marbles(out);
}

} // namespace

ARTWORK_FAMILY(Handles, "highlighters, the form dot and the marbles", DrawHandles);

} // namespace artwork
