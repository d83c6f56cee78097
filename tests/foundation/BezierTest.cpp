// The curve's model: sampling, lengths, node percents, points at percents, automatic control points, copying.

#include "foundation/Bezier.h"
#include "foundation/BezierTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using qvt::test::CubicAt;
using qvt::test::Curve;
using qvt::test::Distance;
using qvt::test::Line;
using qvt::test::MakeCurve;

TEST(BezierTest, DefaultEmptyAndMalformedCurves)
{
    Bezier byDefault;
    ASSERT_EQ(byDefault.GetNodeCount(), 2);
    EXPECT_EQ(*byDefault.GetNodePosition(0), VECTOR3());
    EXPECT_EQ(*byDefault.GetNodePosition(1), VECTOR3());
    EXPECT_EQ(byDefault.GetSegmentType(0), BezierPartLine);
    EXPECT_EQ(byDefault.GetSegmentLength(0), 0.0f);
    EXPECT_EQ(byDefault.GetNodePercent(0), 0.0f);
    EXPECT_EQ(byDefault.GetNodePercent(1), 1.0f);

    Bezier empty(false);
    EXPECT_EQ(empty.GetNodeCount(), 0);
    EXPECT_EQ(empty.GetPointAt(0.5f), VECTOR3());
    EXPECT_EQ(empty.GetPointAt(0.0f), VECTOR3());
    EXPECT_EQ(empty.GetNode(0), nullptr);
    EXPECT_EQ(empty.GetSegmentLength(0), -1.0f);
    EXPECT_EQ(empty.GetNodePercent(0), -1.0f);

    Bezier fromPoints(std::vector<VECTOR3>{{0, 0, 0}, {3, 4, 0}});
    fromPoints.SetNodes(std::vector<VECTOR3>{});
    EXPECT_EQ(fromPoints.GetNodeCount(), 0);

    // One or two parts leave the node count at 0; parts that do not alternate are refused.
    Bezier::PartList one;
    one.push_back(std::make_unique<BezierNode>());
    Bezier parts(false);
    parts.SetParts(std::move(one));
    EXPECT_EQ(parts.GetNodeCount(), 0);
    Bezier::PartList twoNodes;
    twoNodes.push_back(std::make_unique<BezierNode>());
    twoNodes.push_back(std::make_unique<BezierNode>());
    twoNodes.push_back(std::make_unique<BezierNode>());
    parts.SetParts(std::move(twoNodes));
    EXPECT_EQ(parts.GetNodeCount(), 0);
    EXPECT_TRUE(parts.GetParts().empty());
}

TEST(BezierTest, CurveSegmentSamplesTheCubicAndSumsItsChords)
{
    const VECTOR3 a(0, 0, 0), c0(1, 2, 0), c1(3, 2, 1), b(4, 0, 0);
    const Bezier curve = MakeCurve({a, b}, {Curve(c0, c1)});
    const BezierSegment* segment = curve.GetSegment(0);
    ASSERT_EQ(segment->samples.size(), 150u);
    EXPECT_EQ(Bezier::GetSampleCount(), 150);
    EXPECT_EQ(segment->samples.front(), a);
    EXPECT_EQ(segment->samples.back(), b);

    double chords = 0;
    for (int j = 0; j < 150; ++j) {
        const VECTOR3 expected = CubicAt(a, c0, c1, b, j / 149.0);
        EXPECT_LT(Distance(segment->samples[j], expected), 1e-5) << "sample " << j;
        if (j > 0)
            chords += Distance(expected, CubicAt(a, c0, c1, b, (j - 1) / 149.0));
    }
    EXPECT_NEAR(segment->length, chords, 1e-4);
    EXPECT_EQ(curve.GetLength(), segment->length);

    // A line has no samples; its length is the three-dimensional distance between its nodes.
    const Bezier line = MakeCurve({{0, 0, 0}, {1, 2, 2}}, {Line()});
    EXPECT_TRUE(line.GetSegment(0)->samples.empty());
    EXPECT_EQ(line.GetLength(), 3.0f);
}

