#pragma once
// The style palette every family draws with, so that all the program's images look like one program: one set
// of colours, stroke weights, corner radii and faces. README.md shows it in a table.

#include <algorithm>
#include <cstdint>

namespace artwork {

struct Colour {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
};

constexpr Colour Hex(std::uint32_t rgb, double alpha = 1.0)
{
    return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

inline Colour Mix(const Colour& a, const Colour& b, double t)
{
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Colour WithAlpha(Colour c, double alpha)
{
    c.a = alpha;
    return c;
}

inline Colour Scaled(const Colour& c, double factor)
{
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return Colour{clamp(c.r * factor), clamp(c.g * factor), clamp(c.b * factor), c.a};
}

namespace palette {

// Interface: a dark slate ground with one blue accent and one green for the highlighted state.
constexpr Colour kPanel = Hex(0x23272E);       // tool panes and docks
constexpr Colour kSurface = Hex(0x2E333B);     // buttons at rest
constexpr Colour kRaised = Hex(0x3A414C);      // hover
constexpr Colour kSunken = Hex(0x1B1E23);      // tracks, pressed wells
constexpr Colour kBorder = Hex(0x4A525E);      // hairlines around controls
constexpr Colour kText = Hex(0xE8EBF0);        // labels and glyphs
constexpr Colour kMuted = Hex(0x9AA3AF);       // secondary glyphs
constexpr Colour kDisabled = Hex(0x5B626C);    // anything disabled
constexpr Colour kAccent = Hex(0x3B82F6);      // selection, pressed, focus
constexpr Colour kAccentLight = Hex(0x60A5FA);
constexpr Colour kAccentDark = Hex(0x2563EB);
constexpr Colour kGreen = Hex(0x22A06B);       // highlighted ("G") buttons
constexpr Colour kGreenLight = Hex(0x34C185);
constexpr Colour kGreenDark = Hex(0x178556);

// Signals, also the marble colours of the 3D handles.
constexpr Colour kRed = Hex(0xE5484D);
constexpr Colour kOrange = Hex(0xF28C28);
constexpr Colour kYellow = Hex(0xF5C518);
constexpr Colour kBlue = Hex(0x3B82F6);
constexpr Colour kLime = Hex(0x46C25A);

// The field.
constexpr Colour kTurf = Hex(0x3E7A2E);
constexpr Colour kTurfLight = Hex(0x4A8A36);
constexpr Colour kTurfDark = Hex(0x2F6423);
constexpr Colour kLinePaint = Hex(0xF5F7F2);
constexpr Colour kPaper = Hex(0xFFF6E8);
constexpr Colour kPaperInk = Hex(0x2B2F36);

// Stroke weights (pixels at 1x) and corner radii.
constexpr double kHairline = 1.0;
constexpr double kStroke = 1.5;
constexpr double kGlyphStroke = 2.0;
constexpr double kRadiusButton = 4.0;
constexpr double kRadiusSmall = 3.0;
constexpr double kRadiusCheck = 2.5;

} // namespace palette

// Faces, through fontconfig: the interface face and a narrow face for field numbers.
constexpr const char* kUiFace = "DejaVu Sans";
constexpr const char* kNumberFace = "Liberation Sans Narrow";

} // namespace artwork
