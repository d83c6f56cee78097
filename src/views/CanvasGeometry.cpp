/*
 * Sorts window points into the canvas's edge bands and carries a window point down to the field
 * plane through the camera. Both edge tests try the edges in a fixed order, so the first match
 * settles a corner, and the edge found can then be turned into a pane group. No function here
 * keeps state between calls.
 */
#include "views/CanvasGeometry.h"

#include "views/Camera.h"

namespace qvt::views {

namespace {

constexpr int kBand = 7;

} // namespace

CanvasEdge EdgeBandAt(int x, int y, int w, int h)
{
    if (y >= h - kBand)
        return CanvasEdge::Bottom;
    if (y <= kBand)
        return CanvasEdge::Top;
    if (x <= kBand)
        return CanvasEdge::Left;
    if (x >= w - kBand)
        return CanvasEdge::Right;
    return CanvasEdge::None;
}

int PaneGroupOfEdge(CanvasEdge edge)
{
    switch (edge) {
    case CanvasEdge::Bottom: return 128;
    case CanvasEdge::Top: return 64;
    case CanvasEdge::Left: return 16;
    case CanvasEdge::Right: return 240;
    case CanvasEdge::None: break;
    }
    return 0;
}

CanvasEdge EdgeBarAt(int x, int y, int w, int h)
{
    const bool acrossInside = 1 < x && x < w - 1;
    if (h - kBand <= y && y < h - 1 && acrossInside)
        return CanvasEdge::Bottom;
    if (1 < y && y <= kBand && acrossInside)
        return CanvasEdge::Top;
    const bool upInside = 1 < y && y <= h - 1;
    if (upInside && 1 < x && x <= kBand)
        return CanvasEdge::Left;
    if (upInside && w - kBand <= x && x < w - 1)
        return CanvasEdge::Right;
    return CanvasEdge::None;
}

VECTOR3 FieldPointUnder(const Camera& camera, int x, int y)
{
    const VECTOR2 scaled = camera.ScaleMousePoint(x, y);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    if (!camera.UnProject(scaled.x, scaled.y, 0.0, x0, y0, z0) || !camera.UnProject(scaled.x, scaled.y, 0.99, x1, y1, z1))
        return VECTOR3(0.0f, 0.0f, 0.0f);
    if (z1 >= z0)
        return VECTOR3(0.0f, 0.0f, 0.0f);
    const double dx = x0 - x1, dy = y0 - y1, dz = z0 - z1;
    if (dz == 0.0)
        return VECTOR3(0.0f, 0.0f, 0.0f);
    // z reaches 0 at this share of the way from the near point to the far one: z0 = 10 and z1 =
    // -30 give dz = 40 and t = 0.25.
    const double t = z0 / dz;
    return VECTOR3(static_cast<float>(x0 - dx * t), static_cast<float>(y0 - dy * t), 0.0f);
}

} // namespace qvt::views
