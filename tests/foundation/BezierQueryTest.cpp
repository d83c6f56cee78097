// Read-only questions asked of a curve: nearest percent, headings, axis crossings.

#include "foundation/Bezier.h"
#include "foundation/BezierTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>

using qvt::test::Curve;
using qvt::test::Line;
using qvt::test::MakeCurve;
using qvt::test::SegmentSpec;

namespace {

// The heading of d from -y towards +x, in (0, 360], by an independent formula.
double HeadingOf(const VECTOR3& d)
{
    double degrees = std::atan2(static_cast<double>(d.x), -static_cast<double>(d.y)) * 180.0 / M_PI;
    if (degrees <= 0)
        degrees += 360.0;
    return degrees;
}

} // namespace

TEST(BezierTest, PercentAtPointTakesTheNearestCandidate)
{
    const Bezier corner = MakeCurve({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, {Line(), Line()});
    struct Case { VECTOR3 point; float percent; };
    const Case cases[] = {
        {{0, 0, 0}, 0.0f},
        {{4, 4, 0}, 1.0f},
        {{4, 2, 0}, 0.75f},
        // On a line the local value is the distance from the start node over the segment's length, not the
        // projection (which would give 0.25 here)...
        {{2, 1, 0}, 0.5f * std::sqrt(5.0f) / 4.0f},
        // ...and it is not clamped: in line past the end of segment 0 gives a percent past node 1's.
        {{6, 0, 0}, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(corner.GetPercentAtPoint(c.point), c.percent, 1e-6) << c.point.x << "," << c.point.y;

    EXPECT_EQ(MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Line()}).GetPercentAtPoint({4, 0, 0}), 1.0f);

    // On a curve: the nearest sample's index over the number of samples.
    const Bezier bent = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Curve({0, 3, 0}, {4, 3, 0})});
    EXPECT_FLOAT_EQ(bent.GetPercentAtPoint(bent.GetSegment(0)->samples[30]), 30.0f / 150.0f);

    Bezier single(false);
    single.AddNode({1, 1, 0});
    EXPECT_EQ(single.GetPercentAtPoint({5, 5, 0}), 0.0f);
}

TEST(BezierTest, NearestSampleKeepsTheEarlierOnATie)
{
    const VECTOR3 p(1, 1, 0);
    const Bezier still = MakeCurve({p, p}, {Curve({2, 2, 0}, {3, 3, 0})});
    int index = -1;
    EXPECT_EQ(still.GetSegment(0)->GetNearestSample({5, 5, 0}, &index), p);
    EXPECT_EQ(index, 0);

    const Bezier bent = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Curve({0, 3, 0}, {4, 3, 0})});
    const VECTOR3 near = bent.GetSegment(0)->samples[97] + VECTOR3(0, 0, 5); // height does not count
    EXPECT_EQ(bent.GetSegment(0)->GetNearestSample(near, &index), bent.GetSegment(0)->samples[97]);
    EXPECT_EQ(index, 97);

    const Bezier line = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Line()});
    index = -1;
    EXPECT_EQ(line.GetSegment(0)->GetNearestSample({2, 0, 0}, &index), VECTOR3());
    EXPECT_EQ(index, 0);
}

TEST(BezierTest, HeadingsOfLinesTurnFromNorthAndNeverReadZero)
{
    struct Case { VECTOR3 end; float heading; };
    const Case cases[] = {
        {{1, 0, 0}, 90}, {{0, 1, 0}, 180}, {{-1, 0, 0}, 270}, {{0, -1, 0}, 360},
        {{1, -1, 0}, 45}, {{-1, -1, 0}, 315}, {{1, 1, 0}, 135}, {{0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const Bezier line = MakeCurve({{0, 0, 0}, c.end}, {Line()});
        EXPECT_NEAR(line.GetLineSegmentAngle(0), c.heading, 1e-4) << c.end.x << "," << c.end.y;
        EXPECT_NEAR(line.GetAngleAtPercent(0.5f), c.heading, 1e-4) << c.end.x << "," << c.end.y;
    }
    const Bezier line = MakeCurve({{0, 0, 0}, {1, 0, 0}}, {Line()});
    EXPECT_EQ(line.GetLineSegmentAngle(1), 0.0f);
    EXPECT_EQ(line.GetLineSegmentAngle(-1), 0.0f);
}

TEST(BezierTest, HeadingOnACurveUsesTheSamplesAroundThePercent)
{
    // An arch: up (+y) from (0, 0), across at the top, down to (4, 0).
    const Bezier arch = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Curve({0, 4, 0}, {4, 4, 0})});
    const std::vector<VECTOR3>& s = arch.GetSegment(0)->samples;
    EXPECT_NEAR(arch.GetAngleAtPercent(0.0f), HeadingOf(s[1] - s[0]), 1e-3);
    EXPECT_NEAR(arch.GetAngleAtPercent(0.0f), 180.0, 0.5);
    EXPECT_NEAR(arch.GetAngleAtPercent(1.0f), HeadingOf(s[149] - s[148]), 1e-3);

    int segment = 0;
    const float local = arch.GetSegmentAtPercent(0.5f, segment);
    const int a = static_cast<int>(local * 150.0f);
    EXPECT_NEAR(arch.GetAngleAtPercent(0.5f), HeadingOf(s[a + 1] - s[a - 1]), 1e-3);
    EXPECT_NEAR(arch.GetAngleAtPercent(0.5f), 90.0, 1.0);
}

