// The skinned controls' images (the bitmap cache's set): buttons in their four states, arrow and spin buttons,
// section headers, sliders, check and radio boxes, the wizard's round button and background, and the
// timeline's range markers and focus-row marker.

#include "ArtworkFamily.h"
#include "Canvas.h"

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

enum class State { Off, Pressed, Hover, Disabled };

struct StateLook {
    Colour top, bottom, border, glyph;
};

StateLook LookOf(State state, bool green)
{
    const Colour accent = green ? kGreen : kAccent;
    const Colour accentLight = green ? kGreenLight : kAccentLight;
    const Colour accentDark = green ? kGreenDark : kAccentDark;
    switch (state) {
    case State::Pressed: return {accentDark, accent, accentDark, kText};
    case State::Hover: return green ? StateLook{accentLight, accent, accentLight, kText}
                                    : StateLook{Mix(kRaised, kText, 0.06), kRaised, accentLight, kText};
    case State::Disabled: return {kPanel, kPanel, Mix(kBorder, kPanel, 0.4), kDisabled};
    case State::Off:
    default: return green ? StateLook{accentLight, accent, accentDark, kText}
                          : StateLook{Mix(kSurface, kText, 0.05), kSurface, kBorder, kText};
    }
}

// A rounded button face filling the canvas, with a one-pixel border inside its edge.
void Face(Canvas& canvas, const StateLook& look, double radius)
{
    cairo_t* cr = canvas.Cr();
    const double w = canvas.Width(), h = canvas.Height();
    canvas.RoundedRect(0.5, 0.5, w - 1.0, h - 1.0, radius);
    canvas.SetVerticalGradient(0.0, look.top, h, look.bottom);
    cairo_fill_preserve(cr);
    canvas.SetSource(look.border);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
}

void Button(Output& out, const std::string& file, int width, int height, State state, bool green)
{
    Canvas canvas(width, height);
    Face(canvas, LookOf(state, green), kRadiusButton);
    SaveCanvas(out, file, canvas);
}

