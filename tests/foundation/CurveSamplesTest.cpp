// A curve segment's samples are worked out when asked and its arc lengths kept only at every twelfth sample: what
// they answer must be, to the bit, what the list of 150 samples and the table of their 150 arc lengths answered.

#include "foundation/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The samples as the recalculation listed them before, and the arc lengths as the walk from sample 0 summed them.
std::vector<VECTOR3> ListedSamples(const VECTOR3& a, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& b)
{
    std::vector<VECTOR3> points(150);
    for (int j = 0; j < 150; ++j) {
        const float t = static_cast<float>(j) / 149.0f;
        const float u = 1.0f - t;
        const float b0 = u * u * u;
        const float b1 = 3.0f * t * u * u;
        const float b2 = 3.0f * t * t * u;
        const float b3 = t * t * t;
        for (int c = 0; c < 3; ++c)
            points[j][c] = b0 * a[c] + b1 * c0[c] + b2 * c1[c] + b3 * b[c];
    }
    return points;
}

std::vector<float> WalkedArc(const std::vector<VECTOR3>& points)
{
    std::vector<float> arc(points.size());
    float sum = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        sum += static_cast<float>((points[i] - points[i - 1]).GetLength());
        arc[i] = sum;
    }
    return arc;
}

struct CubicCase {
    const char* name;
    VECTOR3 a, c0, c1, b;
};

const CubicCase kCubics[] = {
    {"bend", {0, 0, 0}, {1, 3, 0}, {3, 4, 0}, {4, 3, 0}},
    {"first samples coincide", {0, 0, 0}, {0, 0, 0}, {5, 6, 0}, {0, 6, 0}},
    {"doubles back, rising", {5, 2, 1}, {9, 3, 1}, {-2, 5, 1}, {5, 7, 1}},
    {"far from the origin", {-812.5f, 331.25f, 0}, {-790.1f, 360.7f, 0}, {-770.3f, 300.2f, 0}, {-751.9f, 333.3f, 0}},
};

TEST(CurveSamplesTest, SamplesAndArcLengthsAreThoseOfTheListAndTheWalk)
{
    for (const CubicCase& c : kCubics) {
        SCOPED_TRACE(c.name);
        CurveSamples samples;
        samples.SetCubic(c.a, c.c0, c.c1, c.b);
        const std::vector<VECTOR3> listed = ListedSamples(c.a, c.c0, c.c1, c.b);
        const std::vector<float> arc = WalkedArc(listed);
        ASSERT_EQ(samples.size(), 150u);
        for (int i = 0; i < 150; ++i) {
            EXPECT_EQ(samples.Sample(static_cast<size_t>(i)), listed[i]) << i;
            EXPECT_EQ(samples[static_cast<size_t>(i)], listed[i]) << i;
            EXPECT_EQ(samples.ArcLengthTo(i), arc[i]) << i;
        }
    }
}

// The first sample from 1 on whose arc length over the length reaches the fraction, by a plain scan of the walk.
int ScanFirstReaching(const std::vector<float>& arc, float length, float fraction)
{
    for (size_t i = 1; i < arc.size(); ++i)
        if (arc[i] / length >= fraction)
            return static_cast<int>(i);
    return -1;
}

TEST(CurveSamplesTest, TheSearchFindsWhatAScanOfAllArcLengthsFinds)
{
    for (const CubicCase& c : kCubics) {
        SCOPED_TRACE(c.name);
        CurveSamples samples;
        samples.SetCubic(c.a, c.c0, c.c1, c.b);
        const std::vector<float> arc = WalkedArc(ListedSamples(c.a, c.c0, c.c1, c.b));
        const float length = arc.back();
        // Every sample's own fraction, the values just above and below it, and the fractions beyond either end.
        std::vector<float> fractions = {-1.0f, 0.0f, 1.0f, 1.0f + 1e-6f, 2.0f, std::numeric_limits<float>::quiet_NaN()};
        for (float cum : arc) {
            const float f = cum / length;
            fractions.insert(fractions.end(), {f, std::nextafter(f, 0.0f), std::nextafter(f, 2.0f)});
        }
        for (float fraction : fractions) {
            SCOPED_TRACE(fraction);
            float found = -1.0f;
            float before = -1.0f;
            const int i = samples.FindFirstReaching(fraction, length, found, before);
            ASSERT_EQ(i, ScanFirstReaching(arc, length, fraction));
            if (i > 0) {
                EXPECT_EQ(found, arc[static_cast<size_t>(i)]);
                EXPECT_EQ(before, arc[static_cast<size_t>(i) - 1]);
            }
        }
    }
}

TEST(CurveSamplesTest, ACubicWithCoincidingEndsIsOnePointRepeatedAndCopiesKeepTheCurve)
{
    CurveSamples point;
    point.SetConstant({2, 2, 0});
    ASSERT_EQ(point.size(), 150u);
    for (const VECTOR3& sample : point)
        EXPECT_EQ(sample, VECTOR3(2, 2, 0));
    EXPECT_EQ(point.ArcLengthTo(149), 0.0f);

    CurveSamples bend;
    bend.SetCubic({0, 0, 0}, {1, 3, 0}, {3, 4, 0}, {4, 3, 0});
    CurveSamples copy(bend);
    EXPECT_EQ(copy, bend);
    EXPECT_NE(copy, point);
    copy = point;
    EXPECT_EQ(copy, point);
    // The list form made before the assignment is not the list of the new curve.
    EXPECT_EQ(copy.front(), VECTOR3(2, 2, 0));
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(copy.List().empty());
    float arc = 0.0f;
    float previous = 0.0f;
    EXPECT_EQ(copy.FindFirstReaching(0.5f, 1.0f, arc, previous), -1);
}

TEST(CurveSamplesTest, RecalculatingACurveGivesTheSamplesOfItsNewShape)
{
    Bezier curve({{0, 0, 0}, {4, 3, 0}, {8, 0, 0}});
    curve.SetAllSegmentTypes(BezierPartCurve);
    curve.Recalculate();
    const BezierSegment& first = *curve.GetSegment(0);
    ASSERT_EQ(first.samples.size(), 150u);
    const std::vector<VECTOR3> before = first.samples;
    curve.MoveNodeTo({4, 5, 0}, 1);
    EXPECT_NE(std::vector<VECTOR3>(first.samples), before);
    EXPECT_EQ(first.samples.back(), VECTOR3(4, 5, 0));
    EXPECT_EQ(first.length, first.samples.ArcLengthTo(149));
    // A straightened segment has no samples.
    curve.SetSegmentTypeAfter(BezierPartLine, 0);
    EXPECT_TRUE(curve.GetSegment(0)->samples.empty());
}

} // namespace