TEST(BezierTest, CoincidingNodesGiveZeroLengths)
{
    const VECTOR3 p(2, 3, 0);
    const Bezier curve = MakeCurve({p, p}, {Curve({5, 5, 0}, {6, 6, 0})});
    const BezierSegment* segment = curve.GetSegment(0);
    ASSERT_EQ(segment->samples.size(), 150u);
    for (const VECTOR3& sample : segment->samples)
        EXPECT_EQ(sample, p);
    EXPECT_EQ(segment->length, 0.0f);
    float param = -1;
    EXPECT_EQ(segment->GetPointAt(0.3f, &param), p);
    EXPECT_EQ(param, 0.3f);

    // When the whole curve has no length, every node after the first lies at percent 1.
    const Bezier still = MakeCurve({p, p, p, p}, {Line(), Line(), Line()});
    EXPECT_EQ(still.GetNodePercent(0), 0.0f);
    EXPECT_EQ(still.GetNode(1)->percent, 1.0f);
    EXPECT_EQ(still.GetNode(2)->percent, 1.0f);
}

TEST(BezierTest, NodePercentsFollowTheArcLength)
{
    const Bezier curve = MakeCurve({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {Line(), Line(), Line()});
    EXPECT_EQ(curve.GetNodePercent(0), 0.0f);
    EXPECT_EQ(curve.GetNodePercent(1), 0.125f);
    EXPECT_EQ(curve.GetNodePercent(2), 0.5f);
    EXPECT_EQ(curve.GetNodePercent(3), 1.0f);
    EXPECT_EQ(curve.GetNodePercent(4), -1.0f);
}

TEST(BezierTest, PointAtPercentAlongLines)
{
    const Bezier curve = MakeCurve({{0, 0, 0}, {4, 0, 0}, {4, 4, 2}}, {Line(), Line()});
    // The second segment climbs 2 over its run of 4: its length is sqrt(20), so node 1 lies at 4 / (4 + sqrt 20).
    const float split = curve.GetNodePercent(1);
    ASSERT_NEAR(split, 4.0 / (4.0 + std::sqrt(20.0)), 1e-6);
    struct Case { float percent; VECTOR3 expected; };
    const Case cases[] = {
        {0.0f, {0, 0, 0}},
        {split / 2, {2, 0, 0}},
        {split, {4, 0, 0}}, // an interior node's percent belongs to the segment before it, at its end
        {split + (1 - split) / 2, {4, 2, 1}},
        {1.0f, {4, 4, 2}},
        {1.5f, {0, 0, 0}},  // outside 0..1: the first node
        {-0.1f, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_VEC3_NEAR(curve.GetPointAt(c.percent), c.expected.x, c.expected.y, c.expected.z, 1e-5);
    EXPECT_EQ(curve.GetPointAt(1.0f), VECTOR3(4, 4, 2));
    EXPECT_EQ(curve.GetPointAt(0.0f), VECTOR3(0, 0, 0));
}

TEST(BezierTest, PointAtPercentWalksACurveByArcLength)
{
    // A straight cubic that runs slowly at first: its parameter is far from its arc-length fraction (at t = 0.5
    // it is only at x = 1.36). The walk lands within one sample step of the arc-length point.
    const Bezier uneven = MakeCurve({{0, 0, 0}, {10, 0, 0}}, {Curve({0.1f, 0, 0}, {0.2f, 0, 0})});
    const std::vector<VECTOR3>& samples = uneven.GetSegment(0)->samples;
    double step = 0;
    for (size_t j = 1; j < samples.size(); ++j)
        step = std::max(step, Distance(samples[j], samples[j - 1]));
    ASSERT_LT(step, 0.25);
    for (float f : {0.1f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(uneven.GetPointAt(f).x, 10.0f * f, step) << f;

    // With evenly spaced samples the step inside a chord is 149/150 of the plain fraction: files and playback
    // were made with that walk, so it is kept.
    const Bezier even = MakeCurve({{0, 0, 0}, {3, 0, 0}}, {Curve({1, 0, 0}, {2, 0, 0})});
    float param = 0;
    const VECTOR3 half = even.GetSegment(0)->GetPointAt(0.5f, &param);
    EXPECT_NEAR(half.x, 3.0 * 74 / 149 + 3.0 * 0.5 / 150, 1e-5);
    EXPECT_NEAR(param, 74.5 / 150, 1e-6);
    EXPECT_EQ(even.GetPointAt(0.5f), half);
    EXPECT_EQ(even.GetPointAt(0.0f), VECTOR3(0, 0, 0));
    EXPECT_EQ(even.GetPointAt(1.0f), VECTOR3(3, 0, 0));
}

TEST(BezierTest, SegmentAndNodeAtPercent)
{
    const Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {Line(), Line()});
    struct Case { float percent; int segment; float local; int node; };
    const Case cases[] = {
        {2.0f, 0, 0.0f, 3},  {-0.1f, 0, 0.0f, 1}, {0.0f, 0, 0.0f, 1},   {0.25f, 0, 0.5f, 1},
        {0.5f, 0, 1.0f, 1},  {0.75f, 1, 0.5f, 2}, {1.0f, 1, 1.0f, 2},
    };
    for (const Case& c : cases) {
        int segment = -1;
        EXPECT_EQ(curve.GetSegmentAtPercent(c.percent, segment), c.local) << c.percent;
        EXPECT_EQ(segment, c.segment) << c.percent;
        EXPECT_EQ(curve.GetNodeIndexAtPercent(c.percent), c.node) << c.percent;
    }

    // On a curve segment the local value is the segment parameter of the arc-length walk.
    const Bezier bent = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Curve({0, 3, 0}, {4, 3, 0})});
    float expected = 0;
    bent.GetSegment(0)->GetPointAt(0.3f, &expected);
    int segment = -1;
    EXPECT_EQ(bent.GetSegmentAtPercent(0.3f, segment), expected);
    EXPECT_EQ(segment, 0);

    // Fewer than two nodes: the fallback answers 1 and segment 0.
    Bezier single(false);
    single.AddNode({1, 1, 0});
    EXPECT_EQ(single.GetSegmentAtPercent(0.5f, segment), 1.0f);
    EXPECT_EQ(segment, 0);
}

TEST(BezierTest, SampleAndControlPointIndicesClampAsSixteenBitValues)
{
    const Bezier curve = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Curve({1, 1, 0}, {3, 1, 0})});
    const BezierSegment* segment = curve.GetSegment(0);
    struct Case { int index; int expected; };
    const Case cases[] = {{-5, 0}, {0, 0}, {75, 75}, {149, 149}, {1000, 149}, {32768, 0}, {65536, 0}, {65535 + 76, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(segment->GetSample(c.index), &segment->samples[c.expected]) << c.index;
    EXPECT_EQ(*segment->GetControlPoint(7), VECTOR3(3, 1, 0));
    EXPECT_EQ(*segment->GetControlPoint(-1), VECTOR3(1, 1, 0));
    const Bezier line = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Line()});
    EXPECT_EQ(line.GetSegment(0)->GetSample(0), nullptr);
    EXPECT_EQ(line.GetSegment(0)->GetControlPoint(0), nullptr);
}

