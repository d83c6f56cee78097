// What each form shows of itself without GL (the drill page draws it so): its outlines and the names and places
// of its handles, which the field views draw from the same list.

#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order in which the form lists its handles, so the comparisons below check that order
// as well as the names.
std::vector<unsigned int> Names(const Form& form)
{
    std::vector<unsigned int> names;
    for (const FormHandle& handle : form.GetHandles())
        names.push_back(handle.name);
    return names;
}

TEST(FormShapeTest, LineAndCircleShowTheirEndsAsHandlesAndTheirOutlinesOnceComplete)
{
    FormLine line;
    line.SetPoint(VECTOR2(1, 2), 0);
    line.SetPoint(VECTOR2(1, 2), 1);
    // Both points lie at (1, 2) and the line is not complete, so there is no outline and handle 0
    // stands alone. Handle 1 is expected once point 1 has moved to (5, 2) and the line is
    // completed.
    EXPECT_TRUE(line.GetOutlines().empty());
    EXPECT_EQ(Names(line), (std::vector<unsigned int>{0}));
    line.SetPoint(VECTOR2(5, 2), 1);
    line.SetComplete(true);
    ASSERT_EQ(line.GetOutlines().size(), 1u);
    EXPECT_EQ(line.GetOutlines()[0].points, (std::vector<VECTOR2>{VECTOR2(1, 2), VECTOR2(5, 2)}));
    EXPECT_EQ(Names(line), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(line.GetHandles()[1].at, VECTOR2(5, 2));

    FormCircle circle;
    circle.SetPoint(VECTOR2(0, 0), 0);
    circle.SetPoint(VECTOR2(3, 0), 1);
    EXPECT_EQ(Names(circle), (std::vector<unsigned int>{0}));
    circle.SetComplete(true);
    const std::vector<FormOutline> outlines = circle.GetOutlines();
    // Asserted rather than expected, because the lines below index both outlines.
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_TRUE(outlines[0].closed);
    EXPECT_EQ(outlines[0].points, circle.GetVertices());
    // The second outline is the stroke from the centre, point 0, to point 1, which sets the
    // radius.
    EXPECT_EQ(outlines[1].points, (std::vector<VECTOR2>{VECTOR2(0, 0), VECTOR2(3, 0)}));
    EXPECT_EQ(Names(circle), (std::vector<unsigned int>{0, 1}));
}

TEST(FormShapeTest, BlockOutlineRunsThroughItsNodesAndEachNodeIsAHandle)
{
    FormBlock block;
    // The fifth node repeats the first to close the block. It is not merged with it: the outline
    // has five points, and the closing node has handle 4 as its own.
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(0, 4, 0), VECTOR3(6, 4, 0), VECTOR3(6, 0, 0), VECTOR3(0, 0, 0)})
        block.AddNode(p);
    const std::vector<FormOutline> outlines = block.GetOutlines();
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].points,
              (std::vector<VECTOR2>{VECTOR2(0, 0), VECTOR2(0, 4), VECTOR2(6, 4), VECTOR2(6, 0), VECTOR2(0, 0)}));
    EXPECT_EQ(Names(block), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
}

}  // namespace
