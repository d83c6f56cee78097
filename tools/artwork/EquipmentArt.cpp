// The pictures of the equipment packages: the default banner every drum set and flag falls back on, the tenor
// drums' alpha map, and the pictures from which the program makes its default drum set "Quorvant Blue" and its
// default flag "Flag1" at its first start (with its own package writers). Also the logos of the stock uniforms
// "Quorvant" (their "Banner.jpg", beside the materials and preview the figure kit writes), which the uniform
// editor hangs on the banners of its room.
//
// A drum's texture wraps its shell: u runs around the drum, v from one head to the other (the hoops at both ends).
// A flag's cloth runs u from the pole outwards and v from the top of the picture down; the shape's red channel is
// the cloth's alpha.

#include "ArtworkFamily.h"
#include "Canvas.h"
#include "Noise.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace artwork {

namespace {

using namespace palette;

constexpr Colour kRoyal = Hex(0x1D3F9E);
constexpr Colour kMidnight = Hex(0x0F1F52);
constexpr Colour kChrome = Hex(0xD9DEE6);
constexpr Colour kChromeShade = Hex(0x8E97A5);
constexpr Colour kGold = Hex(0xE2B33C);
constexpr Colour kWhite = Hex(0xF7F8FA);

// A metal hoop across v in [from, to]: bright in its middle, shaded at its edges, like a rim catching the light.
Colour Hoop(double v, double from, double to)
{
    const double t = (v - from) / (to - from);
    return Mix(kChromeShade, kChrome, std::sin(t * M_PI));
}

// The shell of a drum of the set: royal blue lacquer deepening towards both hoops, a white and a gold pinstripe
// inside each hoop, a gentle sheen that turns with the shell, and a white zigzag band around its middle (the bass
// drums carry it widest). The figures draw it without mipmaps, small on screen: every stripe is kept broad.
Colour Shell(double u, double v, double band)
{
    const double edge = std::min(v, 1.0 - v);
    if (edge < 0.07)
        return Hoop(edge, 0.0, 0.07);
    if (edge > 0.09 && edge < 0.12)
        return kWhite;
    if (edge > 0.12 && edge < 0.15)
        return kGold;
    const double sheen = 0.5 + 0.5 * std::cos(u * 4.0 * M_PI);
    const double zig = 0.2 * band * (std::abs(std::fmod(u * 12.0, 1.0) - 0.5) - 0.25);
    if (std::abs(v - 0.5 - zig) < band * 0.15)
        return kWhite;
    return Mix(kMidnight, kRoyal, 0.55 + 0.45 * sheen * (1.0 - std::abs(v - 0.5)));
}

// The template shell of a new drum set: white pearl lacquer with a slate band between the hoops, so that a new
// set reads as a clean start that a picture replaces.
Colour PearlShell(double u, double v)
{
    static const Noise pearl(0x5EA1);
    const double edge = std::min(v, 1.0 - v);
    if (edge < 0.07)
        return Hoop(edge, 0.0, 0.07);
    if (edge > 0.09 && edge < 0.11)
        return kAccent;
    if (std::abs(v - 0.5) < 0.06)
        return Hex(0x3A414C);
    const double sheen = 0.5 + 0.5 * std::cos(u * 4.0 * M_PI);
    return Mix(Hex(0xE4E8EE), kWhite, 0.4 + 0.4 * sheen + 0.2 * pearl.Fbm(u * 24.0, v * 6.0, 3, 24, 6));
}

// Cymbals: bronze turned on a lathe, bright grooves around the bell.
Colour Bronze(double u, double v)
{
    static const Noise grain(0xC7B1);
    const double lathe = 0.5 + 0.5 * std::sin(v * 180.0);
    const Colour base = Mix(Hex(0x9C6B2E), Hex(0xE7BD6A), 0.35 + 0.4 * lathe);
    return Mix(base, Hex(0xFFF1C9), 0.18 * grain.Fbm(u * 48.0, v * 8.0, 3, 48, 8));
}

void BannerBackdrop(Canvas& canvas, const Colour& top, const Colour& bottom)
{
    cairo_t* cr = canvas.Cr();
    canvas.SetVerticalGradient(0, top, canvas.Height(), bottom);
    cairo_paint(cr);
    // Fine diagonal rules, like the grain of a show banner's fabric.
    canvas.SetSource(WithAlpha(kWhite, 0.05));
    cairo_set_line_width(cr, 1.0);
    for (int x = -canvas.Height(); x < canvas.Width(); x += 9) {
        cairo_move_to(cr, x, canvas.Height());
        cairo_line_to(cr, x + canvas.Height(), 0);
    }
    cairo_stroke(cr);
}

void Caption(Canvas& canvas, const std::string& title, const std::string& subtitle)
{
    canvas.CentredText(title, canvas.Width() / 2.0, canvas.Height() * 0.46, 44, kWhite);
    canvas.CentredText(subtitle, canvas.Width() / 2.0, canvas.Height() * 0.70, 18, WithAlpha(kWhite, 0.75), false);
}

void DrawDefaultBanner(Output& output)
{
    Canvas canvas(512, 256);
    BannerBackdrop(canvas, kRaised, kSunken);
    Caption(canvas, "QUORVANT", "Equipment");
    // JPEG keeps no alpha: the canvas is opaque already.
    SaveCanvas(output, "bitmaps/Equipment/Banner.jpg", canvas);
}

// The stock uniforms' logo, in their crimson with a gold rule: one for the band (James), one for the guard (Sally).
void DrawUniformBanners(Output& output)
{
    constexpr Colour kCrimson = Hex(0xA4182A);
    constexpr Colour kWine = Hex(0x3E0A14);
    constexpr Colour kBrass = Hex(0xD4A838);
    const std::pair<const char*, const char*> figures[] = {{"James", "Marching band"}, {"Sally", "Colour guard"}};
    for (const auto& [figure, subtitle] : figures) {
        Canvas canvas(512, 256);
        BannerBackdrop(canvas, kCrimson, kWine);
        canvas.SetSource(kBrass);
        cairo_rectangle(canvas.Cr(), canvas.Width() * 0.3, canvas.Height() * 0.595, canvas.Width() * 0.4, 3.0);
        cairo_fill(canvas.Cr());
        Caption(canvas, "QUORVANT", subtitle);
        SaveCanvas(output, std::string("Uniforms/") + figure + "/Quorvant/Banner.jpg", canvas);
    }
}

void DrawTenorAlpha(Output& output)
{
    // The tenors' second map: opaque over the shells (red 255); the program reads only the red channel.
    SaveImage(output, "bitmaps/Equipment/TDrumAlpha.tga",
              ComputeImage(64, 64, [](double, double) { return Hex(0xFFFFFF); }));
}

void DrawDrumSet(Output& output)
{
    const std::string folder = "bitmaps/Equipment/Defaults/Quorvant Blue/";
    SaveImage(output, folder + "Snare.png", ComputeImage(512, 512, [](double u, double v) { return Shell(u, v, 0.22); }));
    SaveImage(output, folder + "Tenor.png", ComputeImage(512, 512, [](double u, double v) { return Shell(u, v, 0.28); }));
    SaveImage(output, folder + "Bass.png", ComputeImage(512, 512, [](double u, double v) { return Shell(u, v, 0.42); }));
    SaveImage(output, folder + "Cymbals.png", ComputeImage(512, 512, Bronze));
    Canvas banner(512, 256);
    BannerBackdrop(banner, kRoyal, kMidnight);
    Caption(banner, "Quorvant Blue", "Drum set");
    SaveCanvas(output, folder + "Banner.png", banner);
}

// The default flag: a royal field with a white diagonal and a gold stripe through it, the fly cut as a swallowtail.
void DrawFlag(Output& output)
{
    const std::string folder = "bitmaps/Equipment/Defaults/Flag1/";
    SaveImage(output, folder + "Texture.png", ComputeImage(512, 512, [](double u, double v) {
                  const double diagonal = (u + v) - 1.0;
                  if (std::abs(diagonal) < 0.035)
                      return kGold;
                  if (std::abs(diagonal) < 0.16)
                      return kWhite;
                  const Colour field = diagonal < 0.0 ? kRoyal : kMidnight;
                  return Mix(field, kAccent, 0.25 * (1.0 - v));
              }));
    SaveImage(output, folder + "Shape.png", ComputeImage(512, 512, [](double u, double v) {
                  // White where the cloth is; the notch of the swallowtail reaches a fifth into the fly.
                  const double notch = 0.8 + 0.2 * std::abs(v - 0.5) * 2.0;
                  return u < notch ? Hex(0xFFFFFF) : Hex(0x000000);
              }));
    Canvas banner(512, 256);
    BannerBackdrop(banner, kAccentDark, kMidnight);
    Caption(banner, "Flag1", "Colour guard flag");
    SaveCanvas(output, folder + "Banner.png", banner);
}

// The cut of each flag shape, white where the cloth is (u from the pole, v down the picture).
bool SlightCurve(double u, double v)
{
    // The fly edge bows out a little and the lower edge rises towards the fly, as a flag caught by the air.
    return u < 0.93 + 0.05 * std::sin(v * M_PI) && v < 0.97 - 0.06 * u * u;
}

void DrawFlagShapes(Output& output)
{
    const std::string folder = "bitmaps/Equipment/FlagShapes/";
    const struct {
        const char* name;
        std::function<bool(double, double)> cloth;
    } shapes[] = {
        {"Rectangle", [](double u, double v) { return u < 0.98 && v < 0.98; }},
        {"SlightCurve", SlightCurve},
        {"Swallowtail", [](double u, double v) { return u < 0.78 + 0.2 * std::abs(v - 0.5) * 2.0; }},
        {"Pennant", [](double u, double v) { return std::abs(v - 0.5) < 0.5 * (1.0 - u); }},
        {"Wave", [](double u, double v) { return u < 0.86 + 0.08 * std::sin(v * 3.0 * M_PI); }},
    };
    for (const auto& shape : shapes)
        SaveImage(output, folder + shape.name + ".png", ComputeImage(512, 512, [&](double u, double v) {
                      return shape.cloth(u, v) ? Hex(0xFFFFFF) : Hex(0x000000);
                  }));
}

// The templates "New" starts from (made into "DefaultDrumSet.drum" and "DefaultFlag.flag" by the program's own
// package writers, tools/equipmentkit).
void DrawTemplates(Output& output)
{
    const std::string drums = "bitmaps/Equipment/Defaults/DefaultDrumSet/";
    for (const char* drum : {"Snare", "Tenor", "Bass"})
        SaveImage(output, drums + drum + ".png", ComputeImage(512, 512, PearlShell));
    SaveImage(output, drums + "Cymbals.png", ComputeImage(512, 512, Bronze));
    Canvas drumBanner(512, 256);
    BannerBackdrop(drumBanner, kRaised, kSunken);
    Caption(drumBanner, "NEW DRUM SET", "Load a picture onto each drum");
    SaveCanvas(output, drums + "Banner.png", drumBanner);

    const std::string flag = "bitmaps/Equipment/Defaults/DefaultFlag/";
    SaveImage(output, flag + "Texture.png", ComputeImage(512, 512, [](double u, double v) {
                  // Silk white, a slate hem along the fly and a soft fold shading across the cloth.
                  if (u > 0.88)
                      return Hex(0x3A414C);
                  const double fold = 0.5 + 0.5 * std::sin(u * 5.0 * M_PI + v * 1.5);
                  return Mix(Hex(0xDCE1E8), kWhite, 0.55 + 0.45 * fold);
              }));
    Canvas flagBanner(512, 256);
    BannerBackdrop(flagBanner, kRaised, kSunken);
    Caption(flagBanner, "NEW FLAG", "Load a picture onto the cloth");
    SaveCanvas(output, flag + "Banner.png", flagBanner);
}

void DrawEquipment(Output& output)
{
    DrawDefaultBanner(output);
    DrawUniformBanners(output);
    DrawTenorAlpha(output);
    DrawDrumSet(output);
    DrawFlag(output);
    DrawFlagShapes(output);
    DrawTemplates(output);
}

}  // namespace

ARTWORK_FAMILY(Equipment,
               "the default banner, the stock uniforms' logos, the tenors' alpha map, the default drum set's and "
               "flag's pictures, the flag shapes and the templates of new drum sets and flags",
               DrawEquipment);

}  // namespace artwork