// A filled triangle pointing in direction 0 up, 1 down, 2 left, 3 right, centred on (cx, cy).
void Triangle(cairo_t* cr, int direction, double cx, double cy, double size)
{
    const double a = size / 2.0, b = size * 0.32;
    switch (direction) {
    case 0: cairo_move_to(cr, cx - a, cy + b); cairo_line_to(cr, cx + a, cy + b); cairo_line_to(cr, cx, cy - b); break;
    case 1: cairo_move_to(cr, cx - a, cy - b); cairo_line_to(cr, cx + a, cy - b); cairo_line_to(cr, cx, cy + b); break;
    case 2: cairo_move_to(cr, cx + b, cy - a); cairo_line_to(cr, cx + b, cy + a); cairo_line_to(cr, cx - b, cy); break;
    default: cairo_move_to(cr, cx - b, cy - a); cairo_line_to(cr, cx - b, cy + a); cairo_line_to(cr, cx + b, cy); break;
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

const char* const kStateSuffix[] = {"_off.gif", "_click.gif", "_over.gif", "_disabled.gif"};
const State kStates[] = {State::Off, State::Pressed, State::Hover, State::Disabled};

void ArrowButtons(Output& out)
{
    const char* const bases[] = {"ArrowU", "ArrowD", "ArrowL", "ArrowR", "Button20"};
    for (int direction = 0; direction < 5; ++direction)
        for (int s = 0; s < 4; ++s) {
            Canvas canvas(20, 18);
            const StateLook look = LookOf(kStates[s], false);
            Face(canvas, look, kRadiusSmall);
            if (direction < 4) {
                canvas.SetSource(look.glyph);
                Triangle(canvas.Cr(), direction, 10.0, 9.0, 8.0);
            }
            SaveCanvas(out, std::string("bitmaps/Interface/") + bases[direction] + kStateSuffix[s], canvas);
        }
}

void SpinButtons(Output& out)
{
    for (int up = 0; up < 2; ++up)
        for (int s = 0; s < 4; ++s) {
            Canvas canvas(20, 10);
            const StateLook look = LookOf(kStates[s], false);
            Face(canvas, look, 2.0);
            canvas.SetSource(look.glyph);
            Triangle(canvas.Cr(), up ? 0 : 1, 10.0, 5.0, 7.0);
            SaveCanvas(out, std::string("bitmaps/Interface/") + (up ? "SpinUp" : "SpinDown") + kStateSuffix[s], canvas);
        }
}

// Section headers: a flat bar with a rule along its foot and a minus (expanded) or plus (collapsed) at its left.
void Headers(Output& out)
{
    const State states[] = {State::Off, State::Pressed, State::Hover};
    const char* const suffixes[] = {"_off.gif", "_click.gif", "_over.gif"};
    for (int plus = 0; plus < 2; ++plus)
        for (int s = 0; s < 3; ++s) {
            Canvas canvas(142, 18);
            cairo_t* cr = canvas.Cr();
            const Colour bar = states[s] == State::Pressed ? kSunken : states[s] == State::Hover ? kRaised : kSurface;
            canvas.Fill(bar);
            canvas.SetSource(states[s] == State::Off ? kBorder : kAccent);
            cairo_rectangle(cr, 0, 17, 142, 1);
            cairo_fill(cr);
            canvas.SetSource(states[s] == State::Off ? kMuted : kAccentLight);
            cairo_set_line_width(cr, kGlyphStroke);
            // A small sign at the left edge, leaving the rest of the bar to the caption.
            cairo_move_to(cr, 3, 9);
            cairo_line_to(cr, 9, 9);
            if (plus) {
                cairo_move_to(cr, 6, 6);
                cairo_line_to(cr, 6, 12);
            }
            cairo_stroke(cr);
            SaveCanvas(out, std::string("bitmaps/Interface/") + (plus ? "HeaderP" : "HeaderM") + suffixes[s], canvas);
        }
}

// A slider's track: a sunken groove along the middle of a transparent strip.
void Track(Output& out, const std::string& file, int width, int height, bool vertical)
{
    Canvas canvas(width, height);
    if (vertical)
        canvas.RoundedRect(width / 2.0 - 2.0, 1.0, 4.0, height - 2.0, 2.0);
    else
        canvas.RoundedRect(1.0, height / 2.0 - 2.0, width - 2.0, 4.0, 2.0);
    canvas.SetSource(kSunken);
    cairo_fill_preserve(canvas.Cr());
    canvas.SetSource(kBorder);
    cairo_set_line_width(canvas.Cr(), kHairline);
    cairo_stroke(canvas.Cr());
    SaveCanvas(out, file, canvas);
}

void Thumb(Output& out, const std::string& file, int width, int height, bool pressed)
{
    Canvas canvas(width, height);
    canvas.RoundedRect(1.0, 1.0, width - 2.0, height - 2.0, kRadiusSmall);
    canvas.SetVerticalGradient(0, pressed ? kAccentLight : Mix(kText, kMuted, 0.3), height,
                               pressed ? kAccent : kMuted);
    cairo_fill_preserve(canvas.Cr());
    canvas.SetSource(pressed ? kAccentDark : kBorder);
    cairo_set_line_width(canvas.Cr(), kHairline);
    cairo_stroke(canvas.Cr());
    SaveCanvas(out, file, canvas);
}

void Sliders(Output& out)
{
    Track(out, "bitmaps/Interface/VSliderBG.png", 13, 200, true);
    Thumb(out, "bitmaps/Interface/VSlider_off.png", 13, 26, false);
    Thumb(out, "bitmaps/Interface/VSlider_click.png", 13, 26, true);
    Track(out, "bitmaps/Interface/HSliderBG.gif", 120, 16, false);
    Thumb(out, "bitmaps/Interface/HSlider_off.gif", 11, 16, false);
    Thumb(out, "bitmaps/Interface/HSlider_click.gif", 11, 16, true);
}

// Check boxes (the "Selector" images) and radio buttons, 14 x 14.
void Toggles(Output& out)
{
    const char* const checkFiles[] = {"SelectorOFF.gif", "SelectorON.gif", "SelectorDISABLED.gif"};
    const char* const radioFiles[] = {"Radio_OFF.gif", "Radio_ON.gif", "Radio_DISABLED.gif"};
    for (int i = 0; i < 3; ++i) {
        const bool on = i == 1, disabled = i == 2;
        for (int radio = 0; radio < 2; ++radio) {
            Canvas canvas(14, 14);
            cairo_t* cr = canvas.Cr();
            if (radio)
                cairo_arc(cr, 7, 7, 6.0, 0, 2 * M_PI);
            else
                canvas.RoundedRect(0.5, 0.5, 13, 13, kRadiusCheck);
            canvas.SetSource(on ? kAccent : disabled ? kPanel : kSunken);
            cairo_fill_preserve(cr);
            // The ring of an empty box reads against the dark panels as well as a label does; greyed, it stays
            // in sight beside its label.
            canvas.SetSource(on ? kAccentLight : disabled ? kDisabled : kMuted);
            cairo_set_line_width(cr, on ? kHairline : kGlyphStroke * 0.75);
            cairo_stroke(cr);
            if (on && radio) {
                canvas.SetSource(kText);
                cairo_arc(cr, 7, 7, 2.6, 0, 2 * M_PI);
                cairo_fill(cr);
            } else if (on) {
                canvas.SetSource(kText);
                cairo_set_line_width(cr, kGlyphStroke);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_move_to(cr, 3.6, 7.2);
                cairo_line_to(cr, 6.0, 9.6);
                cairo_line_to(cr, 10.6, 4.4);
                cairo_stroke(cr);
            }
            SaveCanvas(out, std::string("bitmaps/Toggles/") + (radio ? radioFiles[i] : checkFiles[i]), canvas);
        }
    }
}

// The wizard's 32 x 32 round "go" button.
void WizardButtons(Output& out)
{
    const char* const files[] = {"wizVbut_static.png", "wizVbut_disabled.png", "wizVbut_over.png"};
    const State states[] = {State::Off, State::Disabled, State::Hover};
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(32, 32);
        cairo_t* cr = canvas.Cr();
        const bool disabled = states[i] == State::Disabled, hover = states[i] == State::Hover;
        cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
        canvas.SetVerticalGradient(0, disabled ? kSurface : hover ? kAccentLight : kAccent, 32,
                                   disabled ? kPanel : hover ? kAccent : kAccentDark);
        cairo_fill_preserve(cr);
        canvas.SetSource(disabled ? kBorder : WithAlpha(kText, hover ? 0.9 : 0.35));
        cairo_set_line_width(cr, kStroke);
        cairo_stroke(cr);
        canvas.SetSource(disabled ? kDisabled : kText);
        cairo_set_line_width(cr, 3.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 13.5, 9.5);
        cairo_line_to(cr, 20.0, 16.0);
        cairo_line_to(cr, 13.5, 22.5);
        cairo_stroke(cr);
        SaveCanvas(out, std::string("bitmaps/Wizard/") + files[i], canvas);
    }
}

// The wizard background: a dark slate gradient with a field's yard lines and hashes running into the distance.
void WizardBackground(Output& out)
{
    Canvas canvas(800, 360);
    cairo_t* cr = canvas.Cr();
    canvas.SetVerticalGradient(0, Mix(kPanel, kSurface, 0.6), 360, kSunken);
    cairo_paint(cr);
    const Colour line = WithAlpha(kTurfLight, 0.22);
    canvas.SetSource(line);
    cairo_set_line_width(cr, 1.5);
    const double horizonY = 150.0, vanishX = 400.0;
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, vanishX + i * 14.0, horizonY);
        cairo_line_to(cr, vanishX + i * 95.0, 360.0);
    }
    cairo_stroke(cr);
    for (int row = 1; row < 7; ++row) {
        const double y = horizonY + (360.0 - horizonY) * std::pow(row / 6.0, 1.8);
        canvas.SetSource(WithAlpha(kTurfLight, 0.10));
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 800, y);
        cairo_stroke(cr);
    }
    SaveCanvas(out, "bitmaps/Wizard/wizBG.gif", canvas);
}

