/*
 * Feeds points one at a time to PointExtents and checks the extreme points, the centre and the z
 * range it reports. The extremes are whole points that were added, while the centre is the middle
 * between them on each axis. Whether z counts is chosen at construction and can be switched later,
 * which decides if the centre's height follows the points. The expected values are halves and
 * small whole numbers, which floats hold exactly, so plain equality is enough.
 */
#include "foundation/PointExtents.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PointExtentsTest, TiesKeepTheEarlierPointExceptTheLowestPrefersSmallerX)
{
    struct Case {
        const char* name;
        std::vector<VECTOR3> points;
        VECTOR3 leftmost, rightmost, highest, lowest, centre;
    };
    // In the last case the leftmost point keeps its own y and z, (-2, 1, 8), while the centre is
    // ((-2 + 6) / 2, (4 - 3) / 2) = (2, 0.5), with z 0 because height is not tracked.
    const Case cases[] = {
        {"one point", {{1, 2, 3}}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 0}},
        {"equal x keeps the first", {{0, 0, 0}, {0, 5, 0}, {0, -5, 0}},
         {0, 0, 0}, {0, 0, 0}, {0, 5, 0}, {0, -5, 0}, {0, 0, 0}},
        {"equal y: smaller x is lower", {{3, 1, 0}, {2, 1, 0}, {1, 1, 0}},
         {1, 1, 0}, {3, 1, 0}, {3, 1, 0}, {1, 1, 0}, {2, 1, 0}},
        {"inner point changes nothing", {{1, 0, 0}, {9, 0, 0}, {5, 0, 0}},
         {1, 0, 0}, {9, 0, 0}, {1, 0, 0}, {1, 0, 0}, {5, 0, 0}},
        {"whole points win, not per-axis bounds", {{0, 4, 7}, {-2, 1, 8}, {6, -3, 9}},
         {-2, 1, 8}, {6, -3, 9}, {0, 4, 7}, {6, -3, 9}, {2, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        PointExtents extents(false);
        for (const VECTOR3& p : c.points)
            extents.AddPoint(p);
        EXPECT_EQ(extents.GetLeftmost(), c.leftmost) << c.name;
        EXPECT_EQ(extents.GetRightmost(), c.rightmost) << c.name;
        EXPECT_EQ(extents.GetHighest(), c.highest) << c.name;
        EXPECT_EQ(extents.GetLowest(), c.lowest) << c.name;
        EXPECT_EQ(extents.GetCenter(), c.centre) << c.name;
        // Without z tracking the z range stays 0 whatever was added.
        EXPECT_EQ(extents.GetMinZ(), 0.0f) << c.name;
        EXPECT_EQ(extents.GetMaxZ(), 0.0f) << c.name;
    }
}

TEST(PointExtentsTest, TrackingZGivesTheRangeAndTheCentreHeight)
{
    PointExtents extents(true);
    extents.AddPoint({1, 2, 3});
    EXPECT_EQ(extents.GetCenter(), VECTOR3(1, 2, 3));
    // The first point sets both ends of the range: the minimum is 3, not the 0 of empty extents.
    EXPECT_EQ(extents.GetMinZ(), 3.0f);
    EXPECT_EQ(extents.GetMaxZ(), 3.0f);
    extents.AddPoint({5, -2, -1});
    extents.AddPoint({2, 0, 9});
    EXPECT_EQ(extents.GetMinZ(), -1.0f);
    EXPECT_EQ(extents.GetMaxZ(), 9.0f);
    // Middle of each range, not the mean of the three points: x (1 + 5) / 2 = 3, y (2 - 2) / 2 =
    // 0, z (-1 + 9) / 2 = 4.
    EXPECT_EQ(extents.GetCenter(), VECTOR3(3, 0, 4));
    EXPECT_EQ(extents.GetWidth(), 4.0f);
    EXPECT_EQ(extents.GetHeight(), 4.0f);
    EXPECT_EQ(extents.GetDepth(), 10.0f);
}

TEST(PointExtentsTest, ResetForgetsThePointsButNotTheCentre)
{
    PointExtents extents(true);
    extents.AddPoint({4, 6, 2});
    extents.Reset();
    EXPECT_TRUE(extents.IsEmpty());
    // The centre outlives the points, so a caller has to ask IsEmpty to learn whether it still
    // describes any.
    EXPECT_EQ(extents.GetCenter(), VECTOR3(4, 6, 2));
    EXPECT_EQ(extents.GetLeftmost(), VECTOR3());
    EXPECT_EQ(extents.GetMaxZ(), 0.0f);

    // After a reset the next point starts the extents afresh, even below the old ones.
    extents.AddPoint({-1, -1, -1});
    EXPECT_EQ(extents.GetRightmost(), VECTOR3(-1, -1, -1));
    // The 0 reported while empty must not take part in the comparison, or the maximum would stay 0
    // here.
    EXPECT_EQ(extents.GetMaxZ(), -1.0f);

    // A centre height kept from tracking survives when tracking is switched off.
    PointExtents flat(true);
    flat.AddPoint({0, 0, 8});
    flat.SetTrackZ(false);
    flat.AddPoint({2, 2, 0});
    // x and y move to the middle of 0 and 2, but z stays 8; had the second point's height counted,
    // it would be (8 + 0) / 2 = 4.
    EXPECT_EQ(flat.GetCenter(), VECTOR3(1, 1, 8));
}
