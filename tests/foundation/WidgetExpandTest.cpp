// The scale box: corner moves that carry points, inverted boxes, scale text and overlap.

#include "foundation/WidgetExpand.h"

#include <gtest/gtest.h>

TEST(WidgetExpandTest, MovingCornersCarriesThePoints)
{
    struct Case {
        const char* what;
        int id;
        VECTOR3 to;
        bool useSaved;
        VECTOR2 max, min;
        VECTOR3 point;
    };
    // The box starts as (-1, -1) to (1, 1) with the point in its middle, and the point keeps its
    // relative place. With 905 the max corner goes to (3, 3), and the middle of -1 to 3 is 1. With
    // 907 the min corner passes the max corner, and the middle of 3 and 1 is 2. With 906 y runs
    // from -2 to 1, so its middle is -0.5.
    const Case cases[] = {
        {"905 scales", 905, {3, 3, 0}, true, {3, 3}, {-1, -1}, {1, 1, 7}},
        {"907 across the max corner mirrors", 907, {3, 3, 0}, true, {1, 1}, {3, 3}, {2, 2, 7}},
        {"906 moves max x and min y", 906, {3, -2, 0}, false, {3, 1}, {-1, -2}, {1, -0.5f, 7}},
        {"unknown id still maps from the saved box", 901, {3, 3, 0}, true, {1, 1}, {-1, -1}, {0, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetExpand box;
        // The saved corners are the box the points are mapped from, so they must be taken before
        // the handle moves.
        box.SaveCorners();
        VECTOR3 point(0, 0, 7);
        std::vector<VECTOR3*> points{&point};
        box.MoveHandle(c.to, c.id, &points, c.useSaved);
        EXPECT_EQ(box.GetMaxCorner(), c.max);
        EXPECT_EQ(box.GetMinCorner(), c.min);
        EXPECT_NEAR(point.x, c.point.x, 1e-6);
        EXPECT_NEAR(point.y, c.point.y, 1e-6);
        EXPECT_EQ(point.z, 7.0f);
    }

    // A saved box of no width puts every point on the current max x.
    WidgetExpand flat;
    flat.SetMaxCorner(0, 1);
    flat.SetMinCorner(0, -1);
    flat.SaveCorners();
    VECTOR3 point(5, 0, 0);
    std::vector<VECTOR3*> points{&point};
    // Max x goes from 0 to 2. With no saved width to divide by, the point's x of 5 becomes 2 and
    // not an infinity or NaN.
    flat.MoveHandle({2, 1, 0}, 905, &points, true);
    EXPECT_EQ(point.x, 2.0f);
}

TEST(WidgetExpandTest, ScaleTextIntersectionAndCopy)
{
    WidgetExpand box;
    box.SaveCorners();
    EXPECT_EQ(box.GetScaleText(), "x: 100.00%  y: 100.00%");
    // The percentage is the current size over the saved one: y now spans 1 of the saved 2.
    box.SetMinCorner(-1, 0);
    EXPECT_EQ(box.GetScaleText(), "x: 100.00%  y:  50.00%");
    WidgetExpand flat;
    flat.SetMaxCorner(0, 1);
    flat.SetMinCorner(0, -1);
    flat.SaveCorners();
    // A saved width of zero reports 0 instead of dividing by it.
    EXPECT_EQ(flat.GetScaleText(), "x:   0.00%  y: 100.00%");

    WidgetExpand inverted;
    inverted.SetMaxCorner(-1, -1);
    inverted.SetMinCorner(-3, 1); // x normal, y inverted
    WidgetExpand other;
    // Boxes that only touch count as overlapping. The call also puts the corners of the inverted
    // box in order, which the next two checks rely on.
    EXPECT_TRUE(inverted.Intersects(other)); // shares the edge x = -1
    EXPECT_EQ(inverted.GetMaxCorner(), VECTOR2(-1, 1));
    EXPECT_EQ(inverted.GetMinCorner(), VECTOR2(-3, -1));
    // The other box now spans 1.5 to 3.5 in x, clear of the edge at -1.
    other.Translate({2.5f, 0, 0});
    EXPECT_FALSE(inverted.Intersects(other));

    WidgetExpand copy;
    copy = inverted;
    EXPECT_EQ(copy.GetMinCorner(), VECTOR2(-3, -1));
}
