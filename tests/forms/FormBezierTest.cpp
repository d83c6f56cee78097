#include "forms/FormGeometry.h"

#include "foundation/Bezier.h"

#include <gtest/gtest.h>

using namespace qvt::formgeom;

TEST(FormBezierTest, DotsByArcLengthPileOnTheLastNode)
{
    Bezier straight(std::vector<VECTOR3>{{0, 0, 0}, {3, 0, 0}});
    straight.Recalculate();
    const auto dots = BezierDots(straight, 6, 4.0f); // 0.75 field units apart
    ASSERT_EQ(dots.size(), 6u);
    const float expected[] = {0.0f, 0.75f, 1.5f, 2.25f, 3.0f, 3.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(dots[i].x, expected[i], 1e-4) << i;

    Bezier single(false);
    single.AddNode(VECTOR3(1, 1, 0));
    EXPECT_TRUE(BezierDots(single, 3, 3.0f).empty());
}