TEST(BezierTest, AutomaticControlPointsFollowTheNeighbouringChord)
{
    // Nodes (0,0), (2,2), (4,0): k = 2.828427 / 16, the handles of node 1 lie 0.7071068 either side of it.
    const std::vector<VECTOR3> nodes = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    const VECTOR3 start(9, 9, 5);
    const float h = 0.70710678f;
    struct Case {
        const char* name;
        int first, second;
        std::vector<VECTOR3> expected; // control points of segment 0, then of segment 1
    };
    const Case cases[] = {
        // Set by position (x, y) the control points keep their own z; the mirrored one gets all three.
        {"curve-curve", BezierPartCurve, BezierPartCurve,
         {{(2 - h) / 2, 1, 5}, {2 - h, 2, 5}, {2 + h, 2, -5}, {4 - (2 - h) / 2, 1, 5}}},
        {"line-curve", BezierPartLine, BezierPartCurve, {{2 + h, 2, 5}, {4 - (2 - h) / 2, 1, 5}}},
        {"curve-line", BezierPartCurve, BezierPartLine, {{(2 - h) / 2, 1, 5}, {2 - h, 2, 5}}},
    };
    for (const Case& c : cases) {
        auto spec = [&start](int type) {
            return type == BezierPartCurve ? Curve(start, start) : Line();
        };
        Bezier curve = MakeCurve(nodes, {spec(c.first), spec(c.second)}, false);
        curve.GetNode(1)->SetSmooth(false);
        curve.SetAutoAdjust(true);
        curve.Recalculate();
        EXPECT_TRUE(curve.GetNode(1)->IsSmooth()) << c.name;
        std::vector<VECTOR3> got;
        for (int s = 0; s < 2; ++s)
            for (const VECTOR3& point : curve.GetSegment(s)->controlPoints)
                got.push_back(point);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_VEC3_NEAR(got[i], c.expected[i].x, c.expected[i].y, c.expected[i].z, 1e-5);
    }

    // A two-node curve keeps its control points while automatic placement is on.
    Bezier two = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Curve({1, 3, 0}, {3, -3, 0})}, true);
    two.Recalculate();
    EXPECT_EQ(two.GetSegment(0)->controlPoints[0], VECTOR3(1, 3, 0));
    EXPECT_EQ(two.GetSegment(0)->controlPoints[1], VECTOR3(3, -3, 0));
}

