// Editing curves: adding, inserting, splitting and removing nodes, moving nodes and handles, segment types,
// mirroring.

#include "foundation/Bezier.h"
#include "foundation/BezierTestSupport.h"
#include "platform/KeyState.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <initializer_list>

using qvt::test::CubicAt;
using qvt::test::Curve;
using qvt::test::Distance;
using qvt::test::Line;
using qvt::test::MakeCurve;

namespace {

std::vector<VECTOR3> NodePositions(const Bezier& curve)
{
    std::vector<VECTOR3> positions;
    for (int i = 0; i < curve.GetNodeCount(); ++i)
        positions.push_back(*curve.GetNodePosition(i));
    return positions;
}

// The distance from p to the cubic, found by a dense search.
double DistanceToCubic(const VECTOR3& p, const VECTOR3& a, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& b)
{
    double best = 1e30;
    for (int i = 0; i <= 4000; ++i)
        best = std::min(best, Distance(p, CubicAt(a, c0, c1, b, i / 4000.0)));
    return best;
}

} // namespace

TEST(BezierTest, AddNodeStartsACurveAndInsertsLines)
{
    Bezier curve(false);
    curve.AddNode({1, 0, 0});
    EXPECT_EQ(curve.GetNodeCount(), 1);
    EXPECT_EQ(curve.GetParts().size(), 1u);
    EXPECT_EQ(curve.GetSegment(0), nullptr);
    curve.AddNode({4, 4, 0});
    EXPECT_EQ(curve.GetNodeCount(), 2);
    EXPECT_EQ(curve.GetSegmentType(0), BezierPartLine);
    EXPECT_EQ(curve.GetLength(), 5.0f); // recalculated

    // After node 0 of a curve segment: a new line, then the old curve from the new node with its handles.
    Bezier bent = MakeCurve({{0, 0, 0}, {6, 0, 0}}, {Curve({1, 2, 0}, {5, 2, 0})});
    bent.AddNode({3, 0, 0}, 0);
    EXPECT_EQ(NodePositions(bent), (std::vector<VECTOR3>{{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}));
    EXPECT_EQ(bent.GetSegmentType(0), BezierPartLine);
    EXPECT_EQ(bent.GetSegmentType(1), BezierPartCurve);
    EXPECT_EQ(bent.GetSegment(1)->controlPoints, (std::vector<VECTOR3>{{1, 2, 0}, {5, 2, 0}}));

    qvt::test::LogCapture log;
    bent.AddNode({9, 9, 0}, 3);
    EXPECT_EQ(bent.GetNodeCount(), 3);
    EXPECT_TRUE(log.Contains("Bezier::AddNode", wxLOG_Error));
}

TEST(BezierTest, AddNodeAtSplitsLinesAndKeepsTheShapeOfCurves)
{
    Bezier straight = MakeCurve({{0, 0, 0}, {4, 0, 0}}, {Line()});
    straight.AddNodeAt(0.5f);
    EXPECT_EQ(NodePositions(straight), (std::vector<VECTOR3>{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}));
    EXPECT_EQ(straight.GetSegmentLength(0), 2.0f);
    EXPECT_EQ(straight.GetSegmentLength(1), 2.0f);
    EXPECT_EQ(straight.GetNodePercent(1), 0.5f);

    // Automatic placement is on, yet inserting moves no other control point and keeps the drawn shape.
    Bezier curve = MakeCurve({{0, 0, 0}, {4, 4, 0}, {8, 0, 0}},
                             {Curve({0, 0, 0}, {0, 0, 0}), Curve({0, 0, 0}, {0, 0, 0})}, true);
    const BezierSegment old = *curve.GetSegment(0);
    const VECTOR3 a = *curve.GetNodePosition(0), b = *curve.GetNodePosition(1);
    const std::vector<VECTOR3> laterHandles = curve.GetSegment(1)->controlPoints;
    curve.AddNodeAt(0.25f);
    ASSERT_EQ(curve.GetNodeCount(), 4);
    EXPECT_TRUE(curve.GetAutoAdjust());
    EXPECT_EQ(curve.GetSegment(2)->controlPoints, laterHandles);
    for (int s = 0; s < 2; ++s)
        for (const VECTOR3& sample : curve.GetSegment(s)->samples)
            EXPECT_LT(DistanceToCubic(sample, a, old.controlPoints[0], old.controlPoints[1], b), 2e-3);
    EXPECT_NEAR(curve.GetNodePercent(1), 0.25, 0.01);

    // A curve of one node has no segment to split.
    qvt::test::LogCapture log;
    Bezier single(false);
    single.AddNode({1, 1, 0});
    single.AddNodeAt(0.5f);
    EXPECT_EQ(single.GetNodeCount(), 1);
    EXPECT_TRUE(log.Contains("Bezier::AddNodeAt: Bezier segment detected with wrong type=0", wxLOG_Error));
}

TEST(BezierTest, SplitSegmentInsertsAMiddleNode)
{
    Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}}, {Line(), Line()});
    EXPECT_TRUE(curve.SplitSegment(1)); // the last segment
    ASSERT_EQ(curve.GetNodeCount(), 4);
    EXPECT_VEC3_NEAR(*curve.GetNodePosition(2), 2, 2, 0, 1e-5);
    EXPECT_EQ(*curve.GetNodePosition(3), VECTOR3(2, 4, 0));
    EXPECT_EQ(curve.GetSelectedSegment(), 1);

    qvt::test::LogCapture log;
    EXPECT_FALSE(curve.SplitSegment(3));
    EXPECT_EQ(curve.GetNodeCount(), 4);
    EXPECT_TRUE(log.Contains(
        "Bezier::SplitSegment(3) segment + 1 does not exist.  requested segment cannot be split", wxLOG_Error));
}