TEST(BezierTest, CrossingsOfAnAxisValue)
{
    struct Case {
        const char* name;
        std::vector<VECTOR3> nodes;
        int axis;
        float value;
        std::vector<float> crossings;
    };
    const Case cases[] = {
        {"touching a node is no crossing", {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, 1, 2.0f, {}},
        {"passing through a node is one", {{0, 0, 0}, {2, 2, 0}, {4, 4, 0}}, 1, 2.0f, {2}},
        {"inside a chord", {{0, 0, 0}, {2, 2, 0}, {4, 4, 0}}, 1, 1.0f, {1}},
        // Segment 0 looks back to node n-2, so a closed shape is judged right at its first node; two
        // crossings are never merged, even when both lie at nodes.
        {"closed square", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, 0, 0.0f, {0, 4}},
        {"a run along the line keeps its ends", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1, 0.0f, {0, 2}},
        {"crossings inside chords are never merged", {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}}, 1, 1.0f,
         {0.5f, 1.5f, 2.5f}},
        {"x crossing", {{0, 0, 0}, {4, 2, 0}}, 0, 2.0f, {1}},
        {"no crossing", {{0, 0, 0}, {4, 2, 0}}, 0, 5.0f, {}},
    };
    for (const Case& c : cases) {
        std::vector<SegmentSpec> lines(c.nodes.size() - 1, Line());
        const Bezier curve = MakeCurve(c.nodes, lines);
        EXPECT_EQ(*curve.GetPercentsAtAxisValue(c.axis, c.value, 0.01f), c.crossings) << c.name;
    }
    // Only the chords count: a curve segment is crossed as if it were straight.
    const Bezier arch = MakeCurve({{0, 0, 0}, {4, 4, 0}}, {Curve({0, 4, 0}, {0, 4, 0})});
    EXPECT_EQ(*arch.GetPercentsAtAxisValue(0, 1.0f, 0.01f), std::vector<float>{1});
}

TEST(BezierTest, AxisCrossingsTreatFlatAndSteepChordsDifferently)
{
    // A chord whose slope lies within the tolerance counts as horizontal for x crossings: the start's y.
    const Bezier flat = MakeCurve({{0, 0, 0}, {10, 0.05f, 0}}, {Line()});
    float y = -1;
    bool atNode = true;
    EXPECT_TRUE(flat.IsXOnSegment(0, 5.0f, y, atNode, 0.01f));
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(atNode);

    // y crossings have no such rule: a nearly vertical chord is interpolated.
    const Bezier steep = MakeCurve({{0, 0, 0}, {0.05f, 10, 0}}, {Line()});
    float x = -1;
    EXPECT_TRUE(steep.IsOnSegment(0, 1, 5.0f, x, 0.01f, atNode));
    EXPECT_NEAR(x, 0.025f, 1e-6);
    // A crossing at the end node belongs to the next segment.
    EXPECT_FALSE(steep.IsYOnSegment(0, 10.0f, x, atNode, 0.01f));

    x = 7;
    EXPECT_FALSE(steep.IsOnSegment(0, 2, 5.0f, x, 0.01f, atNode));
    EXPECT_EQ(x, 7.0f);

    qvt::test::LogCapture log;
    Bezier single(false);
    single.AddNode({1, 1, 0});
    EXPECT_FALSE(single.IsXOnSegment(0, 1.0f, y, atNode, 0.01f));
    EXPECT_FALSE(single.IsYOnSegment(0, 1.0f, x, atNode, 0.01f));
    EXPECT_TRUE(log.Contains("Bezier::IsXOnSegment: loc 0 is greater than the number of nodesin this Bezier: 1.",
                             wxLOG_Error));
    EXPECT_TRUE(log.Contains("Bezier::IsYOnSegment - loc 0 is greater than the number of nodesin this Bezier: 1.",
                             wxLOG_Error));
    EXPECT_TRUE(single.GetPercentsAtAxisValue(0, 1.0f, 0.01f)->empty());
}
