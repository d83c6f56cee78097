#include "forms/FormGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qvt::formgeom;

TEST(FormCircleTest, PolygonStartsOnTheRadiusPointAndNeverRepeatsIt)
{
    const auto vertices = CircleVertices({0, 0}, {5, 0}, 45);
    ASSERT_EQ(vertices.size(), 45u);
    EXPECT_EQ(vertices[0], VECTOR2(5, 0));
    for (int i : {1, 11, 44}) {
        EXPECT_NEAR(vertices[i].x, 5.0 * std::cos(8.0 * i * M_PI / 180.0), 1e-4);
        EXPECT_NEAR(vertices[i].y, 5.0 * std::sin(8.0 * i * M_PI / 180.0), 1e-4);
    }
}

TEST(FormCircleTest, ClosedWalkRunsThroughTheClosingSegment)
{
    const auto vertices = CircleVertices({0, 0}, {5, 0}, 45);
    const float chord = static_cast<float>((vertices[1] - vertices[0]).GetLength());
    // Spacing 0.5625 over the perimeter 31.39: 55 dots fit, the last in the closing segment.
    const auto dots = WalkPolyline(vertices, 55, 0.5625f, true);
    ASSERT_EQ(dots.size(), 55u);
    EXPECT_NEAR(chord * 45.0f, 31.39f, 0.01f);
    EXPECT_LT(dots.back().y, 0.0f);
    EXPECT_GT(dots.back().x, vertices.back().x);
    // An interval longer than the perimeter: only the first dot.
    EXPECT_EQ(WalkPolyline(vertices, 2, 40.0f, true).size(), 1u);
    // Zero radius: the dots sit beside the centre.
    const auto flat = WalkPolyline(CircleVertices({2, 2}, {2, 2}, 8), 2, 0.5f, true);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[1], VECTOR2(1, 1));
}

TEST(FormCircleTest, RingDropRangeWrapsOverTheEnd)
{
    const std::vector<bool> tenFree(10, false);
    int start = -1, end = -1;
    RingDropRange(tenFree, 0, 3, true, start, end);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(InDropRange(start, end, 0));
    EXPECT_TRUE(InDropRange(start, end, 9));
    EXPECT_FALSE(InDropRange(start, end, 5));

    RingDropRange(tenFree, 9, 3, false, start, end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 0);

    // More performers than dots: the range closes the ring and stops.
    std::vector<bool> four(4, false);
    RingDropRange(four, 1, 9, false, start, end);
    EXPECT_EQ((end + 1) % 4, start);

    four[3] = true;
    RingDropRange(four, 1, 9, false, start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
}
