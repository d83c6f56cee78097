#pragma once
// Low-poly shapes added to a submesh: lofted tubes (limbs and torsos, smooth around, skinned ring by ring),
// boxes, spheres, cylinders and discs (faceted). Every shape takes its bone influences; a ring's influences let
// a limb bend smoothly at a joint.

#include "CalFiles.h"

#include <vector>

namespace kit {

// One ring of a lofted tube: an ellipse of radii (rx, ry) in the plane of the frame's x and y axes, about centre.
struct Ring {
    Vec3 centre;
    double rx = 1.0, ry = 1.0;
    Influences influences;
    Mat3 frame;  // z along the tube
};

// A tube through the rings (at least two), `sides` vertices around, capped at either end when asked. Normals are
// smooth around the tube. u runs around, v along.
void Loft(Submesh& sub, const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd);

// A tube along a straight axis: rings at heights along `axis` from `base`, each (height, rx, ry, influences).
struct Section {
    double along = 0.0;
    double rx = 1.0, ry = 1.0;
    Influences influences;
};
void Tube(Submesh& sub, const Vec3& base, const Vec3& axis, const Vec3& side, const std::vector<Section>& sections,
          int sides, bool capStart, bool capEnd);

// A bent tube through points (at least two), with one radius per point; the rings turn with the tube.
void Pipe(Submesh& sub, const std::vector<Vec3>& points, const std::vector<double>& radii, int sides,
          const Influences& influences, bool capStart = true, bool capEnd = true);

// A box of half sizes h placed by p, flat shaded.
void Box(Submesh& sub, const Placement& p, const Vec3& h, const Influences& influences);
// A box whose top face is scaled by `top` (x and y) about its centre: a tapered block, flat shaded.
void TaperedBox(Submesh& sub, const Placement& p, const Vec3& h, double topX, double topY,
                const Influences& influences);
// A sphere (ellipsoid of radii r) with `rings` bands and `sides` around, placed by p, smooth; with polarEnd below
// 180 degrees only the cap about +z down to that angle (open at its rim).
void Sphere(Submesh& sub, const Placement& p, const Vec3& r, int rings, int sides, const Influences& influences,
            double polarEnd = 180.0);
// A cylinder along z from 0 to length with radius r0 at the base and r1 at the top, faceted sides, capped.
void Cylinder(Submesh& sub, const Placement& p, double r0, double r1, double length, int sides,
              const Influences& influences, bool smooth = false);
// A flat disc in the xy plane of p, facing +z (and -z when two-sided).
void Disc(Submesh& sub, const Placement& p, double radius, int sides, const Influences& influences,
          bool twoSided = true);
// A quad a-b-c-d (counter-clockwise seen from its front), flat shaded, with its own uv corners.
void Quad(Submesh& sub, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Influences& influences,
          double u0 = 0.0, double v0 = 0.0, double u1 = 1.0, double v1 = 1.0);

// Moves the vertices from `first` on by `offset` (shapes built about an item's own origin).
void Offset(Submesh& sub, std::size_t first, const Vec3& offset);

inline Influences Rigid(int bone)
{
    return {{bone, 1.0}};
}
inline Influences Blend(int a, int b, double weightOfB = 0.5)
{
    return {{a, 1.0 - weightOfB}, {b, weightOfB}};
}

} // namespace kit
