#include "forms/FormGeometry.h"

#include <gtest/gtest.h>

using namespace qvt::formgeom;

TEST(FormCloneTest, CopiesShiftAndTurnAboutThePivot)
{
    const std::vector<VECTOR3> source = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const VECTOR2 step(1.5f, 0.0f); // 8 minor divisions of 1.875 feet
    auto nodes = CloneNodes(source, 4, step, VECTOR2(0, 0), 0.0f);
    ASSERT_EQ(nodes.size(), 12u);
    EXPECT_EQ(nodes[2], source[2]);
    EXPECT_NEAR(nodes[11].x, 1.0f + 4.5f, 1e-5);

    nodes = CloneNodes(source, 2, step, VECTOR2(0, 0), 90.0f);
    EXPECT_NEAR(nodes[4].x, 0.0f, 1e-5); // (2.5, 0) turned a quarter about the origin
    EXPECT_NEAR(nodes[4].y, 2.5f, 1e-5);

    EXPECT_TRUE(CloneNodes(source, 0, step, VECTOR2(), 0.0f).empty());
    nodes = CloneNodes(source, 1, step, VECTOR2(3, 3), 45.0f);
    EXPECT_EQ(nodes, source); // copy 0 is never moved or turned
}