TEST(BezierTest, SplitAtPercentReturnsThePieceBefore)
{
    struct Case {
        const char* name;
        float percent;
        std::vector<VECTOR3> first, rest;
    };
    const Case cases[] = {
        {"inside", 0.75f, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {4, 0, 0}}},
        {"at an interior node", 0.5f, {{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 0, 0}, {4, 0, 0}}},
        {"at the start", 0.0f, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}},
        {"at the end", 1.0f, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {}},
        {"past the end", 1.5f, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {Line(), Line()}, true);
        const std::shared_ptr<Bezier> first = curve.SplitAtPercent(c.percent);
        EXPECT_EQ(NodePositions(*first), c.first) << c.name;
        EXPECT_EQ(NodePositions(curve), c.rest) << c.name;
        EXPECT_EQ(curve.GetParts().size(), c.rest.empty() ? 0u : 2 * c.rest.size() - 1) << c.name;
        if (c.percent < 1.0f) {
            EXPECT_FALSE(first->GetAutoAdjust()) << c.name;
        }
        EXPECT_TRUE(c.rest.empty() || curve.GetAutoAdjust()) << c.name;
    }

    // On a curve the two pieces meet on the old curve, and together they trace it.
    const VECTOR3 a(0, 0, 0), c0(0, 3, 0), c1(4, 3, 0), b(4, 0, 0);
    Bezier bent = MakeCurve({a, b}, {Curve(c0, c1)});
    const std::shared_ptr<Bezier> first = bent.SplitAtPercent(0.4f);
    ASSERT_EQ(first->GetNodeCount(), 2);
    ASSERT_EQ(bent.GetNodeCount(), 2);
    EXPECT_EQ(*first->GetNodePosition(1), *bent.GetNodePosition(0));
    EXPECT_LT(DistanceToCubic(*bent.GetNodePosition(0), a, c0, c1, b), 1e-3);
    EXPECT_NEAR(first->GetLength() + bent.GetLength(), MakeCurve({a, b}, {Curve(c0, c1)}).GetLength(), 1e-3);

    // Fewer than two nodes: nothing changes and the first piece is empty.
    Bezier single(false);
    single.AddNode({1, 1, 0});
    EXPECT_EQ(single.SplitAtPercent(0.5f)->GetNodeCount(), 0);
    EXPECT_EQ(single.GetNodeCount(), 1);
}

TEST(BezierTest, RemoveNodeJoinsTheNeighbours)
{
    struct Case {
        const char* name;
        int node;
        std::vector<float> xs; // the x of the remaining nodes
        int selected;
    };
    const Case cases[] = {
        {"first", 0, {1, 2, 3}, 2},
        {"inner", 1, {0, 2, 3}, 2},
        {"last", 3, {0, 1, 2}, 2}, // lowers the selected segment even though it lay before the node
        {"missing", 9, {0, 1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        Bezier curve = MakeCurve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                 {Curve({0.3f, 1, 0}, {0.6f, 1, 0}), Line(), Line()});
        curve.SetSelectedSegment(3);
        curve.RemoveNode(c.node);
        std::vector<float> xs;
        for (const VECTOR3& p : NodePositions(curve))
            xs.push_back(p.x);
        EXPECT_EQ(xs, c.xs) << c.name;
        EXPECT_EQ(curve.GetParts().size(), 2 * xs.size() - 1) << c.name;
        EXPECT_EQ(curve.GetSelectedSegment(), c.selected) << c.name;
    }

    // Removing node 1 leaves the segment before it, handles and all, running to the old node 2.
    Bezier curve = MakeCurve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {Curve({0.3f, 1, 0}, {0.6f, 1, 0}), Line()});
    curve.RemoveNode(1);
    EXPECT_EQ(curve.GetSegmentType(0), BezierPartCurve);
    EXPECT_EQ(curve.GetSegment(0)->controlPoints, (std::vector<VECTOR3>{{0.3f, 1, 0}, {0.6f, 1, 0}}));
    // A curve of two nodes keeps them.
    curve.RemoveNode(0);
    EXPECT_EQ(curve.GetNodeCount(), 2);
}

