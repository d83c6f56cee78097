// Performer markers: the symbols a performer can stand as (X, O, dot, square, triangle, diamond, star, each in
// outline and filled where it makes sense), the letters and digits, and the glyphs the 3D view writes with.
// Every marker is a 64 x 64 black shape on transparency: the 3D view colours its alpha, the drill page turns its
// black into the performer's colour.
//
// Folders as the program searches them: "Markers/" (symbols and punctuation glyphs), "Markers/Upper/" ("A.png"),
// "Markers/lower/" ("aa.png", a lower-case letter doubled), "Markers/Numeric/" ("0.png"). Punctuation that file
// names cannot hold is named: and, ast, at, crt, dlr, ex, lbr, per, pnd, prd, rbr.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>
#include <functional>

namespace artwork {

namespace {

using namespace palette;

constexpr int kSize = 64;
constexpr Colour kInk = Hex(0x000000);

void SaveMarker(Output& out, const std::string& file, const std::function<void(cairo_t*)>& draw)
{
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    SaveImage(out, "bitmaps/Markers/" + file, ShapeImage(canvas, kInk));
}

void Glyph(Output& out, const std::string& file, const std::string& text)
{
    SaveMarker(out, file, [&](cairo_t* cr) {
        cairo_select_font_face(cr, kUiFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 52.0);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        // Centred on the advance box and on the capital height, so that a line of glyphs shares one baseline.
        cairo_font_extents_t f;
        cairo_font_extents(cr, &f);
        const double capital = 52.0 * 0.73;
        cairo_move_to(cr, kSize / 2.0 - e.x_advance / 2.0, kSize / 2.0 + capital / 2.0);
        cairo_show_text(cr, text.c_str());
    });
}

void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points)
{
    cairo_move_to(cr, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].first, points[i].second);
    cairo_close_path(cr);
}

void Symbols(Output& out)
{
    const double c = kSize / 2.0;
    const double weights[3] = {4.0, 6.5, 9.0};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        SaveMarker(out, "X" + n + ".png", [&](cairo_t* cr) {
            cairo_set_line_width(cr, weights[i]);
            cairo_move_to(cr, 14, 14);
            cairo_line_to(cr, 50, 50);
            cairo_move_to(cr, 50, 14);
            cairo_line_to(cr, 14, 50);
            cairo_stroke(cr);
        });
        SaveMarker(out, "O" + n + ".png", [&](cairo_t* cr) {
            cairo_set_line_width(cr, weights[i]);
            cairo_arc(cr, c, c, 20, 0, 2 * M_PI);
            cairo_stroke(cr);
        });
    }
    const auto outlineAndFilled = [&](const std::string& name, const std::function<void(cairo_t*)>& path) {
        SaveMarker(out, name + ".png", [&](cairo_t* cr) {
            path(cr);
            cairo_set_line_width(cr, 6.0);
            cairo_stroke(cr);
        });
        SaveMarker(out, name + "Filled.png", [&](cairo_t* cr) {
            path(cr);
            cairo_fill(cr);
        });
    };
    outlineAndFilled("Square", [](cairo_t* cr) { cairo_rectangle(cr, 14, 14, 36, 36); });
    outlineAndFilled("Triangle", [](cairo_t* cr) { Polygon(cr, {{32, 11}, {54, 50}, {10, 50}}); });
    outlineAndFilled("Diamond", [](cairo_t* cr) { Polygon(cr, {{32, 8}, {56, 32}, {32, 56}, {8, 32}}); });
    outlineAndFilled("Circle", [&](cairo_t* cr) { cairo_arc(cr, c, c, 21, 0, 2 * M_PI); });
    outlineAndFilled("Star", [&](cairo_t* cr) {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2.0 + k * M_PI / 5.0, r = k % 2 == 0 ? 25.0 : 10.5;
            points.push_back({c + r * std::cos(a), c + 2.0 + r * std::sin(a)});
        }
        Polygon(cr, points);
    });
    SaveMarker(out, "Dot.png", [&](cairo_t* cr) {
        cairo_arc(cr, c, c, 14, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void Characters(Output& out)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        Glyph(out, std::string("Upper/") + letter + ".png", std::string(1, letter));
        const char lower = static_cast<char>(letter - 'A' + 'a');
        Glyph(out, std::string("lower/") + lower + lower + ".png", std::string(1, lower));
    }
    for (char digit = '0'; digit <= '9'; ++digit)
        Glyph(out, std::string("Numeric/") + digit + ".png", std::string(1, digit));
    const struct {
        const char* file;
        const char* text;
    } punctuation[] = {{"+", "+"},  {"-", "-"},  {"and", "&"}, {"ast", "*"}, {"at", "@"}, {"crt", "^"}, {"dlr", "$"},
                       {"ex", "!"}, {"lbr", "("}, {"per", "%"}, {"pnd", "#"}, {"prd", "."}, {"rbr", ")"}};
    for (const auto& p : punctuation)
        Glyph(out, std::string(p.file) + ".png", p.text);
}

void DrawMarkers(Output& out)
{
    Symbols(out);
    Characters(out);
}

} // namespace

ARTWORK_FAMILY(Markers, "performer markers and the glyphs of 3D text", DrawMarkers);

} // namespace artwork
