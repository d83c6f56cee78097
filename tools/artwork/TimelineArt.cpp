// The timeline pane's images: the strip's row tiles and music bar, the playback buttons (go to start, previous
// set, play and stop, next set, go to end) and the event tools (speeds, loop, adjust following, snap, lock, the
// set buttons, zoom, the focus toggles, the event-row switch, the metronome and the volume slider).

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>
#include <functional>
#include <string>

namespace artwork {

namespace {

using namespace palette;

using Glyph = std::function<void(cairo_t*, double w, double h)>;

// The four appearances of a button. Face turns a look into a gradient and a border, and Icon picks
// the glyph's colour from it. The same file suffix can stand for different looks: "_over" is On
// for push buttons and event toggles, but Hover in a StateSet.
enum class Look { Rest, Hover, On, Disabled };

void Face(Canvas& canvas, Look look)
{
    cairo_t* cr = canvas.Cr();
    const double w = canvas.Width(), h = canvas.Height();
    Colour top = Mix(kSurface, kText, 0.05), bottom = kSurface, border = kBorder;
    if (look == Look::Hover) {
        top = Mix(kRaised, kText, 0.06);
        bottom = kRaised;
        border = kAccentLight;
    } else if (look == Look::On) {
        top = kAccentDark;
        bottom = kAccent;
        border = kAccentDark;
    } else if (look == Look::Disabled) {
        top = bottom = kPanel;
        border = Mix(kBorder, kPanel, 0.4);
    }
    // The outline lies half a pixel inside the canvas, so that a line one pixel wide covers whole
    // pixels: at 25 x 18 it runs from 0.5 to 24.5 across and from 0.5 to 17.5 down.
    canvas.RoundedRect(0.5, 0.5, w - 1.0, h - 1.0, kRadiusSmall);
    canvas.SetVerticalGradient(0.0, top, h, bottom);
    // The path is kept because the border is stroked along the same outline; a plain fill would
    // clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    canvas.SetSource(border);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
}

// Writes one image: the face first, then the glyph over it. Colour and pen are set here, so a
// glyph only adds shapes and fills or strokes them. It is given the canvas size and places itself
// around w / 2 and h / 2, whatever the width of the button.
void Icon(Output& out, const std::string& file, int w, int h, Look look, const Glyph& glyph)
{
    Canvas canvas(w, h);
    Face(canvas, look);
    cairo_t* cr = canvas.Cr();
    // These settings have to follow Face, which leaves the border's colour and the hairline width
    // behind in the same cairo context.
    canvas.SetSource(look == Look::Disabled ? kDisabled : kText);
    cairo_set_line_width(cr, kStroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glyph(cr, w, h);
    SaveCanvas(out, file, canvas);
}

// Bitmap buttons: "_off" at rest, "_over" pressed, and the hover image under its own suffix.
void PushButton(Output& out, const std::string& base, const char* hoverSuffix, const Glyph& glyph)
{
    // The hover suffix must differ from "_off.gif" and "_over.gif", or the hover image, saved
    // last, would replace one of the other two.
    Icon(out, base + "_off.gif", 25, 18, Look::Rest, glyph);
    Icon(out, base + "_over.gif", 25, 18, Look::On, glyph);
    Icon(out, base + hoverSuffix, 25, 18, Look::Hover, glyph);
}

// Event toggles: "_off" at rest, "_on" hover, "_over" switched on, "_disabled".
void EventToggle(Output& out, const std::string& base, const Glyph& glyph)
{
    Icon(out, base + "_off.gif", 25, 18, Look::Rest, glyph);
    Icon(out, base + "_on.gif", 25, 18, Look::Hover, glyph);
    Icon(out, base + "_over.gif", 25, 18, Look::On, glyph);
    Icon(out, base + "_disabled.gif", 25, 18, Look::Disabled, glyph);
}

// Two-state toggles: "_off" at rest, "_over" hover, "_click" pressed.
void StateSet(Output& out, const std::string& base, int w, const Glyph& glyph)
{
    Icon(out, base + "_off.gif", w, 18, Look::Rest, glyph);
    Icon(out, base + "_over.gif", w, 18, Look::Hover, glyph);
    Icon(out, base + "_click.gif", w, 18, Look::On, glyph);
}

// A filled triangle, mirrored about cx by the sign s. With size 7 and pointing right, its back
// edge is at cx - 3.5, its tip at cx + 3.85, and it reaches 4.2 above and below cy. The fill takes
// in the whole current path, so an outline begun earlier must be stroked first.
void Tri(cairo_t* cr, double cx, double cy, double size, bool right)
{
    const double s = right ? 1.0 : -1.0;
    cairo_move_to(cr, cx - s * size * 0.5, cy - size * 0.6);
    cairo_line_to(cr, cx + s * size * 0.55, cy);
    cairo_line_to(cr, cx - s * size * 0.5, cy + size * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Bar(cairo_t* cr, double x, double cy)
{
    cairo_rectangle(cr, x - 0.75, cy - 4.5, 1.5, 9);
    cairo_fill(cr);
}

void Rows(Output& out)
{
    const auto tile = [&](const std::string& file, const Colour& top, const Colour& bottom, int h) {
        Canvas canvas(1, h);
        canvas.SetVerticalGradient(0, top, h, bottom);
        cairo_paint(canvas.Cr());
        SaveCanvas(out, file, canvas);
    };
    tile("bitmaps/Timeline/TimeRow.gif", Hex(0xE4E9EF), Hex(0xCBD3DC), 16);
    tile("bitmaps/Timeline/DarkRow.gif", Hex(0xC6CED8), Hex(0xBCC5D0), 16);
    tile("bitmaps/Timeline/LightRow.gif", Hex(0xDCE2E9), Hex(0xD3DAE2), 16);
    Canvas fade(2, 8);
    fade.SetVerticalGradient(0, kAccentLight, 8, kAccentDark);
    cairo_paint(fade.Cr());
    // A translucent mark over the left one of the two columns, in rows 3 and 4. Tiles laid side by
    // side show it as a dotted line along the middle.
    fade.SetSource(WithAlpha(kText, 0.35));
    cairo_rectangle(fade.Cr(), 0, 3, 1, 2);
    cairo_fill(fade.Cr());
    SaveCanvas(out, "bitmaps/Timeline/MediaFade.gif", fade);
}

void Playback(Output& out)
{
    const std::string dir = "bitmaps/Playback/";
    // Offsets count from the centre, 12.5 on a button 25 wide: the bar stands at 7.5, the
    // triangles at 12 and 17.5. LastSet has the same offsets with opposite signs and is the mirror
    // image.
    PushButton(out, dir + "FristSet", "_click.gif", [](cairo_t* cr, double w, double h) {
        Bar(cr, w / 2 - 5, h / 2);
        Tri(cr, w / 2 - 0.5, h / 2, 7, false);
        Tri(cr, w / 2 + 5, h / 2, 7, false);
    });
    PushButton(out, dir + "PrevSet", "_click.gif", [](cairo_t* cr, double w, double h) {
        Bar(cr, w / 2 - 3.5, h / 2);
        Tri(cr, w / 2 + 1.5, h / 2, 7, false);
    });
    PushButton(out, dir + "NextSet", "_click.gif", [](cairo_t* cr, double w, double h) {
        Tri(cr, w / 2 - 1.5, h / 2, 7, true);
        Bar(cr, w / 2 + 3.5, h / 2);
    });
    PushButton(out, dir + "LastSet", "_click.gif", [](cairo_t* cr, double w, double h) {
        Tri(cr, w / 2 - 5, h / 2, 7, true);
        Tri(cr, w / 2 + 0.5, h / 2, 7, true);
        Bar(cr, w / 2 + 5, h / 2);
    });
    // Not playing: the play triangle; playing: the stop square, in the accent colour.
    StateSet(out, dir + "PlayOff", 50, [](cairo_t* cr, double w, double h) { Tri(cr, w / 2, h / 2, 9, true); });
    StateSet(out, dir + "PlayOn", 50, [](cairo_t* cr, double w, double h) {
        // Replaces the colour that Icon has set, so the square is red in all three looks, whereas
        // the play triangle keeps the text colour.
        cairo_set_source_rgb(cr, kRed.r, kRed.g, kRed.b);
        cairo_rectangle(cr, w / 2 - 4, h / 2 - 4, 8, 8);
        cairo_fill(cr);
    });
}

void SpeedGlyphs(Output& out, const std::string& dir)
{
    EventToggle(out, dir + "Turtle", [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // The shell is the upper half of a circle (pi to 2 pi, as y points down), flattened by the
        // scale to 12 wide and 4.2 high. The path keeps its points when the scale is undone, so it
        // can be closed along the base and filled after the restore.
        cairo_translate(cr, w / 2 - 1, h / 2 + 2.5);
        cairo_scale(cr, 1.0, 0.7);
        cairo_arc(cr, 0, 0, 6, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_arc(cr, w / 2 + 7, h / 2 + 1, 2, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    EventToggle(out, dir + "Bunny", [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2 + 3, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
        // Each ear is a circle squeezed to 0.45 of its width. It reaches down to h / 2 + 0.5, past
        // the top of the head at h / 2 - 0.5, so the shapes join.
        for (double dx : {-2.0, 2.0}) {
            cairo_save(cr);
            cairo_translate(cr, w / 2 + dx, h / 2 - 3);
            cairo_scale(cr, 0.45, 1.0);
            cairo_arc(cr, 0, 0, 3.5, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
        }
    });
    EventToggle(out, dir + "Loop", [](cairo_t* cr, double w, double h) {
        // The circle stays open by 0.9 radians on the right, from -0.6 to 0.3, and the arrow sits
        // on the end at -0.6.
        cairo_arc(cr, w / 2, h / 2, 5, 0.3, 2 * M_PI - 0.6);
        cairo_stroke(cr);
        Tri(cr, w / 2 + 5, h / 2 - 2.5, 5, true);
    });
}

void EditGlyphs(Output& out, const std::string& dir)
{
    EventToggle(out, dir + "AllignFollowing", [](cairo_t* cr, double w, double h) {
        for (double x : {w / 2 - 5, w / 2, w / 2 + 5}) {
            cairo_move_to(cr, x, h / 2 - 5);
            cairo_line_to(cr, x, h / 2 + 5);
        }
        cairo_stroke(cr);
        Tri(cr, w / 2 + 8.5, h / 2, 4, true);
    });
    EventToggle(out, dir + "Snap", [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2 - 1, 4.5, 0, M_PI);
        cairo_move_to(cr, w / 2 - 4.5, h / 2 - 1);
        cairo_line_to(cr, w / 2 - 4.5, h / 2 - 6);
        cairo_move_to(cr, w / 2 + 4.5, h / 2 - 1);
        cairo_line_to(cr, w / 2 + 4.5, h / 2 - 6);
        cairo_stroke(cr);
    });
    EventToggle(out, dir + "LockSets", [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, w / 2 - 4.5, h / 2 - 1, 9, 7);
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2 - 2, 3, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    });
    // Makes a glyph that centres a word. The closure stores the pointer, not the characters, so
    // the label must outlive it, as a string literal does.
    const auto text = [](const char* label) {
        return [label](cairo_t* cr, double w, double h) {
            cairo_select_font_face(cr, kUiFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, 11);
            cairo_text_extents_t e;
            cairo_text_extents(cr, label, &e);
            // cairo places text by its baseline, so the bearings are taken off to centre the ink
            // itself. Ink 8 high with a y bearing of -8 on a button 18 high gives a baseline at 9
            // - 4 + 8 = 13.
            cairo_move_to(cr, w / 2 - e.width / 2 - e.x_bearing, h / 2 - e.height / 2 - e.y_bearing);
            cairo_show_text(cr, label);
        };
    };
    EventToggle(out, dir + "Primary", text("F1"));
    EventToggle(out, dir + "Secondary", text("F2"));
    EventToggle(out, dir + "Metro", [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2 - 4, h / 2 + 6);
        cairo_line_to(cr, w / 2 - 1.5, h / 2 - 6);
        cairo_line_to(cr, w / 2 + 1.5, h / 2 - 6);
        cairo_line_to(cr, w / 2 + 4, h / 2 + 6);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, w / 2, h / 2 + 3);
        cairo_line_to(cr, w / 2 + 5, h / 2 - 5);
        cairo_stroke(cr);
    });
    PushButton(out, dir + "Prepend", "_on.gif", [=](cairo_t* cr, double w, double h) {
        // The text centres on half the width it is given, so a changed width shifts it: w - 8 puts
        // the plus at 8.5 instead of 12.5 and leaves room for the bar at 17.5. InsertSub passes w
        // + 4 to move it two pixels right.
        text("+")(cr, w - 8, h);
        Bar(cr, w / 2 + 5, h / 2);
    });
    PushButton(out, dir + "InsertSub", "_click.gif", [=](cairo_t* cr, double w, double h) {
        Bar(cr, w / 2 - 5, h / 2);
        text("+")(cr, w + 4, h);
    });
    PushButton(out, dir + "AddSet", "_on.gif", text("+"));
    PushButton(out, dir + "DeleteSet", "_click.gif", [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2 - 4, h / 2);
        cairo_line_to(cr, w / 2 + 4, h / 2);
        cairo_stroke(cr);
    });
    PushButton(out, dir + "Zoom", "_click.gif", [](cairo_t* cr, double w, double h) {
        // The handle starts 3 right of and 3 below the centre of the lens, about 4.24 away and so
        // just outside its radius of 4. One stroke draws both pieces.
        cairo_arc(cr, w / 2 - 1.5, h / 2 - 1.5, 4, 0, 2 * M_PI);
        cairo_move_to(cr, w / 2 + 1.5, h / 2 + 1.5);
        cairo_line_to(cr, w / 2 + 5, h / 2 + 5);
        cairo_stroke(cr);
    });
    // The event rows: a chevron up to open them (collapsed), down to close them.
    StateSet(out, dir + "EventClose", 25, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2 - 4, h / 2 + 2);
        cairo_line_to(cr, w / 2, h / 2 - 2);
        cairo_line_to(cr, w / 2 + 4, h / 2 + 2);
        cairo_stroke(cr);
    });
    StateSet(out, dir + "EventOpen", 25, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2 - 4, h / 2 - 2);
        cairo_line_to(cr, w / 2, h / 2 + 2);
        cairo_line_to(cr, w / 2 + 4, h / 2 - 2);
        cairo_stroke(cr);
    });
}

void Volume(Output& out, const std::string& dir)
{
    const auto speaker = [&](const std::string& file, int waves) {
        Canvas canvas(16, 18);
        cairo_t* cr = canvas.Cr();
        canvas.SetSource(kMuted);
        cairo_move_to(cr, 2, 7);
        cairo_line_to(cr, 5, 7);
        cairo_line_to(cr, 9, 3.5);
        cairo_line_to(cr, 9, 14.5);
        cairo_line_to(cr, 5, 11);
        cairo_line_to(cr, 2, 11);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, kHairline);
        for (int i = 1; i <= waves; ++i) {
            // The radii are 4.5 and 7 for two waves; the second reaches the canvas's right edge at
            // 9 + 7 = 16.
            cairo_arc(cr, 9, 9, 2.0 + 2.5 * i, -0.8, 0.8);
            cairo_stroke(cr);
        }
        SaveCanvas(out, file, canvas);
    };
    speaker(dir + "VolLeft.gif", 0);
    speaker(dir + "VolRight.gif", 2);
    Canvas track(69, 18);
    track.SetSource(kSunken);
    // The radius is half the height, which makes the ends half circles. The groove is centred: 2 +
    // 65 + 2 = 69 across, and 7.5 + 1.5 = 9 down.
    track.RoundedRect(2, 7.5, 65, 3, 1.5);
    cairo_fill(track.Cr());
    SaveCanvas(out, dir + "VolBG.gif", track);
    for (bool pressed : {false, true}) {
        Canvas thumb(9, 14);
        thumb.RoundedRect(0.5, 0.5, 8, 13, 2.5);
        thumb.SetVerticalGradient(0, pressed ? kAccentLight : Mix(kText, kSurface, 0.1), 14,
                                  pressed ? kAccent : kMuted);
        cairo_fill(thumb.Cr());
        SaveCanvas(out, dir + (pressed ? "VolSlider_click.png" : "VolSlider_off.png"), thumb);
    }
}

// The order is free, since each helper draws on canvases of its own and writes different files.
// The folders need their closing slash, because the file name is appended directly.
void DrawTimeline(Output& out)
{
    Rows(out);
    Playback(out);
    SpeedGlyphs(out, "bitmaps/EventTools/");
    EditGlyphs(out, "bitmaps/EventTools/");
    Volume(out, "bitmaps/EventTools/");
}

} // namespace

ARTWORK_FAMILY(TimelinePane, "the timeline pane's rows, playback buttons and event tools", DrawTimeline);

} // namespace artwork
