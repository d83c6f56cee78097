// The rubber band of both field views catches what lies strictly inside it, whichever corner it was drawn from.

#include "views/Selection.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectionBandTest, CatchesWhatLiesStrictlyInside)
{
    struct Case {
        VECTOR2 from, to;
        VECTOR3 point;
        bool caught;
    };
    const Case cases[] = {
        {{0, 0}, {4, 2}, {1, 1, 0}, true},
        {{4, 2}, {0, 0}, {1, 1, 0}, true},      // drawn from the other corner
        {{0, 2}, {4, 0}, {3.9f, 0.1f, 0}, true},
        {{0, 0}, {4, 2}, {1, 1, 5}, true},      // height does not count
        {{0, 0}, {4, 2}, {0, 1, 0}, false},     // on the left edge
        {{0, 0}, {4, 2}, {2, 2, 0}, false},     // on the top edge
        {{0, 0}, {4, 2}, {5, 1, 0}, false},
        {{0, 0}, {4, 2}, {1, -1, 0}, false},
        {{1, 1}, {1, 1}, {1, 1, 0}, false},     // a band of no size
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideBand(c.from, c.to, c.point), c.caught)
            << "(" << c.from.x << ", " << c.from.y << ")-(" << c.to.x << ", " << c.to.y << ") at (" << c.point.x
            << ", " << c.point.y << ")";
}

} // namespace
