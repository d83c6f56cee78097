// The two tool bars of the main window: the main tool bar's 39 x 39 buttons (bitmaps/Tools) and the toggle tool
// bar's 25 x 24 and 50 x 24 toggles (bitmaps/Toggles), each in four states, with the bars' backgrounds, dividers,
// separators and end cap. Every image is opaque over the bar's own gradient, so no mask fringe shows. The glyphs
// are line drawings on a 20 x 20 grid in the interface's stroke weight; drill objects (performers, forms, paths)
// are drawn as the dots and lines the drill page shows.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace artwork {

namespace {

using namespace palette;

// The states of a button or toggle. Face decides from the state what lies behind the glyph and
// which colour the glyph takes.
enum class State { Off, Pressed, Hover, Disabled };
// Runs parallel to kSuffixes: the same index gives the state and its file ending, so index 2 is
// Hover and "_onover.gif". A change to one array needs the same change in the other, and the loops
// that count to 4 must follow.
const State kStates[] = {State::Off, State::Pressed, State::Hover, State::Disabled};
const char* const kSuffixes[] = {"_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"};

// Ground uses this pair for buttons, dividers and plain bar alike, so pieces of the same height
// meet without a step in the gradient.
const Colour kBarTop = Mix(kPanel, kSurface, 0.7);
const Colour kBarBottom = Mix(kPanel, kSunken, 0.4);

// Drawing on the 20 x 20 glyph grid; strokes keep the interface weight whatever the scale.
class Pen {
public:
    // Dividing by the scale cancels the enlargement made in DrawGlyph: at 22 / 20 = 1.1 the width
    // is about 1.45 grid units, at 16 / 20 = 0.8 it is 2, and both come out 1.6 pixels wide. The
    // scale given must therefore be the one already set on the context.
    Pen(cairo_t* cr, double scale) : m_cr(cr), m_scale(scale)
    {
        cairo_set_line_width(cr, 1.6 / scale);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    }
    // For shapes the pen has no method for, such as curves. Whoever adds a path through it must
    // also stroke or fill it, or the path is drawn along with the next shape.
    cairo_t* Cr() const { return m_cr; }
    void Line(double x1, double y1, double x2, double y2) const
    {
        cairo_move_to(m_cr, x1, y1);
        cairo_line_to(m_cr, x2, y2);
        cairo_stroke(m_cr);
    }
    // Takes x and y in turn and needs at least one pair, as the first two numbers are read
    // unchecked. A single number left over at the end is ignored. {12, 2.5, 12, 6, 15.5, 6} gives
    // two segments; closing adds a third, back to the start.
    void Poly(std::initializer_list<double> xy, bool close) const
    {
        auto it = xy.begin();
        cairo_move_to(m_cr, it[0], it[1]);
        for (size_t i = 2; i + 1 < xy.size(); i += 2)
            cairo_line_to(m_cr, it[i], it[i + 1]);
        if (close)
            cairo_close_path(m_cr);
        cairo_stroke(m_cr);
    }
    void Circle(double x, double y, double r) const
    {
        // Without a new sub-path, cairo_arc would draw a line from any current point to the start
        // of the circle.
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, x, y, r, 0, 2 * M_PI);
        cairo_stroke(m_cr);
    }
    // A performer: a filled dot.
    void Dot(double x, double y, double r = 1.9) const
    {
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(m_cr);
    }
    // Angles are in degrees and grow clockwise, as y points down: 0 is right, 90 is below. From
    // -90 to 90 is thus the right half of the circle. cairo raises an end angle smaller than the
    // start by full turns until it is larger.
    void Arc(double x, double y, double r, double fromDeg, double toDeg) const
    {
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, x, y, r, fromDeg * M_PI / 180, toDeg * M_PI / 180);
        cairo_stroke(m_cr);
    }
    // Four quarter circles, clockwise from the top right; cairo_arc adds the straight sides
    // between them by itself. The radius must not exceed half the shorter side, or the corners
    // would overlap.
    void Rect(double x, double y, double w, double h, double radius = 1.5) const
    {
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
        cairo_arc(m_cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
        cairo_arc(m_cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
        cairo_arc(m_cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
        cairo_close_path(m_cr);
        cairo_stroke(m_cr);
    }
    // An open arrow head at (x, y) pointing along the angle (degrees, 0 to the right, y down).
    void Head(double x, double y, double angle, double size = 3.2) const
    {
        // The two barbs run back from the tip at 0.6 radians, about 34 degrees, on either side of
        // the angle. For angle 0 and size 3.2 they end 2.64 left of the tip and 1.81 above and
        // below it. On a clockwise arc the angle is the end angle plus 90: Rotation's arc of
        // radius 7 ends at 120 degrees, near (6.5, 16.1), and its head points to 210.
        const double a = angle * M_PI / 180;
        const double s = 0.6;
        Poly({x - size * std::cos(a - s), y - size * std::sin(a - s), x, y, x - size * std::cos(a + s),
              y - size * std::sin(a + s)},
             false);
    }
    // Dashes end square: round caps would close the gaps.
    void Dashed(bool on) const
    {
        // The setting holds for each later stroke until it is switched off, so a glyph must call
        // Dashed(false) before its solid lines. A count of 0 makes cairo draw unbroken lines
        // again. The lengths are in grid units and grow with the scale.
        const double dash[] = {2.4, 2.0};
        cairo_set_dash(m_cr, dash, on ? 2 : 0, 0);
        cairo_set_line_cap(m_cr, on ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    }
    void Text(const std::string& text, double x, double y, double size) const
    {
        cairo_select_font_face(m_cr, kUiFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(m_cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(m_cr, text.c_str(), &e);
        cairo_move_to(m_cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
        cairo_show_text(m_cr, text.c_str());
    }
    double Scale() const { return m_scale; }

private:
    // Borrowed from the canvas: the pen neither keeps it alive nor releases it, and lives only for
    // the glyph's call.
    cairo_t* m_cr;
    double m_scale;
};

using Glyph = std::function<void(const Pen&)>;

// Spaces n dots evenly with one on each end angle: 5 dots from 200 to 340 are 35 degrees apart. A
// full ring has to stop one step short, so Circle takes 8 dots from 0 to 315; at 360 the last
// would cover the first.
void DotsOnCircle(const Pen& p, double cx, double cy, double r, int n, double fromDeg, double toDeg)
{
    for (int i = 0; i < n; ++i) {
        // For a single dot the divisor becomes 1 instead of 0, and the dot lands on fromDeg.
        const double a = (fromDeg + (toDeg - fromDeg) * i / (n > 1 ? n - 1 : 1)) * M_PI / 180;
        p.Dot(cx + r * std::cos(a), cy + r * std::sin(a), 1.6);
    }
}

void Tag(const Pen& p)
{
    p.Poly({3, 10, 10, 3, 17, 3, 17, 10, 10, 17}, true);
    p.Circle(13.5, 6.5, 1.3);
}

// The six-sided outline comes first, then the three inner edges, which meet at (10, 10) and make
// it look solid.
void Cube(const Pen& p)
{
    p.Poly({10, 3, 17, 6.5, 17, 14, 10, 17.5, 3, 14, 3, 6.5}, true);
    p.Poly({3, 6.5, 10, 10, 17, 6.5}, false);
    p.Line(10, 10, 10, 17.5);
}

// The dots are drawn before the dashes are switched on, and the dashes end with the circle. Both
// tool bars use this glyph, so a change here shows in each.
void GroupGlyph(const Pen& p)
{
    p.Dot(6.5, 12.5);
    p.Dot(13.5, 12.5);
    p.Dot(10, 6.5);
    p.Dashed(true);
    p.Circle(10, 10.5, 7.5);
    p.Dashed(false);
}

void LineForm(const Pen& p)
{
    // The line falls into thirds, with a dot on each end and two between: i = 1 gives about (7.67,
    // 11.67) and i = 3 gives (17, 5).
    p.Line(3, 15, 17, 5);
    for (int i = 0; i < 4; ++i)
        p.Dot(3 + i * 14.0 / 3, 15 - i * 10.0 / 3, 1.6);
}

void Camera(const Pen& p)
{
    p.Rect(2.5, 6, 15, 10.5, 2);
    p.Poly({7, 6, 8.5, 3.5, 11.5, 3.5, 13, 6}, false);
    p.Circle(10, 11.2, 3);
}

// A sheet with a folded corner. DotSheets draws its lines of text over it, between x = 7.5 and 13,
// so the outline has to leave that space free.
void Page(const Pen& p)
{
    p.Poly({5, 2.5, 12, 2.5, 15.5, 6, 15.5, 17.5, 5, 17.5}, true);
    p.Poly({12, 2.5, 12, 6, 15.5, 6}, false);
}

// The main tool bar's glyphs.
const std::map<std::string, Glyph>& ToolGlyphs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each key is also the start of the file name: "Save" becomes Save_off.gif and its
    // three companions. Renaming a key renames its images, and a map holds a key only once.
    static const std::map<std::string, Glyph> glyphs = {
        {"Save", [](const Pen& p) { p.Rect(3, 3, 14, 14); p.Poly({6.5, 3, 6.5, 7.5, 13, 7.5, 13, 3}, false);
                                    p.Rect(6, 11, 8, 6, 0.5); }},
        {"Open", [](const Pen& p) { p.Poly({2.5, 15.5, 2.5, 4.5, 7.5, 4.5, 9, 6.5, 16, 6.5, 16, 9}, false);
                                    p.Poly({2.5, 15.5, 5, 9, 18, 9, 15.5, 15.5}, true); }},
        {"Undo", [](const Pen& p) { p.Arc(10.5, 11, 5.5, -90, 90); p.Line(10.5, 5.5, 4, 5.5);
                                    // The half circle around (10.5, 11) ends at y = 5.5 and y =
                                    // 16.5, just where the two straight lines take over. Redo is
                                    // the mirror image, with x replaced by 20 - x.
                                    p.Line(10.5, 16.5, 6, 16.5); p.Head(4, 5.5, 180); }},
        {"Redo", [](const Pen& p) { p.Arc(9.5, 11, 5.5, 90, 270); p.Line(9.5, 5.5, 16, 5.5);
                                    p.Line(9.5, 16.5, 14, 16.5); p.Head(16, 5.5, 0); }},
        {"ShowManager", [](const Pen& p) { p.Rect(6, 2.5, 11, 9); p.Rect(4.5, 5.5, 11, 9); p.Rect(3, 8.5, 11, 9);
                                           p.Dot(6.5, 13, 1.2); p.Dot(10.5, 13, 1.2); }},
        {"AddPerf", [](const Pen& p) { p.Dot(8.5, 11.5, 4); p.Line(15.5, 3, 15.5, 9); p.Line(12.5, 6, 18.5, 6); }},
        {"Labels", Tag},
        {"Groups", GroupGlyph},
        {"Order", [](const Pen& p) { p.Dot(4, 7, 2.4); p.Dot(10, 7, 1.9); p.Dot(16, 7, 1.4);
                                     p.Line(3, 14, 17, 14); p.Head(17, 14, 0); }},
        {"Sets", [](const Pen& p) { p.Rect(2.5, 5.5, 15, 9); for (double x : {6.25, 10.0, 13.75}) p.Line(x, 5.5, x, 9);
                                    p.Dot(6.25, 12, 1.2); }},
        {"Revert", [](const Pen& p) { p.Arc(10, 10, 6, -60, 200); p.Head(4.4, 8, 110); p.Dot(10, 10, 1.9); }},
        {"Switch", [](const Pen& p) { p.Dot(3.5, 6); p.Line(7, 6, 17, 6); p.Head(17, 6, 0);
                                      p.Dot(16.5, 14); p.Line(13, 14, 3, 14); p.Head(3, 14, 180); }},
        {"Line", LineForm},
        {"Curve", [](const Pen& p) { cairo_move_to(p.Cr(), 3, 15); cairo_curve_to(p.Cr(), 6, 1, 14, 19, 17, 5);
                                     // The middle dot lies exactly on the curve: halfway along, x
                                     // is (3 + 18 + 42 + 17) / 8 = 10 and y is (15 + 3 + 57 + 5) /
                                     // 8 = 10. If a control point moves, this dot has to be worked
                                     // out again.
                                     cairo_stroke(p.Cr()); p.Dot(3, 15, 1.6); p.Dot(17, 5, 1.6); p.Dot(10, 10, 1.6); }},
        {"Arc", [](const Pen& p) { p.Arc(10, 17, 9, 200, 340); DotsOnCircle(p, 10, 17, 9, 5, 200, 340); }},
        {"Block", [](const Pen& p) { for (int i = 0; i < 3; ++i) for (int j = 0; j < 3; ++j) p.Dot(4.5 + i * 5.5, 4.5 + j * 5.5, 1.6); }},
        {"Circle", [](const Pen& p) { p.Circle(10, 10, 7); DotsOnCircle(p, 10, 10, 7, 8, 0, 315); }},
        {"Clone", [](const Pen& p) { p.Rect(2.5, 2.5, 10, 10); p.Rect(7.5, 7.5, 10, 10); p.Dot(12.5, 12.5, 1.6); }},
        {"Rotation", [](const Pen& p) { p.Arc(10, 10, 7, -150, 120); p.Head(6.5, 16.1, 210); p.Dot(8, 10, 1.5);
                                        p.Dot(12, 10, 1.5); }},
        {"Follow", [](const Pen& p) { cairo_move_to(p.Cr(), 3, 16); cairo_curve_to(p.Cr(), 5, 4, 14, 16, 17, 4);
                                      cairo_stroke(p.Cr()); p.Head(17, 4, -70); p.Dot(3, 16, 2.2); p.Dot(8.2, 10.3, 1.6);
                                      p.Dot(12.6, 10.6, 1.6); }},
        {"Cascade", [](const Pen& p) { for (int i = 0; i < 4; ++i) p.Dot(3.5 + i * 4.3, 16 - i * 4, 1.7);
                                       // The stairs rise 4 units a step, as the dots do, so each
                                       // dot stays 2 above its tread: y = 16 over 18, 12 over 14,
                                       // 8 over 10 and 4 over 6.
                                       p.Poly({2, 18, 6, 18, 6, 14, 10, 14, 10, 10, 14, 10, 14, 6, 18, 6}, false); }},
        {"Facing", [](const Pen& p) { p.Dot(7, 12, 3.2); p.Line(11, 12, 17.5, 12); p.Head(17.5, 12, 0);
                                      p.Line(7, 7, 7, 3); }},
        {"Floors", [](const Pen& p) { p.Rect(2, 4.5, 16, 11, 1); for (double x : {6.0, 10.0, 14.0}) p.Line(x, 4.5, x, 15.5); }},
        {"UniformEd", [](const Pen& p) { p.Poly({7, 3, 3, 5.5, 4.5, 9, 6.5, 8, 6.5, 17, 13.5, 17, 13.5, 8, 15.5, 9,
                                                 17, 5.5, 13, 3, 11.5, 4.5, 8.5, 4.5}, true); }},
        {"FlagEd", [](const Pen& p) { p.Line(5, 2.5, 5, 18); p.Poly({5, 3.5, 16, 3.5, 13, 7, 16, 10.5, 5, 10.5}, false); }},
        {"Props", Cube},
        {"Camera", Camera},
        {"Display", [](const Pen& p) { cairo_move_to(p.Cr(), 2, 10); cairo_curve_to(p.Cr(), 6, 3.5, 14, 3.5, 18, 10);
                                       // The second curve goes on from the end of the first and
                                       // returns to (2, 10), which closes the eye without a
                                       // separate command.
                                       cairo_curve_to(p.Cr(), 14, 16.5, 6, 16.5, 2, 10); cairo_stroke(p.Cr());
                                       p.Circle(10, 10, 2.8); p.Dot(10, 10, 1.2); }},
        // Three sliders, each with its knob: the program's preferences.
        {"Options", [](const Pen& p) { for (double y : {5.0, 10.0, 15.0}) p.Line(3, y, 17, y);
                                       p.Dot(7, 5, 2.1); p.Dot(13.5, 10, 2.1); p.Dot(9, 15, 2.1); }},
        // The tools opened from their panels or the drill page rather than from a button of their own.
        {"Render", [](const Pen& p) { p.Rect(2.5, 4.5, 15, 11, 1.5); p.Poly({8.5, 7.5, 13, 10, 8.5, 12.5}, true); }},
        {"PrintMode", Page},
        {"PerformerEd", [](const Pen& p) { p.Circle(7, 6, 2.6); p.Poly({2.5, 16, 3.5, 11, 10.5, 11, 11.5, 16}, false);
                                           p.Line(12.5, 16.5, 17.5, 11.5); p.Line(15.5, 9.5, 17.5, 11.5); }},
        {"CanvasUsage", [](const Pen& p) { p.Rect(2.5, 4, 15, 12, 1); p.Dot(6.5, 8, 1.4); p.Dot(10, 12, 1.4);
                                           p.Dot(13.5, 8, 1.4); p.Dot(6.5, 12, 1.4); }},
        {"TextBoxes", [](const Pen& p) { p.Dashed(true); p.Rect(2.5, 4.5, 15, 11, 0.5); p.Dashed(false);
                                         p.Line(7, 8, 13, 8); p.Line(10, 8, 10, 13); }},
        {"Arrows", [](const Pen& p) { cairo_move_to(p.Cr(), 3, 16); cairo_curve_to(p.Cr(), 5, 6, 11, 5, 16.5, 5);
                                      cairo_stroke(p.Cr()); p.Head(16.5, 5, 0); }},
        {"DotSheets", [](const Pen& p) { Page(p); for (double y : {9.0, 12.0, 15.0}) p.Line(7.5, y, 13, y); }},
        {"DrumEd", [](const Pen& p) { cairo_save(p.Cr()); cairo_translate(p.Cr(), 10, 6); cairo_scale(p.Cr(), 1, 0.4);
                                      cairo_new_sub_path(p.Cr()); cairo_arc(p.Cr(), 0, 0, 6.5, 0, 2 * M_PI);
                                      // The scale is undone before the stroke, because cairo
                                      // shapes the pen by the scale in force when it strokes;
                                      // otherwise the rim would be thinner at top and bottom than
                                      // at the sides.
                                      cairo_restore(p.Cr()); cairo_stroke(p.Cr());
                                      p.Line(3.5, 6, 3.5, 15); p.Line(16.5, 6, 16.5, 15);
                                      // The lower rim ends at about (3.7, 15) and (16.3, 15),
                                      // where it meets the feet of the two sides.
                                      p.Arc(10, 12.5, 6.8, 22, 158); }},
        {"Welcome", [](const Pen& p) { p.Poly({3, 9.5, 10, 3.5, 17, 9.5}, false); p.Poly({5, 8, 5, 16.5, 15, 16.5, 15, 8}, false);
                                       p.Rect(8.5, 11.5, 3, 5, 0.5); }},
        // The pointer of the select-and-drag, which lies beneath every tool and has no button of its own.
        {"Select", [](const Pen& p) { p.Poly({5.5, 2.5, 5.5, 16, 9, 12.5, 11.5, 17.5, 13.5, 16.5, 11, 11.5, 15.5, 11.5}, true); }},
        {"Paths", [](const Pen& p) { p.Dot(4, 15, 1.8); cairo_move_to(p.Cr(), 4, 15); cairo_curve_to(p.Cr(), 6, 5, 12, 15, 16, 5);
                                     cairo_stroke(p.Cr()); p.Dot(16, 5, 1.8); p.Rect(8.5, 8.5, 3, 3, 0.5); }},
    };
    return glyphs;
}

// The toggle tool bar's glyphs (the view toggles carry words instead).
const std::map<std::string, Glyph>& ToggleGlyphs()
{
    // Built once, like the tool glyphs. Keys found in both maps, such as "Groups" and "Props", do
    // not collide, as the images go to different folders.
    static const std::map<std::string, Glyph> glyphs = {
        {"EditPath", [](const Pen& p) { cairo_move_to(p.Cr(), 3, 16); cairo_curve_to(p.Cr(), 4, 6, 12, 14, 16, 4);
                                        cairo_stroke(p.Cr()); p.Head(16, 4, -65); p.Dot(3, 16); }},
        {"Editform", [](const Pen& p) { p.Line(4, 15, 16, 5); p.Rect(2, 13, 4, 4, 0.5); p.Rect(14, 3, 4, 4, 0.5);
                                        p.Dot(10, 10, 1.6); }},
        {"EditPerformer", [](const Pen& p) { p.Dot(10, 10, 3.5); p.Circle(10, 10, 7); }},
        {"RecSelect", [](const Pen& p) { p.Dashed(true); p.Rect(3, 4, 14, 12, 0.5); p.Dashed(false); }},
        {"LassoSelect", [](const Pen& p) { cairo_move_to(p.Cr(), 8, 15); cairo_curve_to(p.Cr(), -1, 12, 3, 2, 11, 3);
                                           // The control point at x = -1 lies off the grid, but
                                           // the curve itself only comes to about x = 2.9.
                                           cairo_curve_to(p.Cr(), 19, 4, 18, 13, 10, 13.5); cairo_stroke(p.Cr());
                                           p.Line(8, 15, 6.5, 18.5); }},
        {"ProxSelect", [](const Pen& p) { p.Dot(10, 10); p.Circle(10, 10, 4.5); p.Dashed(true); p.Circle(10, 10, 8);
                                          p.Dashed(false); }},
        {"Snap", [](const Pen& p) { p.Poly({4, 3, 4, 11, 7, 15.5, 13, 15.5, 16, 11, 16, 3}, false);
                                    p.Poly({8, 3, 8, 10.5, 12, 10.5, 12, 3}, false); p.Line(4, 6, 8, 6); p.Line(12, 6, 16, 6); }},
        {"Grid", [](const Pen& p) { for (double v : {3.0, 8.0, 12.0, 17.0}) { p.Line(v, 3, v, 17); p.Line(3, v, 17, v); } }},
        {"PathFrom", [](const Pen& p) { p.Dashed(true); p.Line(2, 10, 11, 10); p.Dashed(false); p.Head(12, 10, 0);
                                        p.Dot(16, 10, 2.4); }},
        {"PathTo", [](const Pen& p) { p.Dot(4, 10, 2.4); p.Line(8, 10, 17.5, 10); p.Head(17.5, 10, 0); }},
        {"PathColour", [](const Pen& p) {
             // The glyph sets its own colours over the one from DrawGlyph, so the orange and lime
             // arrows look the same in all four states, the disabled one included.
             cairo_set_source_rgba(p.Cr(), kOrange.r, kOrange.g, kOrange.b, 1); p.Line(3, 7, 15, 7); p.Head(16, 7, 0);
             cairo_set_source_rgba(p.Cr(), kLime.r, kLime.g, kLime.b, 1); p.Line(3, 13, 15, 13); p.Head(16, 13, 0); }},
        {"AllPaths", [](const Pen& p) { for (double y : {4.5, 10.0, 15.5}) { p.Line(3, y, 15, y); p.Head(16.5, y, 0); } }},
        {"Tags", Tag},
        {"Groups", GroupGlyph},
        {"Forms", LineForm},
        {"Props", Cube},
        {"CanTex", [](const Pen& p) { p.Rect(3, 3, 14, 14, 1);
                                      // Two opposite quarters of the frame, 3 to 10 and 10 to 17,
                                      // are filled as one path to give a checked pattern.
                                      cairo_rectangle(p.Cr(), 3, 3, 7, 7); cairo_rectangle(p.Cr(), 10, 10, 7, 7);
                                      cairo_fill(p.Cr()); }},
        {"Performers", [](const Pen& p) { p.Dot(4, 13); p.Dot(10, 7); p.Dot(16, 13); }},
        {"PerfType", [](const Pen& p) { p.Circle(10, 4.5, 2.3); p.Poly({10, 7, 10, 13, 6.5, 18}, false);
                                        p.Line(10, 13, 13.5, 18); p.Line(5.5, 10, 14.5, 10); }},
        {"PaperMode", Page},
        {"FollowCam", [](const Pen& p) { p.Circle(8, 10, 5.5); p.Dot(8, 10, 1.8); p.Line(12, 14, 17, 18.5);
                                         p.Line(8, 2, 8, 4.5); p.Line(8, 15.5, 8, 18); p.Line(0.5, 10, 2.5, 10); }},
        {"AutoFitCam", [](const Pen& p) { p.Poly({2.5, 7, 2.5, 2.5, 7, 2.5}, false); p.Poly({13, 2.5, 17.5, 2.5, 17.5, 7}, false);
                                          p.Poly({17.5, 13, 17.5, 17.5, 13, 17.5}, false); p.Poly({7, 17.5, 2.5, 17.5, 2.5, 13}, false);
                                          p.Dot(7.5, 11.5, 1.6); p.Dot(12.5, 8.5, 1.6); }},
        {"Scenery", [](const Pen& p) { p.Poly({2.5, 17, 2.5, 13, 7, 13, 7, 9, 11.5, 9, 11.5, 5, 17.5, 5, 17.5, 17}, true); }},
    };
    return glyphs;
}

// The bar's vertical gradient over the whole canvas.
void Ground(Canvas& canvas)
{
    // Covers the whole canvas, so it has to come before the face and the glyph.
    cairo_rectangle(canvas.Cr(), 0, 0, canvas.Width(), canvas.Height());
    canvas.SetVerticalGradient(0, kBarTop, canvas.Height(), kBarBottom);
    cairo_fill(canvas.Cr());
    // The lowest pixel row is a line in a border tone, row 38 on a canvas 39 high. It runs on from
    // piece to piece along the bar.
    canvas.SetSource(Mix(kBorder, kSunken, 0.3));
    cairo_rectangle(canvas.Cr(), 0, canvas.Height() - 1, canvas.Width(), 1);
    cairo_fill(canvas.Cr());
}

// The state's face behind the glyph, and the glyph's colour.
Colour Face(Canvas& canvas, State state, double inset, Colour rest)
{
    const double w = canvas.Width(), h = canvas.Height();
    // Off and Disabled get no face: the bar's gradient stays visible behind the glyph, and only
    // the glyph's colour tells them apart.
    if (state == State::Hover || state == State::Pressed) {
        // The face is one pixel shorter than it is wide on a square canvas, which keeps it clear
        // of the line at the bottom: at 39 x 39 with inset 2 it ends at 36.5 across and 35.5 down.
        canvas.RoundedRect(inset + 0.5, inset + 0.5, w - 2 * inset - 1, h - 2 * inset - 2, kRadiusButton);
        if (state == State::Pressed)
            canvas.SetVerticalGradient(inset, kAccent, h - inset, kAccentDark);
        else
            canvas.SetVerticalGradient(inset, Mix(kRaised, kText, 0.05), h - inset, kRaised);
        cairo_fill_preserve(canvas.Cr());
        canvas.SetSource(state == State::Pressed ? kAccentLight : kBorder);
        cairo_set_line_width(canvas.Cr(), kHairline);
        cairo_stroke(canvas.Cr());
    }
    // The colour passed in counts only for Off. Tool buttons pass kText and so keep their colour
    // under the mouse, while toggles pass kMuted and change to kText.
    switch (state) {
    case State::Pressed:
    case State::Hover: return kText;
    case State::Disabled: return kDisabled;
    case State::Off:
    default: return rest;
    }
}

// Maps the 20 x 20 grid onto a square of box pixels in the middle of the canvas. The save and
// restore keep the glyph's scale, colour and dashes from reaching what is drawn afterwards.
void DrawGlyph(Canvas& canvas, const Glyph& glyph, double box, const Colour& colour)
{
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    const double scale = box / 20.0;
    // The move precedes the scale, so it is counted in pixels. For a box of 22 on 39 x 39 it is
    // floor(8.5) = 8 across and 8 - 0.5 = 7.5 down.
    cairo_translate(cr, std::floor((canvas.Width() - box) / 2.0), std::floor((canvas.Height() - box) / 2.0) - 0.5);
    cairo_scale(cr, scale, scale);
    canvas.SetSource(colour);
    glyph(Pen(cr, scale));
    cairo_restore(cr);
}

void ToolButtons(Output& out)
{
    for (const auto& [name, glyph] : ToolGlyphs())
        for (int s = 0; s < 4; ++s) {
            Canvas canvas(39, 39);
            // Background, face and glyph must be drawn in this order, as each covers the one
            // before, and Face supplies the colour that the glyph needs.
            Ground(canvas);
            const Colour colour = Face(canvas, kStates[s], 2.0, kText);
            DrawGlyph(canvas, glyph, 22.0, colour);
            SaveCanvas(out, "bitmaps/Tools/" + name + kSuffixes[s], canvas);
        }
    // The gradient changes only from top to bottom, so the width is free and copies join sideways.
    Canvas bar(64, 39);
    Ground(bar);
    SaveCanvas(out, "bitmaps/Tools/BarBG.gif", bar);
    Canvas divider(9, 39);
    Ground(divider);
    divider.SetSource(kBorder);
    // The line is centred: 4 pixels on either side of it in 9, and 8 above and below in 39.
    cairo_rectangle(divider.Cr(), 4, 8, 1, 23);
    cairo_fill(divider.Cr());
    SaveCanvas(out, "bitmaps/Tools/Divider.gif", divider);
}

void ToggleButtons(Output& out)
{
    for (const auto& [name, glyph] : ToggleGlyphs())
        for (int s = 0; s < 4; ++s) {
            Canvas canvas(25, 24);
            Ground(canvas);
            const Colour colour = Face(canvas, kStates[s], 1.0, kMuted);
            DrawGlyph(canvas, glyph, 16.0, colour);
            SaveCanvas(out, "bitmaps/Toggles/" + name + kSuffixes[s], canvas);
        }
    // The view toggles' faces are blank: the program writes their word on them in the interface's language.
    for (const char* name : {"Print", "3D", "2D"})
        for (int s = 0; s < 4; ++s) {
            Canvas canvas(50, 24);
            Ground(canvas);
            // Face's returned colour is not needed here, as no glyph follows.
            Face(canvas, kStates[s], 1.0, kMuted);
            // The name is a plain character pointer here, so the path must start as a std::string
            // for the + to join text.
            SaveCanvas(out, std::string("bitmaps/Toggles/") + name + kSuffixes[s], canvas);
        }
    Canvas background(64, 24);
    Ground(background);
    SaveCanvas(out, "bitmaps/Toggles/ToggleBG.gif", background);
    Canvas split(7, 24);
    Ground(split);
    split.SetSource(kBorder);
    // Centred like the divider of the main bar: 3 + 1 + 3 = 7 across and 5 + 14 + 5 = 24 down.
    cairo_rectangle(split.Cr(), 3, 5, 1, 14);
    cairo_fill(split.Cr());
    SaveCanvas(out, "bitmaps/Toggles/ToggleSplit.gif", split);
    Canvas ender(8, 24);
    Ground(ender);
    SaveCanvas(out, "bitmaps/Toggles/ToggleEnder.gif", ender);
}

// Neither half depends on the other: they share the glyph functions and the bar's colours, but no
// canvas and no file.
void DrawToolbars(Output& out)
{
    ToolButtons(out);
    ToggleButtons(out);
}

} // namespace

ARTWORK_FAMILY(Toolbars, "the main tool bar's buttons and the toggle tool bar's toggles, with their bars",
               DrawToolbars);

} // namespace artwork
