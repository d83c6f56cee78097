// The three sky boxes. Each face pixel is computed from the direction it shows, so the six faces of a box meet
// without seams: the outdoor stadium (grass), the indoor hall (custom floors) and the light studio (paper). The
// face "negy" is the ground under the eye; the top views stretch it over the whole window behind the field, so
// it is a calm, dark (or, for paper, mid-grey) ground with a soft vignette.
//
// The corners of each face, in the cube's own coordinates, are those the 3D view draws them at; the cube is
// turned so that its (x, y, z) is the field's (x, z, -y): +x right, +y back, +z up as the drill writer sees it.

#include "ArtworkFamily.h"
#include "Canvas.h"
#include "Noise.h"

#include <array>
#include <cmath>
#include <functional>

namespace artwork {

namespace {

using namespace palette;

struct Vec {
    double x, y, z;
};

// The cube corner at texture corner (0,0), (1,0), (1,1), (0,1), cube coordinates.
struct Face {
    const char* name;
    std::array<Vec, 4> corners;
};

const Face kFaces[6] = {
    {"posz", {{{0.5, -0.5, -0.5}, {-0.5, -0.5, -0.5}, {-0.5, 0.5, -0.5}, {0.5, 0.5, -0.5}}}},
    {"negx", {{{0.5, -0.5, 0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {0.5, 0.5, 0.5}}}},
    {"negz", {{{-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5}}}},
    {"posx", {{{-0.5, -0.5, -0.5}, {-0.5, -0.5, 0.5}, {-0.5, 0.5, 0.5}, {-0.5, 0.5, -0.5}}}},
    {"posy", {{{0.5, -0.5, 0.5}, {-0.5, -0.5, 0.5}, {-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}}}},
    {"negy", {{{0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5}, {-0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}}}},
};

// The field direction of texture point (s, t) of a face, normalised.
Vec Direction(const Face& face, double s, double t)
{
    const auto& c = face.corners;
    auto lerp = [](const Vec& a, const Vec& b, double k) {
        return Vec{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
    };
    const Vec top = lerp(c[0], c[1], s), bottom = lerp(c[3], c[2], s);
    const Vec cube = lerp(top, bottom, t);
    Vec field{cube.x, cube.z, -cube.y};
    const double length = std::sqrt(field.x * field.x + field.y * field.y + field.z * field.z);
    return Vec{field.x / length, field.y / length, field.z / length};
}

using Environment = std::function<Colour(const Vec& direction)>;

// The ground below the horizon: the colour darkening towards the nadir with a soft vignette.
Colour Ground(const Vec& d, const Colour& nearHorizon, const Colour& nadir)
{
    const double down = std::clamp(-d.z, 0.0, 1.0);
    return Mix(nearHorizon, nadir, std::pow(down, 0.6));
}

// A band of stands (or walls) just above the horizon whose height wanders around the field.
double Band(const Vec& d, const Noise& noise, double height)
{
    const double azimuth = std::atan2(d.y, d.x) / (2.0 * M_PI) + 0.5;
    const double top = height * (0.75 + 0.5 * noise.Value(azimuth * 24.0, 0.5, 24));
    return d.z >= 0.0 && d.z < top ? 1.0 - d.z / top * 0.35 : 0.0;
}

Colour Outdoor(const Vec& d)
{
    static const Noise stands(61), haze(62);
    if (d.z < 0.0)
        return Ground(d, Hex(0x3D5836), Hex(0x1E2A1C));
    const double up = std::pow(std::clamp(d.z, 0.0, 1.0), 0.55);
    Colour sky = Mix(Hex(0xDDE9F2), Hex(0x4F86C6), up);
    sky = Mix(sky, Hex(0xF4F1E8), 0.12 * haze.Fbm(d.x * 3.0 + 7.0, d.y * 3.0 + d.z * 2.0, 4) * (1.0 - up));
    const double band = Band(d, stands, 0.035);
    return band > 0.0 ? Mix(Hex(0x5A6573), Hex(0x444D59), band) : sky;
}

Colour Indoor(const Vec& d)
{
    static const Noise seats(71);
    if (d.z < 0.0)
        return Ground(d, Hex(0x3A3D42), Hex(0x1F2226));
    const double up = std::clamp(d.z, 0.0, 1.0);
    Colour wall = Mix(Hex(0x5C6168), Hex(0x2A2D32), std::pow(up, 0.7));
    const double band = Band(d, seats, 0.22);
    if (band > 0.0)
        wall = Mix(Hex(0x3C414A), Hex(0x2E3239), band);
    return wall;
}

Colour Studio(const Vec& d)
{
    if (d.z < 0.0)
        return Ground(d, Hex(0x9AA0A8), Hex(0x7C838C));
    return Mix(Hex(0xE8EBEE), Hex(0xCBD2DA), std::pow(std::clamp(d.z, 0.0, 1.0), 0.8));
}

void DrawBox(Output& out, const std::string& folder, const Environment& environment)
{
    for (const Face& face : kFaces)
        SaveImage(out, "bitmaps/Skybox/" + folder + "/" + face.name + ".jpg",
                  ComputeImage(512, 512, [&](double s, double t) { return environment(Direction(face, s, t)); }));
}

void DrawSkyboxes(Output& out)
{
    DrawBox(out, "GrassBox", Outdoor);
    DrawBox(out, "IndoorBox", Indoor);
    DrawBox(out, "PaperBox", Studio);
}

} // namespace

ARTWORK_FAMILY(Skybox, "the outdoor, indoor and paper sky boxes", DrawSkyboxes);

} // namespace artwork