// A row of dots in a gentle arc, as a band stands in a form: the wizard's motif.
void DotArc(cairo_t* cr, Canvas& canvas, double cx, double cy, double radius, int dots, double size)
{
    for (int i = 0; i < dots; ++i) {
        const double t = (i + 0.5) / dots;
        const double angle = M_PI * (1.15 + 0.7 * t);
        canvas.SetSource(Mix(kAccentLight, kGreenLight, t));
        cairo_arc(cr, cx + radius * std::cos(angle), cy - radius * std::sin(angle) - radius * 0.2, size, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The welcome page's banner: the greeting over an arc of performers' dots, on clear ground (the page's own
// background shows around it).
void WizardWelcome(Output& out)
{
    Canvas canvas(470, 74);
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRect(1, 1, 468, 72, 8);
    canvas.SetVerticalGradient(0, WithAlpha(kRaised, 0.95), 74, WithAlpha(kSunken, 0.95));
    cairo_fill_preserve(cr);
    canvas.SetSource(kBorder);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
    DotArc(cr, canvas, 62, 22, 44, 9, 3.4);
    // The title and subtitle are written by the welcome page, in the user's language.
    SaveCanvas(out, "bitmaps/Wizard/wizWelcome.gif", canvas);
}

// A thin rule that fades out at both ends, between the page's blocks.
void WizardDivider(Output& out)
{
    Canvas canvas(460, 6);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* rule = cairo_pattern_create_linear(0, 0, 460, 0);
    const Colour edge = WithAlpha(kAccent, 0.0), middle = kAccentLight;
    cairo_pattern_add_color_stop_rgba(rule, 0.0, edge.r, edge.g, edge.b, edge.a);
    cairo_pattern_add_color_stop_rgba(rule, 0.5, middle.r, middle.g, middle.b, middle.a);
    cairo_pattern_add_color_stop_rgba(rule, 1.0, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, rule);
    cairo_rectangle(cr, 0, 2, 460, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);
    SaveCanvas(out, "bitmaps/Wizard/wizDivider.gif", canvas);
}

// The small word mark at the foot of the welcome page.
void WizardLogo(Output& out)
{
    Canvas canvas(124, 34);
    cairo_t* cr = canvas.Cr();
    DotArc(cr, canvas, 17, 17, 12, 5, 2.4);
    canvas.CentredText("QUORVANT", 74, 18, 14, kText);
    SaveCanvas(out, "bitmaps/Wizard/logoSmall.gif", canvas);
}

// Range markers on white (their mask colour), drawn without smoothing so no pale fringe escapes the mask:
// a bracket standing on the timeline with a flag pointing into the range.
void RangeMarker(Output& out, const std::string& file, const Colour& colour, bool begin)
{
    Canvas canvas(9, 18);
    cairo_t* cr = canvas.Cr();
    canvas.Fill(Hex(0xFFFFFF));
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    canvas.SetSource(colour);
    const double stem = begin ? 0.0 : 7.0;
    cairo_rectangle(cr, stem, 0, 2, 18);
    cairo_fill(cr);
    if (begin) {
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, 9, 0);
        cairo_line_to(cr, 2, 7);
    } else {
        cairo_move_to(cr, 7, 0);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 7, 7);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    SaveCanvas(out, file, canvas);
}

void Timeline(Output& out)
{
    RangeMarker(out, "bitmaps/Timeline/PlaybackRangeBegin.bmp", kGreenDark, true);
    RangeMarker(out, "bitmaps/Timeline/PlaybackRangeEnd.bmp", kRed, false);
    RangeMarker(out, "bitmaps/Timeline/MultiRangeBegin.bmp", kAccentDark, true);
    RangeMarker(out, "bitmaps/Timeline/MultiRangeEnd.bmp", kAccentDark, false);

    Canvas flow(12, 14);
    cairo_t* cr = flow.Cr();
    flow.SetSource(kAccent);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 11, 7);
    cairo_line_to(cr, 1, 13);
    cairo_close_path(cr);
    cairo_fill(cr);
    SaveCanvas(out, "bitmaps/Timeline/FlowSelector.gif", flow);
}

void DrawSkin(Output& out)
{
    for (int s = 0; s < 4; ++s) {
        const char* const longSuffix[] = {"_off.gif", "_clickon.gif", "_over.gif", "_disabled.gif"};
        const char* const halfSuffix[] = {"_off.gif", "_click.gif", "_over.gif", "_disabled.png"};
        Button(out, std::string("bitmaps/Interface/Button") + longSuffix[s], 132, 18, kStates[s], false);
        Button(out, std::string("bitmaps/Interface/Button68") + halfSuffix[s], 66, 18, kStates[s], false);
        if (s < 3) {
            Button(out, std::string("bitmaps/Interface/ButtonG") + longSuffix[s], 132, 18, kStates[s], true);
            Button(out, std::string("bitmaps/Interface/Button68G") + halfSuffix[s], 66, 18, kStates[s], true);
        }
    }
    ArrowButtons(out);
    SpinButtons(out);
    Headers(out);
    Sliders(out);
    Toggles(out);
    WizardButtons(out);
    WizardBackground(out);
    WizardWelcome(out);
    WizardDivider(out);
    WizardLogo(out);
    Timeline(out);
}

} // namespace

ARTWORK_FAMILY(Skin, "the skinned controls, the wizard's button and background, the timeline markers", DrawSkin);

} // namespace artwork
