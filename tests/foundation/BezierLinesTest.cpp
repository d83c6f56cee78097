// A curve as lines without GL: the samples thinned out keep both ends, and the lines of a curve run on from one to
// the next from its first node to its last.

#include "foundation/Bezier.h"
#include "foundation/BezierDraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(BezierLinesTest, ThinnedSamplesKeepTheirEnds)
{
    using Indices = std::vector<std::size_t>;
    const struct {
        std::size_t count;
        int step;
        Indices visited;
    } cases[] = {
        {0, 10, {}},
        {1, 10, {0}},
        {5, 1, {0, 1, 2, 3, 4}},
        {5, 0, {0, 1, 2, 3, 4}},  // no step is every sample
        {11, 5, {0, 5, 10}},      // the last falls on a step: once
        {12, 5, {0, 5, 10, 11}},  // else added
    };
    for (const auto& c : cases) {
        Indices visited;
        ForSampleIndices(c.count, c.step, [&](std::size_t i) { visited.push_back(i); });
        EXPECT_EQ(visited, c.visited) << c.count << " by " << c.step;
    }
}

TEST(BezierLinesTest, TheLinesOfACurveRunFromItsFirstNodeToItsLast)
{
    const VECTOR3 first(0.0f, 0.0f, 0.0f), last(6.0f, 4.0f, 0.0f);
    Bezier curve(std::vector<VECTOR3>{first, VECTOR3(2.0f, 3.0f, 0.0f), VECTOR3(4.0f, -1.0f, 0.0f), last});
    curve.SetAllSegmentTypes(BezierPartCurve);
    curve.Recalculate();
    for (int step : {1, 10, 1000}) {
        SCOPED_TRACE(step);
        std::vector<VECTOR3> lines;
        AppendBezierLines(curve, lines, step);
        ASSERT_GE(lines.size(), 2u);
        ASSERT_EQ(lines.size() % 2, 0u);
        EXPECT_EQ(lines.front(), first);
        EXPECT_EQ(lines.back(), last);
        for (std::size_t i = 2; i < lines.size(); i += 2)
            EXPECT_EQ(lines[i], lines[i - 1]) << "line " << i / 2 << " starts where the one before ended";
    }
    std::vector<VECTOR3> every, thinned;
    AppendBezierLines(curve, every);
    AppendBezierLines(curve, thinned, 10);
    EXPECT_LT(thinned.size() * 5, every.size());
}

}  // namespace
