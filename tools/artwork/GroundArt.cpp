// The ground of the 3D field: the grass and paper surfaces and their line paints (repeating textures with every
// mip level in its own file, each level the average of the one above), and the passes the field multiplies over
// its surface once: the mowing stripes and wear of the grass, the fibre of the paper, and cloud shadows.
//
// The surface repeats 96 times along the field and 42.67 times across it (3.75 ft a repeat on a 360 x 160 ft
// field); the shading passes are stretched once over the whole field, u from the left end line (x = -18) to the
// right one (x = 18), v from the back sideline to the front one.

#include "ArtworkFamily.h"
#include "Canvas.h"
#include "Noise.h"

#include <cmath>

namespace artwork {

namespace {

using namespace palette;

void SaveMipLevels(Output& out, const std::string& base, const std::string& extension, wxImage level)
{
    for (int size = 512; size >= 1; size /= 2) {
        SaveImage(out, base + std::to_string(size) + "." + extension, level);
        level = HalfSize(level);
    }
}

// Turf seen from above: fine blades over a soft mottle, repeating without seams.
wxImage Turf()
{
    const Noise blades(21), clumps(22), tint(23);
    return ComputeImage(512, 512, [&](double u, double v) {
        const double fine = blades.Fbm(u * 96.0, v * 96.0, 2, 96, 96);
        const double mid = clumps.Fbm(u * 12.0, v * 12.0, 3, 12, 12);
        const double hue = tint.Fbm(u * 4.0, v * 4.0, 2, 4, 4);
        const Colour base = Mix(kTurfLight, Mix(kTurf, Hex(0x5A9A3C), 0.5), hue);
        return Scaled(base, 0.86 + 0.16 * fine + 0.08 * mid);
    });
}

// Line paint on grass: white with the turf showing faintly through.
wxImage LinePaint(const Colour& paint, const Colour& through, double showing)
{
    const Noise grain(31);
    return ComputeImage(512, 512, [&](double u, double v) {
        const double g = grain.Fbm(u * 64.0, v * 64.0, 3, 64, 64);
        return Mix(paint, through, showing * g);
    });
}

// Drawing paper: warm white with a soft fibre.
wxImage PaperSurface()
{
    const Noise fibre(41), cloud(42);
    return ComputeImage(512, 512, [&](double u, double v) {
        const double f = fibre.Fbm(u * 48.0, v * 96.0, 3, 48, 96);
        const double c = cloud.Fbm(u * 6.0, v * 6.0, 2, 6, 6);
        return Scaled(kPaper, 0.965 + 0.025 * f + 0.012 * c);
    });
}

// Mowing stripes five yards wide between the goal lines, end zones a shade apart, and the wear of a season
// between the hashes; all of it multiplies the turf, 1 leaving it as it is.
Colour GrassShading(double u, double v, const Noise& wear)
{
    const double x = u * 36.0 - 18.0;  // field units
    const double y = (0.5 - v) * 16.0;
    double shade;
    if (std::fabs(x) > 15.0)
        shade = 0.93;
    else
        shade = (static_cast<int>(std::floor((x + 15.0) / 1.5)) % 2 == 0) ? 1.0 : 0.89;
    const double worn = std::exp(-(y * y) / 18.0) * std::exp(-(x * x) / 260.0);
    shade *= 1.0 - 0.05 * worn * wear.Fbm(u * 30.0, v * 14.0, 3);
    const double edge = std::min({u, 1.0 - u, v, 1.0 - v});
    shade *= 0.95 + 0.05 * std::min(1.0, edge * 25.0);
    return Colour{shade, shade, shade};
}

void DrawGround(Output& out)
{
    const wxImage turf = Turf();
    SaveMipLevels(out, "bitmaps/Grass/GrassGreen_", "bmp", turf);
    SaveMipLevels(out, "bitmaps/Grass/GrassWhite_", "bmp", LinePaint(kLinePaint, Hex(0xC9D8C0), 0.35));
    SaveMipLevels(out, "bitmaps/Grass/Paper_", "png", PaperSurface());
    SaveMipLevels(out, "bitmaps/Grass/PaperBlack_", "bmp", LinePaint(Hex(0xFFFFFF), Hex(0xD9DCE1), 0.5));

    const Noise wear(51), clouds(52), fibre(53);
    SaveImage(out, "bitmaps/Grass/DiffuseFieldGrass.tga",
              ComputeImage(1024, 512, [&](double u, double v) { return GrassShading(u, v, wear); }));
    SaveImage(out, "bitmaps/Grass/DiffuseFieldPaper.tga", ComputeImage(1024, 512, [&](double u, double v) {
                  const double edge = std::min({u, 1.0 - u, v, 1.0 - v});
                  const double shade = (0.975 + 0.025 * fibre.Fbm(u * 40.0, v * 20.0, 3)) *
                                       (0.97 + 0.03 * std::min(1.0, edge * 12.0));
                  return Colour{shade, shade, shade};
              }));
    SaveImage(out, "bitmaps/Grass/DifClouds.tga", ComputeImage(1024, 512, [&](double u, double v) {
                  const double c = clouds.Fbm(u * 3.0, v * 1.5, 4);
                  const double shade = 1.0 - 0.08 * std::clamp((c - 0.45) * 3.0, 0.0, 1.0);
                  return Colour{shade, shade, shade};
              }));
}

} // namespace

ARTWORK_FAMILY(Ground, "grass and paper surfaces with their mip levels, line paints, shading and clouds", DrawGround);

} // namespace artwork