TEST(BezierTest, MoveNodeCarriesItsControlPoints)
{
    Bezier curve = MakeCurve({{0, 0, 0}, {1, 1, 2}, {4, 0, 0}},
                             {Curve({0, 1, 0}, {1, 2, 2}), Curve({2, 1, 2}, {3, 1, 0})});
    curve.MoveNode(3, 4, 1);
    EXPECT_EQ(*curve.GetNodePosition(1), VECTOR3(3, 4, 0));
    EXPECT_EQ(curve.GetSegment(0)->controlPoints, (std::vector<VECTOR3>{{0, 1, 0}, {3, 5, 0}}));
    EXPECT_EQ(curve.GetSegment(1)->controlPoints, (std::vector<VECTOR3>{{4, 4, 0}, {3, 1, 0}}));

    qvt::test::LogCapture log;
    curve.MoveNode(9, 9, 5);
    EXPECT_TRUE(log.Contains("Bezier::MoveNode node at position 5 can't be found, leaving.", wxLOG_Error));
    EXPECT_EQ(curve.GetNodeCount(), 3);

    // Node 0 or 1 of a curve that lacks it: the curve is rebuilt as two default nodes first.
    Bezier empty(false);
    empty.MoveNodeTo({5, 6, 7}, 1);
    EXPECT_TRUE(log.Contains("Bezier::MoveNode node at position 1 can't be found, creating.", wxLOG_Error));
    EXPECT_EQ(NodePositions(empty), (std::vector<VECTOR3>{{0, 0, 0}, {5, 6, 0}}));
}

TEST(BezierTest, DraggingAControlPointMirrorsItThroughASmoothNode)
{
    for (bool smooth : {true, false}) {
        Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}},
                                 {Curve({0, 1, 0}, {1, 1, 0}), Curve({3, -1, 0}, {3.5f, 1, 1}),
                                  Curve({4.5f, -1, -1}, {5, 1, 0})});
        curve.SetAutoAdjust(true);
        curve.GetNode(2)->SetSmooth(smooth);
        curve.MoveHandle({BezierHandleControlPoint, 2, 0}, {5, -2, 0});
        EXPECT_FALSE(curve.GetAutoAdjust()); // the user's handles are kept from now on
        // Only x and y of the dragged point move.
        EXPECT_EQ(curve.GetSegment(2)->controlPoints[0], VECTOR3(5, -2, -1));
        const VECTOR3 across = curve.GetSegment(1)->controlPoints[1];
        // Through a smooth node: (4, 0, 0) - ((5, -2, -1) - (4, 0, 0)).
        EXPECT_EQ(across, smooth ? VECTOR3(3, 2, 1) : VECTOR3(3.5f, 1, 1));
        EXPECT_EQ(curve.GetSegment(2)->samples.front(), VECTOR3(4, 0, 0)); // recalculated
    }

    Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}}, {Line()});
    curve.MoveHandle({BezierHandleNode, 1}, {2, 3, 0});
    EXPECT_EQ(*curve.GetNodePosition(1), VECTOR3(2, 3, 0));
    EXPECT_EQ(curve.GetLength(), std::sqrt(13.0f));
    curve.MoveHandle({BezierHandleSegment, 0}, {9, 9, 0});
    EXPECT_EQ(*curve.GetNodePosition(1), VECTOR3(2, 3, 0));
}