TEST(BezierTest, CopiesAreDeepAndKeepTheCaches)
{
    Bezier original = MakeCurve({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, {Line(), Curve({3, 2, 0}, {4, 1, 0})});
    original.SetColour({0.1f, 0.2f, 0.3f, 1});
    original.SetLineWidth(3);
    original.SetSelectedSegment(1);
    original.SetSelected();

    Bezier copy(false);
    copy = original;
    copy = copy; // onto itself: nothing happens
    EXPECT_EQ(copy.GetNodeCount(), 3);
    EXPECT_EQ(copy.GetColour(), original.GetColour());
    EXPECT_EQ(copy.GetLineWidth(), 3.0f);
    EXPECT_EQ(copy.GetSelectedSegment(), 1);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetAutoAdjust(), original.GetAutoAdjust());
    EXPECT_EQ(copy.GetSegment(1)->samples, original.GetSegment(1)->samples);
    EXPECT_EQ(copy.GetNodePercent(1), original.GetNodePercent(1));

    copy.GetSegment(1)->controlPoints[0] = VECTOR3(7, 7, 7);
    copy.GetNode(0)->position = VECTOR3(-1, -1, 0);
    EXPECT_EQ(original.GetSegment(1)->controlPoints[0], VECTOR3(3, 2, 0));
    EXPECT_EQ(*original.GetNodePosition(0), VECTOR3(0, 0, 0));

    // A part assigned from a part of the other kind is left alone.
    BezierNode node(VECTOR3(1, 2, 3));
    node.Assign(BezierSegment(BezierPartCurve));
    EXPECT_EQ(node.GetType(), BezierPartNode);
    EXPECT_EQ(node.position, VECTOR3(1, 2, 3));
}

TEST(BezierTest, CoincidingFirstSamplesGiveAFinitePoint)
{
    // Far from the origin the first samples of a segment whose handles sit on its start node round to the
    // start node itself; the walk must not divide zero by zero there.
    const VECTOR3 a(1e6f, 0, 0);
    const Bezier curve = MakeCurve({a, {1e6f + 1, 0, 0}}, {Curve(a, a)});
    const BezierSegment* segment = curve.GetSegment(0);
    ASSERT_EQ(segment->samples[1], segment->samples[0]);
    float param = -1;
    EXPECT_EQ(segment->GetPointAt(0.0f, &param), a);
    EXPECT_EQ(param, 0.0f);
    int index = -1;
    EXPECT_EQ(curve.GetSegmentAtPercent(0.0f, index), 0.0f);
    EXPECT_TRUE(std::isfinite(curve.GetAngleAtPercent(0.0f)));
}
