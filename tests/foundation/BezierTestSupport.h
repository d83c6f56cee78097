/*
 * Builds curves from literal nodes and segment specs, and computes reference values without
 * calling the curve's own code. Line and Curve make the specs; MakeCurve joins them with the nodes
 * into one part list and recalculates it. CubicAt and Distance then give the points and chord
 * lengths that tests compare with the curve's samples.
 */
#pragma once
// Small builders shared by the curve tests.

#include "foundation/Bezier.h"

#include <cmath>
#include <vector>

namespace qvt::test {

struct SegmentSpec {
    int type = BezierPartLine;
    std::vector<VECTOR3> controls;
};

inline SegmentSpec Line()
{
    return {BezierPartLine, {}};
}

inline SegmentSpec Curve(const VECTOR3& c0, const VECTOR3& c1)
{
    return {BezierPartCurve, {c0, c1}};
}

// A curve through the nodes with exactly the given segments and control points, recalculated.
inline Bezier MakeCurve(const std::vector<VECTOR3>& nodes, const std::vector<SegmentSpec>& segments,
                        bool autoAdjust = false)
{
    Bezier::PartList parts;
    for (size_t i = 0; i < nodes.size(); ++i) {
        parts.push_back(std::make_unique<BezierNode>(nodes[i]));
        // Segment i joins nodes i and i + 1, so with one spec fewer than nodes the list starts and
        // ends on a node: 3 nodes and 2 specs give 5 alternating parts.
        if (i < segments.size()) {
            auto segment = std::make_unique<BezierSegment>(segments[i].type);
            segment->controlPoints = segments[i].controls;
            parts.push_back(std::move(segment));
        }
    }
    Bezier curve(false);
    // Set before Recalculate, which may otherwise replace the given control points with automatic
    // ones.
    curve.SetAutoAdjust(autoAdjust);
    curve.SetParts(std::move(parts));
    curve.Recalculate();
    return curve;
}

// The cubic through a, c0, c1, b at parameter t, in double precision.
inline VECTOR3 CubicAt(const VECTOR3& a, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& b, double t)
{
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    const double u = 1.0 - t;
    VECTOR3 r;
    for (int c = 0; c < 3; ++c)
        r[c] = static_cast<float>(u * u * u * a[c] + 3 * t * u * u * c0[c] + 3 * t * t * u * c1[c] + t * t * t * b[c]);
    return r;
}

inline double Distance(const VECTOR3& a, const VECTOR3& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace qvt::test

// Copies the value first so that the expression is evaluated once, not per axis.
#define EXPECT_VEC3_NEAR(actual, ex, ey, ez, tol)                                                                 \
    do {                                                                                                        \
        const VECTOR3 got_ = (actual);                                                                          \
        EXPECT_NEAR(got_.x, (ex), (tol));                                                                       \
        EXPECT_NEAR(got_.y, (ey), (tol));                                                                       \
        EXPECT_NEAR(got_.z, (ez), (tol));                                                                       \
    } while (0)
