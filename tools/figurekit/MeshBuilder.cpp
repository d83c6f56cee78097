/*
 * Builds solid shapes as triangles and appends them to a caller's submesh, so several shapes can
 * share one. Loft is the core of the round, smooth shapes: Tube, Pipe and the smooth Cylinder
 * prepare rings and hand them on. Boxes and the sides of the faceted Cylinder go through Quad,
 * while Polygon closes tube ends and makes discs, with vertices of its own so that the edges stay
 * sharp. Faces are numbered from the vertex count found on entry, and the order of their corners
 * decides which way they look, so both must survive a change.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Normalises the normal here, so a caller may pass one of any length but zero, as Sphere does.
Vertex MakeVertex(const Vec3& position, const Vec3& normal, double u, double v, const Influences& influences)
{
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal.Normalized();
    vertex.u = u;
    vertex.v = v;
    vertex.influences = influences;
    return vertex;
}

// A flat polygon (convex, counter-clockwise seen from its front) as a fan of triangles.
void Polygon(Submesh& sub, const std::vector<Vec3>& corners, const Influences& influences)
{
    // The normal below needs the first three corners, which must not lie on one line.
    if (corners.size() < 3)
        return;
    const Vec3 normal = (corners[1] - corners[0]).Cross(corners[2] - corners[0]).Normalized();
    const int first = static_cast<int>(sub.vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The texture coordinates lie on a circle whatever the polygon's shape: corner 0 gets (1,
        // 0.5), and of four corners, corner 1 gets (0.5, 1).
        const double a = 2.0 * kPi * static_cast<double>(i) / static_cast<double>(corners.size());
        sub.AddVertex(MakeVertex(corners[i], normal, 0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a), influences));
    }
    // Every triangle starts at corner 0, which is why the polygon must be convex; n corners give n
    // - 2 triangles, 10 for a 12-sided cap.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        sub.AddFace(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
}

// The outline without the repeated seam point that Loft adds, since a repeat would give the cap an
// empty triangle.
std::vector<Vec3> RingPoints(const Ring& ring, int sides)
{
    std::vector<Vec3> points;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * kPi * i / sides;
        points.push_back(ring.centre + ring.frame.cx * (ring.rx * std::cos(a)) + ring.frame.cy * (ring.ry * std::sin(a)));
    }
    return points;
}

} // namespace

// The radii must not be zero, since the normals divide by them, and v divides by the number of
// rings less one. Each frame's z must point from the first ring towards the last: the order of the
// faces and the tilt of the normals both rest on it.
void Loft(Submesh& sub, const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd)
{
    const int first = static_cast<int>(sub.vertices.size());
    const std::size_t count = rings.size();
    for (std::size_t r = 0; r < count; ++r) {
        const Ring& ring = rings[r];
        // The slope of the surface along the tube tilts the normals where the radius changes.
        const Ring& before = rings[r == 0 ? 0 : r - 1];
        // At either end the ring stands in for its missing neighbour, so the slope there is
        // measured over one band instead of two.
        const Ring& after = rings[r + 1 < count ? r + 1 : r];
        const double span = (after.centre - before.centre).Length();
        // One vertex more than there are sides: the last lies on the first but has u = 1, so the
        // texture does not run backwards across the seam.
        for (int i = 0; i <= sides; ++i) {
            const double a = 2.0 * kPi * i / sides;
            const double c = std::cos(a), s = std::sin(a);
            const Vec3 p = ring.centre + ring.frame.cx * (ring.rx * c) + ring.frame.cy * (ring.ry * s);
            Vec3 normal = ring.frame.cx * (c / ring.rx) + ring.frame.cy * (s / ring.ry);
            normal = normal.Normalized();
            // Between rings of radius 14 and 15 that lie 8 apart, the slope at the first is 1 / 8,
            // so its normals lean back along the tube by 0.125. Rings about the same centre have
            // no slope to measure and keep the plain ellipse normal.
            if (span > 1e-9) {
                const double rBefore = std::hypot(before.rx * c, before.ry * s);
                const double rAfter = std::hypot(after.rx * c, after.ry * s);
                normal = (normal - ring.frame.cz * ((rAfter - rBefore) / span)).Normalized();
            }
            sub.AddVertex(MakeVertex(p, normal, static_cast<double>(i) / sides,
                                     static_cast<double>(r) / static_cast<double>(count - 1), ring.influences));
        }
    }
    const int stride = sides + 1;
    for (std::size_t r = 0; r + 1 < count; ++r)
        for (int i = 0; i < sides; ++i) {
            // a and b are neighbours on ring r, with c and d beside them on the next ring; a-b-d
            // and a-d-c both look outwards.
            const int a = first + static_cast<int>(r) * stride + i;
            const int b = a + 1;
            const int c = a + stride;
            const int d = c + 1;
            sub.AddFace(a, b, d);
            sub.AddFace(a, d, c);
        }
    // The points run counter-clockwise about the frame's z, which at the start points into the
    // tube, so this cap takes them backwards to look outwards.
    if (capStart) {
        std::vector<Vec3> points = RingPoints(rings.front(), sides);
        std::vector<Vec3> reversed(points.rbegin(), points.rend());
        Polygon(sub, reversed, rings.front().influences);
    }
    if (capEnd)
        Polygon(sub, RingPoints(rings.back(), sides), rings.back().influences);
}

void Tube(Submesh& sub, const Vec3& base, const Vec3& axis, const Vec3& side, const std::vector<Section>& sections,
          int sides, bool capStart, bool capEnd)
{
    // The axis is straight, so one frame serves every ring. FrameAlong is given the direction
    // opposite to the one the rings run in.
    const Mat3 frame = FrameAlong(-axis, side);
    std::vector<Ring> rings;
    for (const Section& section : sections) {
        Ring ring;
        ring.centre = base + axis.Normalized() * section.along;
        ring.rx = section.rx;
        ring.ry = section.ry;
        ring.influences = section.influences;
        ring.frame = frame;
        rings.push_back(ring);
    }
    Loft(sub, rings, sides, capStart, capEnd);
}

void Pipe(Submesh& sub, const std::vector<Vec3>& points, const std::vector<double>& radii, int sides,
          const Influences& influences, bool capStart, bool capEnd)
{
    std::vector<Ring> rings;
    Vec3 side(1.0, 0.0, 0.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An inner ring takes its direction from the point before to the point after, so it leans
        // between the two pieces that meet there; an end ring uses its single piece.
        const Vec3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
        const Mat3 frame = FrameAlong(-ahead, side);
        side = frame.cx;  // the next ring keeps this ring's turn, so the tube does not twist
        Ring ring;
        ring.centre = points[i];
        // A short list is filled out with its last radius, so {0.05} gives a pipe of even width;
        // it must hold at least one.
        ring.rx = ring.ry = radii[std::min(i, radii.size() - 1)];
        ring.influences = influences;
        ring.frame = frame;
        rings.push_back(ring);
    }
    Loft(sub, rings, sides, capStart, capEnd);
}

// Take first from the vertex count before the shape is built; a plain move leaves the normals as
// they are.
void Offset(Submesh& sub, std::size_t first, const Vec3& offset)
{
    for (std::size_t i = first; i < sub.vertices.size(); ++i)
        sub.vertices[i].position += offset;
}

void Box(Submesh& sub, const Placement& p, const Vec3& h, const Influences& influences)
{
    TaperedBox(sub, p, h, 1.0, 1.0, influences);
}

void TaperedBox(Submesh& sub, const Placement& p, const Vec3& h, double topX, double topY,
                const Influences& influences)
{
    // The signs pick the corner, and only the top ones shrink: with h.y = 1 and topY = 0.75 the
    // box is 2 deep at the bottom and 1.5 at the top.
    auto corner = [&](int sx, int sy, int sz) {
        const double fx = sz > 0 ? topX : 1.0, fy = sz > 0 ? topY : 1.0;
        return p.Apply({sx * h.x * fx, sy * h.y * fy, sz * h.z});
    };
    const Vec3 a = corner(-1, -1, -1), b = corner(1, -1, -1), c = corner(1, 1, -1), d = corner(-1, 1, -1);
    const Vec3 e = corner(-1, -1, 1), f = corner(1, -1, 1), g = corner(1, 1, 1), k = corner(-1, 1, 1);
    Quad(sub, d, c, b, a, influences);  // bottom
    Quad(sub, e, f, g, k, influences);  // top
    Quad(sub, a, b, f, e, influences);  // front (-y)
    Quad(sub, c, d, k, g, influences);  // back
    Quad(sub, b, c, g, f, influences);  // +x
    Quad(sub, d, a, e, k, influences);  // -x
}

void Sphere(Submesh& sub, const Placement& p, const Vec3& r, int rings, int sides, const Influences& influences,
            double polarEnd)
{
    const bool whole = polarEnd >= 180.0;
    const int first = static_cast<int>(sub.vertices.size());
    for (int j = 0; j <= rings; ++j) {
        const double polar = Radians(polarEnd) * j / rings;
        for (int i = 0; i <= sides; ++i) {
            const double a = 2.0 * kPi * i / sides;
            const Vec3 unit(std::sin(polar) * std::cos(a), std::sin(polar) * std::sin(a), std::cos(polar));
            const Vec3 local(unit.x * r.x, unit.y * r.y, unit.z * r.z);
            // Dividing by the radii once more gives the true normal of an ellipsoid, so no radius
            // may be zero.
            const Vec3 normal(unit.x / r.x, unit.y / r.y, unit.z / r.z);
            sub.AddVertex(MakeVertex(p.Apply(local), p.rotation.Rotate(normal), static_cast<double>(i) / sides,
                                     static_cast<double>(j) / rings, influences));
        }
    }
    const int stride = sides + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < sides; ++i) {
            const int a = first + j * stride + i, b = a + 1, c = a + stride, d = c + 1;
            // At the pole a and b are one point, and on the last band of a whole sphere c and d
            // are, so those empty triangles are left out. A whole sphere of 6 rings and 12 sides
            // has 2 x 12 x 5 = 120 triangles.
            if (j > 0)
                sub.AddFace(a, c, b);
            if (j + 1 < rings || !whole)
                sub.AddFace(b, c, d);
        }
}

void Cylinder(Submesh& sub, const Placement& p, double r0, double r1, double length, int sides,
              const Influences& influences, bool smooth)
{
    if (smooth) {
        Ring bottom, top;
        bottom.centre = p.origin;
        top.centre = p.Apply({0.0, 0.0, length});
        bottom.frame = top.frame = p.rotation.Matrix();
        bottom.rx = bottom.ry = r0;
        top.rx = top.ry = r1;
        bottom.influences = top.influences = influences;
        Loft(sub, {bottom, top}, sides, true, true);
        return;
    }
    std::vector<Vec3> low, high;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * kPi * i / sides;
        low.push_back(p.Apply({r0 * std::cos(a), r0 * std::sin(a), 0.0}));
        high.push_back(p.Apply({r1 * std::cos(a), r1 * std::sin(a), length}));
    }
    for (int i = 0; i < sides; ++i) {
        const int n = (i + 1) % sides;
        Quad(sub, low[i], low[n], high[n], high[i], influences, static_cast<double>(i) / sides, 0.0,
             static_cast<double>(i + 1) / sides, 1.0);
    }
    std::vector<Vec3> bottom(low.rbegin(), low.rend());
    Polygon(sub, bottom, influences);
    Polygon(sub, high, influences);
}

void Disc(Submesh& sub, const Placement& p, double radius, int sides, const Influences& influences, bool twoSided)
{
    std::vector<Vec3> points;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * kPi * i / sides;
        points.push_back(p.Apply({radius * std::cos(a), radius * std::sin(a), 0.0}));
    }
    Polygon(sub, points, influences);
    // The back needs its own vertices, since its normal points the other way.
    if (twoSided) {
        std::vector<Vec3> back(points.rbegin(), points.rend());
        Polygon(sub, back, influences);
    }
}

void Quad(Submesh& sub, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Influences& influences,
          double u0, double v0, double u1, double v1)
{
    Vec3 normal = (b - a).Cross(c - a);
    // When a and b coincide, as on a faceted cylinder with r0 = 0, the first product vanishes and
    // the triangle a-c-d supplies the normal.
    if (normal.Length() < 1e-12)
        normal = (c - a).Cross(d - a);
    normal = normal.Normalized();
    const int first = sub.AddVertex(MakeVertex(a, normal, u0, v0, influences));
    sub.AddVertex(MakeVertex(b, normal, u1, v0, influences));
    sub.AddVertex(MakeVertex(c, normal, u1, v1, influences));
    sub.AddVertex(MakeVertex(d, normal, u0, v1, influences));
    sub.AddFace(first, first + 1, first + 2);
    sub.AddFace(first, first + 2, first + 3);
}

} // namespace kit