TEST(BezierTest, ClickingHandlesFollowsTheModifierKeys)
{
    using qvt::platform::ScopedKeyState;
    // A click on a control point sets its node smooth, or clears it when Control alone is held.
    auto clickControlPoints = [](std::initializer_list<int> held, bool smooth) {
        Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}},
                                 {Curve({0, 1, 0}, {1, 1, 0}), Curve({3, -1, 0}, {4, 1, 0})});
        ScopedKeyState keys(held);
        curve.GetNode(1)->SetSmooth(!smooth);
        curve.SelectHandle({BezierHandleControlPoint, 0, 1}, {}); // control point 1 of segment 0: node 1
        EXPECT_EQ(curve.GetNode(1)->IsSmooth(), smooth);
        curve.GetNode(1)->SetSmooth(!smooth);
        curve.SelectHandle({BezierHandleControlPoint, 1, 0}, {}); // control point 0 of segment 1: node 1
        EXPECT_EQ(curve.GetNode(1)->IsSmooth(), smooth);
    };
    clickControlPoints({}, true);
    clickControlPoints({WXK_CONTROL}, false);
    clickControlPoints({WXK_CONTROL, WXK_SHIFT}, true);
    clickControlPoints({WXK_ALT}, true);

    // A click on a segment selects it; with Alt held it also inserts a node where the click fell.
    auto clickSegment = [](std::initializer_list<int> held, int nodes) {
        Bezier curve = MakeCurve({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {Line(), Line()});
        ScopedKeyState keys(held);
        curve.SelectHandle({BezierHandleSegment, 1}, {3, 0.1f, 0});
        EXPECT_EQ(curve.GetSelectedSegment(), 1);
        ASSERT_EQ(curve.GetNodeCount(), nodes);
        if (nodes == 4)
            EXPECT_VEC3_NEAR(*curve.GetNodePosition(2), 3, 0, 0, 1e-2);
    };
    clickSegment({}, 3);
    clickSegment({WXK_CONTROL}, 3);
    clickSegment({WXK_ALT}, 4);
}

TEST(BezierTest, SegmentTypesTurnLinesIntoGentleCurvesAndBack)
{
    Bezier curve = MakeCurve({{0, 0, 0}, {3, 0, 0}}, {Line()}, true);
    curve.SetSegmentTypeAfter(BezierPartCurve, 0);
    ASSERT_EQ(curve.GetSegmentType(0), BezierPartCurve);
    const std::vector<VECTOR3> handles = curve.GetSegment(0)->controlPoints;
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_VEC3_NEAR(handles[0], 0.7, 0.7, 0, 1e-4); // 0.99 turned by 45 degrees
    EXPECT_VEC3_NEAR(handles[1], 2.3, -0.7, 0, 1e-4);
    EXPECT_EQ(curve.GetSegment(0)->samples.size(), 150u);
    EXPECT_GT(curve.GetLength(), 3.0f);

    curve.SetSegmentTypeAfter(BezierPartCurve, 0);
    EXPECT_EQ(curve.GetSegment(0)->controlPoints, handles);
    curve.SetSegmentTypeAfter(5, 0);
    EXPECT_EQ(curve.GetSegmentType(0), BezierPartCurve);
    curve.SetSegmentTypeAfter(BezierPartLine, 0);
    EXPECT_TRUE(curve.GetSegment(0)->controlPoints.empty());
    EXPECT_TRUE(curve.GetSegment(0)->samples.empty());
    EXPECT_EQ(curve.GetLength(), 3.0f);

    // -1 acts on the selected segment; beside a curve through a smooth node the earlier handle is mirrored, and
    // automatic placement is not applied.
    Bezier chain = MakeCurve({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}, {Curve({1, 1, 0}, {2, 1, 0}), Line()}, true);
    chain.SetSelectedSegment(1);
    chain.SetSegmentTypeAfter(BezierPartCurve);
    ASSERT_EQ(chain.GetSegmentType(1), BezierPartCurve);
    const VECTOR3 first = chain.GetSegment(1)->controlPoints[0];
    EXPECT_VEC3_NEAR(first, 3.7, 0.7, 0, 1e-4);
    EXPECT_VEC3_NEAR(chain.GetSegment(0)->controlPoints[1], 2.3, -0.7, 0, 1e-4);
    EXPECT_VEC3_NEAR(chain.GetSegment(1)->controlPoints[1], 5.3, -0.7, 0, 1e-4);
}

TEST(BezierTest, MirrorReflectsNodesAndControlPoints)
{
    Bezier curve = MakeCurve({{3, 2, 0}, {5, 0, 0}, {6, 1, 0}}, {Line(), Curve({5, 2, 0}, {7, 3, 0})});
    curve.Mirror(0, VECTOR3(1, 0, 0));
    EXPECT_EQ(NodePositions(curve), (std::vector<VECTOR3>{{-1, 2, 0}, {-3, 0, 0}, {-4, 1, 0}}));
    EXPECT_EQ(curve.GetSegment(1)->controlPoints, (std::vector<VECTOR3>{{-3, 2, 0}, {-5, 3, 0}}));
    EXPECT_EQ(curve.GetSegment(1)->samples.back(), VECTOR3(-4, 1, 0)); // recalculated

    // Without a centre: the centre of the nodes' extents, here (2, 1).
    Bezier line = MakeCurve({{0, 0, 0}, {4, 2, 0}}, {Line()});
    line.Mirror(1);
    EXPECT_EQ(NodePositions(line), (std::vector<VECTOR3>{{0, 2, 0}, {4, 0, 0}}));
    line.Mirror(5);
    EXPECT_EQ(NodePositions(line), (std::vector<VECTOR3>{{0, 2, 0}, {4, 0, 0}}));
}
