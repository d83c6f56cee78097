#include "forms/FormGeometry.h"

#include <gtest/gtest.h>

using namespace qvt::formgeom;

namespace {

struct ArcCase {
    VECTOR2 start, end, through;
    VECTOR2 centre;
    float angle;
};

} // namespace

TEST(FormArcTest, CentreAndSignedSweepFromThreePoints)
{
    const ArcCase cases[] = {
        {{-1, 0}, {1, 0}, {0, 1}, {0, 0}, -180.0f},  // through-point left of the chord: clockwise
        {{-1, 0}, {1, 0}, {0, -1}, {0, 0}, 180.0f},
        {{0, -2}, {2, 0}, {-2, 0}, {0, 0}, -270.0f}, // three quarters clockwise
        {{1, 0}, {5, 0}, {3, 0}, {1, 0}, 0.0f},      // all on one horizontal line: centre on the start point
    };
    for (const ArcCase& c : cases) {
        const VECTOR2 centre = ArcCircumcentre(c.start, c.end, c.through);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-5);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-5);
        if (c.angle != 0.0f)
            EXPECT_NEAR(ArcSweepAngle(centre, c.start, c.end, c.through), c.angle, 1e-3);
    }
    // Collinear on a slanted line: x = 0 on the bisector of start and end.
    const VECTOR2 slanted = ArcCircumcentre({1, 1}, {3, 3}, {2, 2});
    EXPECT_EQ(slanted.x, 0.0f);
    EXPECT_NEAR(slanted.y, 4.0f, 1e-5);
}

TEST(FormArcTest, VerticesRunFromStartToEnd)
{
    const auto vertices = ArcVertices({0, 0}, {-1, 0}, -180.0f, 45);
    ASSERT_EQ(vertices.size(), 45u);
    EXPECT_NEAR(vertices.front().x, -1.0f, 1e-5);
    EXPECT_NEAR(vertices.back().x, 1.0f, 1e-5);
    EXPECT_NEAR(vertices.back().y, 0.0f, 1e-5);
    EXPECT_NEAR(vertices[22].y, 1.0f, 1e-5); // clockwise from (-1, 0) passes over the top

    const auto one = ArcVertices({0, 0}, {-1, 0}, -180.0f, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, -1.0f, 1e-5);
    EXPECT_TRUE(ArcVertices({0, 0}, {-1, 0}, 90.0f, 0).empty());
    for (const VECTOR2& v : ArcVertices({3, 3}, {3, 3}, 90.0f, 5)) // zero radius
        EXPECT_EQ(v, VECTOR2(0, 0));
}

TEST(FormArcTest, OpenWalkPutsLateDotsOnTheLastVertexAndStopsBeyondIt)
{
    const std::vector<VECTOR2> polyline = {{0, 0}, {1, 0}, {2, 0}};
    const auto dots = WalkPolyline(polyline, 4, 0.75f, false);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_NEAR(dots[1].x, 0.75f, 1e-6);
    EXPECT_NEAR(dots[2].x, 1.5f, 1e-6);
    EXPECT_EQ(dots[3], VECTOR2(2, 0)); // 2.25 lies in the segment after the end
    // 3.0 is past that segment too: the walk stops there.
    EXPECT_EQ(WalkPolyline(polyline, 6, 0.75f, false).size(), 4u);
    EXPECT_TRUE(WalkPolyline({{1, 1}}, 3, 0.5f, false).empty());
}

TEST(FormArcTest, RowDropRangeTable)
{
    struct Case {
        std::vector<bool> occupied;
        int c, n;
        bool nearerPrevious;
        int start, end;
    };
    const std::vector<bool> tenFree(10, false);
    const Case cases[] = {
        {tenFree, 5, 4, true, 3, 6},                                 // end grows first, then the start
        {tenFree, 5, 4, false, 4, 7},
        {tenFree, 5, 1, true, 5, 5},                                 // one performer: the nearest dot alone
        {{false, false, false, false}, 0, 3, false, 0, 2},
        {{false, true, false, false}, 0, 3, false, 0, 1},            // an occupied dot ends the range
        {{false, false, false, false}, 3, 2, true, 2, 3},            // last dot: the walk runs backwards
        {{false, false, false}, 0, 9, false, 0, 2},                  // too few dots: the whole row
        {{true, false, false, false, true}, 2, 9, true, 1, 3},       // blocked on both sides
    };
    for (const Case& c : cases) {
        int start = -1, end = -1;
        RowDropRange(c.occupied, c.c, c.n, c.nearerPrevious, start, end);
        EXPECT_EQ(start, c.start) << "c=" << c.c << " n=" << c.n;
        EXPECT_EQ(end, c.end) << "c=" << c.c << " n=" << c.n;
    }
}
