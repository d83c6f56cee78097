// Points, headings and segment parameters at percents of the arc length, pinned to the values the 150-sample
// walk gave before the curves kept a table of arc lengths: the table must find exactly what the walk found.

#include "foundation/Bezier.h"
#include "foundation/BezierTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using qvt::test::Curve;
using qvt::test::Line;
using qvt::test::MakeCurve;

namespace {

// 0: curve, line, curve through four nodes; 1: one curve whose first control point lies on its start node, so
// that its first samples coincide; 2: a curve segment between two coinciding nodes, a rising line and an S
// curve that doubles back.
std::vector<Bezier> PinnedCurves()
{
    std::vector<Bezier> curves;
    // Four nodes take three segment entries, in order; a curve entry gives its two control points
    // and a line entry needs none.
    curves.push_back(MakeCurve({{0, 0, 0}, {4, 3, 0}, {8, -1, 0}, {12, 2, 0}},
                               {Curve({1, 3, 0}, {3, 4, 0}), Line(), Curve({9, -3, 0}, {11, 0, 0})}));
    // The curve leaves its start node slowly, so arc length and parameter differ most there: the
    // rows below put 0.004 of the length at parameter 0.037, about nine times as far.
    curves.push_back(MakeCurve({{0, 0, 0}, {0, 6, 0}}, {Curve({0, 0, 0}, {5, 6, 0})}));
    // The first segment takes up no share of the percents: percent 0 answers segment 0, but 1e-07
    // already lies on the line, segment 1.
    curves.push_back(MakeCurve({{2, 2, 0}, {2, 2, 0}, {5, 2, 1}, {5, 7, 1}},
                               {Curve({3, 3, 0}, {1, 1, 0}), Line(), Curve({9, 3, 1}, {-2, 5, 1})}));
    return curves;
}

// One pinned set of answers for a curve. The percent is a fraction of the whole curve's length, so
// 0.5 means halfway along, not 50.
struct CurveRow {
    int curve;
    float percent;
    VECTOR3 point;   // GetPointAt
    // In degrees, with 90 along +x and 45 along +x and -y, as on curve 0's line from (4, 3) to (8,
    // -1).
    float angle;     // GetAngleAtPercent
    // The parameter within the segment, not a share of its length. On a line it places the point
    // directly: curve 0 at 0.5 has 0.5235, so x is 4 + 4 * 0.5235 = 6.094.
    float local;     // GetSegmentAtPercent
    int segment;
};

// The rows fix the edges as well. A percent below 0 answers like 0, and 1.5 also answers with the
// start of the curve, not its end. At 1 the point is the end node, while the parameter stays at
// 0.99333334, which is 149/150, the index of the last sample over the sample count.
const CurveRow kCurveRows[] = {
        {0, -0.100000001f, {0.0f, 0.0f, 0.0f}, 161.37265f, 0.0f, 0},
        {0, 0.0f, {0.0f, 0.0f, 0.0f}, 161.37265f, 0.0f, 0},
        {0, 1.00000001e-07f, {3.45756888e-07f, 1.02577599e-06f, 0.0f}, 161.37265f, 1.85102181e-07f, 0},
        {0, 0.00400000019f, {0.0216832291f, 0.0642371103f, 0.0f}, 161.179993f, 0.00740906689f, 0},
        {0, 0.0500000007f, {0.315223366f, 0.811582029f, 0.0f}, 155.965759f, 0.0968805999f, 0},
        {0, 0.123400003f, {0.949454963f, 1.93689907f, 0.0f}, 145.123779f, 0.259992063f, 0},
        {0, 0.25f, {2.66931677f, 3.31526661f, 0.0f}, 106.168869f, 0.644617617f, 0},
        {0, 0.333299994f, {4.01723003f, 2.98276997f, 0.0f}, 45.0f, 0.00430753035f, 1},
        {0, 0.5f, {6.09405422f, 0.905945778f, 0.0f}, 45.0f, 0.523513556f, 1},
        {0, 0.610000014f, {7.46448421f, -0.464484215f, 0.0f}, 45.0f, 0.866121054f, 1},
        {0, 0.75f, {9.38805866f, -1.48876977f, 0.0f}, 119.759895f, 0.360374749f, 2},
        {0, 0.875f, {10.8868208f, 0.0961390585f, 0.0f}, 145.348175f, 0.696623504f, 2},
        {0, 0.99000001f, {11.9200239f, 1.8421241f, 0.0f}, 152.821671f, 0.967630088f, 2},
        {0, 0.999899983f, {11.9972963f, 1.99461043f, 0.0f}, 153.281143f, 0.993073404f, 2},
        {0, 1.0f, {12.0f, 2.0f, 0.0f}, 153.358383f, 0.99333334f, 2},
        {0, 1.5f, {0.0f, 0.0f, 0.0f}, 161.37265f, 0.0f, 0},
        {1, -0.100000001f, {0.0f, 0.0f, 0.0f}, 140.257812f, 0.0f, 0},
        {1, 0.0f, {0.0f, 0.0f, 0.0f}, 140.257812f, 0.0f, 0},
        {1, 1.00000001e-07f, {2.68092281e-05f, 3.22435299e-05f, 0.0f}, 140.257812f, 5.16059072e-06f, 0},
        {1, 0.00400000019f, {0.0374285839f, 0.0456372723f, 0.0f}, 140.69397f, 0.0374374688f, 0},
        {1, 0.0500000007f, {0.260909736f, 0.330403864f, 0.0f}, 142.451538f, 0.138779238f, 0},
        {1, 0.123400003f, {0.605831146f, 0.79892832f, 0.0f}, 144.621475f, 0.227307975f, 0},
        {1, 0.25f, {1.1707685f, 1.65195453f, 0.0f}, 148.348053f, 0.343513668f, 0},
        {1, 0.333299994f, {1.50649762f, 2.23359203f, 0.0f}, 151.433304f, 0.412276685f, 0},
        {1, 0.5f, {2.05130243f, 3.47822666f, 0.0f}, 162.082672f, 0.55011791f, 0},
        {1, 0.610000014f, {2.22035956f, 4.35726976f, 0.0f}, 176.794296f, 0.651536345f, 0},
        {1, 0.75f, {1.88612187f, 5.41469002f, 0.0f}, 221.701324f, 0.801356375f, 0},
        {1, 0.875f, {1.01115119f, 5.89196396f, 0.0f}, 255.705292f, 0.914618552f, 0},
        {1, 0.99000001f, {0.0894688591f, 5.9992733f, 0.0f}, 269.060455f, 0.987879634f, 0},
        {1, 0.999899983f, {0.0455986224f, 5.9996295f, 0.0f}, 269.060455f, 0.993278801f, 0},
        {1, 1.0f, {0.0f, 6.0f, 0.0f}, 269.534607f, 0.99333334f, 0},
        {1, 1.5f, {0.0f, 0.0f, 0.0f}, 140.257812f, 0.0f, 0},
        {2, -0.100000001f, {2.0f, 2.0f, 0.0f}, 0.0f, 0.0f, 0},
        {2, 0.0f, {2.0f, 2.0f, 0.0f}, 0.0f, 0.0f, 0},
        {2, 1.00000001e-07f, {2.00000119f, 2.0f, 3.73289652e-07f}, 90.0f, 3.73289652e-07f, 1},
        {2, 0.00400000019f, {2.0447948f, 2.0f, 0.0149315866f}, 90.0f, 0.0149315866f, 1},
        {2, 0.0500000007f, {2.55993462f, 2.0f, 0.186644822f}, 90.0f, 0.186644822f, 1},
        {2, 0.123400003f, {3.38191843f, 2.0f, 0.460639447f}, 90.0f, 0.460639447f, 1},
        {2, 0.25f, {4.79967213f, 2.0f, 0.933224142f}, 90.0f, 0.933224142f, 1},
        {2, 0.333299994f, {5.72612333f, 2.28376746f, 1.0f}, 122.699783f, 0.0847948268f, 2},
        {2, 0.5f, {4.73166943f, 3.60411906f, 1.0f}, 238.843109f, 0.395103604f, 2},
        {2, 0.610000014f, {3.62661076f, 4.28779268f, 1.0f}, 235.908371f, 0.5272609f, 2},
        {2, 0.75f, {2.60981226f, 5.52796888f, 1.0f}, 181.016251f, 0.74481225f, 2},
        {2, 0.875f, {3.59085131f, 6.49322367f, 1.0f}, 115.858047f, 0.911008835f, 2},
        {2, 0.99000001f, {4.87153387f, 6.96265364f, 1.0f}, 106.479912f, 0.987877846f, 2},
        {2, 0.999899983f, {4.9163537f, 6.97568321f, 1.0f}, 106.479912f, 0.993278801f, 2},
        {2, 1.0f, {5.0f, 7.0f, 1.0f}, 106.209686f, 0.99333334f, 2},
        {2, 1.5f, {2.0f, 2.0f, 0.0f}, 0.0f, 0.0f, 0},
};

// The fraction is of this segment's own length: 0.3 lies at parameter 0.385. It is not clamped
// below 0, where the point runs far out past the start, while 1.5 gives the end node and returns
// 1.5 as the parameter.
struct SegmentRow {
    float fraction;
    VECTOR3 point;
    float param;
};

// BezierSegment::GetPointAt on curve 1's segment, with its parameter; outside 0..1 as well.
const SegmentRow kSegmentRows[] = {
        {-0.5f, {-134.046127f, -161.217651f, 0.0f}, -25.8029518f},
        {0.0f, {0.0f, 0.0f, 0.0f}, 0.0f},
        {0.00100000005f, {0.0290288944f, 0.0351251587f, 0.0f}, 0.0184273496f},
        {0.300000012f, {1.37591016f, 1.99827063f, 0.0f}, 0.385085285f},
        {0.769999981f, {1.76969945f, 5.52747345f, 0.0f}, 0.822250962f},
        {1.0f, {0.0451555029f, 5.99963331f, 0.0f}, 0.99333334f},
        {1.5f, {0.0f, 6.0f, 0.0f}, 1.5f},
};

void ExpectPoint(const VECTOR3& actual, const VECTOR3& expected)
{
    // EXPECT_FLOAT_EQ allows four units in the last place, and the nine-digit literals each name
    // one float, so only rounding noise passes. Around an expected 0 that leaves practically no
    // room.
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(actual[c], expected[c]) << "component " << c;
}

} // namespace

TEST(BezierArcLengthTest, PercentsGiveWhatTheSampleWalkGave)
{
    const std::vector<Bezier> curves = PinnedCurves();
    for (const CurveRow& row : kCurveRows) {
        SCOPED_TRACE(testing::Message() << "curve " << row.curve << " at " << row.percent);
        const Bezier& curve = curves[static_cast<size_t>(row.curve)];
        ExpectPoint(curve.GetPointAt(row.percent), row.point);
        EXPECT_FLOAT_EQ(curve.GetAngleAtPercent(row.percent), row.angle);
        // No row expects -1, so a call that fails to set the segment shows up.
        int segment = -1;
        EXPECT_FLOAT_EQ(curve.GetSegmentAtPercent(row.percent, segment), row.local);
        EXPECT_EQ(segment, row.segment);
    }
}

TEST(BezierArcLengthTest, SegmentPointsAndParametersGiveWhatTheSampleWalkGave)
{
    const std::vector<Bezier> curves = PinnedCurves();
    const BezierSegment& segment = *curves[1].GetSegment(0);
    for (const SegmentRow& row : kSegmentRows) {
        SCOPED_TRACE(row.fraction);
        // No row expects -1 here either, so a parameter left unset fails the check.
        float param = -1.0f;
        ExpectPoint(segment.GetPointAt(row.fraction, &param), row.point);
        EXPECT_FLOAT_EQ(param, row.param);
    }
    // A fraction that is not a number walks off the end: the last sample, the parameter as given.
    float param = 0.0f;
    // Every comparison with NaN is false, so no sample ever reaches the fraction. The parameter
    // needs isnan because NaN does not equal itself.
    ExpectPoint(segment.GetPointAt(std::numeric_limits<float>::quiet_NaN(), &param), *segment.GetSample(149));
    EXPECT_TRUE(std::isnan(param));
}

TEST(BezierArcLengthTest, CopiesAndSamplesSetByHandAnswerAsTheirSource)
{
    const std::vector<Bezier> curves = PinnedCurves();
    const Bezier copy = curves[0];
    // Samples given without their arc lengths are measured when asked.
    BezierSegment byHand(BezierPartCurve);
    byHand.samples = curves[0].GetSegment(2)->samples;
    // The length is a field apart from the samples and has to be copied too, since fractions are
    // measured against it.
    byHand.length = curves[0].GetSegment(2)->length;
    // 1/64 is exact in binary, so the sum gathers no rounding error and the loop visits 65 values,
    // the last exactly 1.
    for (float percent = 0.0f; percent <= 1.0f; percent += 1.0f / 64.0f) {
        ExpectPoint(copy.GetPointAt(percent), curves[0].GetPointAt(percent));
        ExpectPoint(byHand.GetPointAt(percent), curves[0].GetSegment(2)->GetPointAt(percent));
    }
}

// The search of the marks finds the very sample a walk of every sample from the start finds, with its arc lengths
// and points to the bit: at each sample's own fraction of the length and at the floats on either side of it, where
// a search that stops one sample early or late shows.
TEST(BezierArcLengthTest, TheSearchFindsWhatAWalkOfEverySampleFinds)
{
    const std::vector<Bezier> curves = PinnedCurves();
    // These are the curved segments between distinct nodes; the two lines and the segment between
    // coinciding nodes are left out.
    for (const BezierSegment* segment :
         {curves[0].GetSegment(0), curves[0].GetSegment(2), curves[1].GetSegment(0), curves[2].GetSegment(2)}) {
        const CurveSamples& samples = segment->samples;
        const float length = segment->length;
        // The length divides every arc length below, so zero would make the fractions meaningless.
        ASSERT_GT(length, 0.0f);
        // The walk: arc lengths summed sample by sample, and the first that reaches the fraction.
        std::vector<float> arcs(CurveSamples::kCount, 0.0f);
        // Each step is rounded to float before it is added, in sample order. The results are
        // compared exactly further down, so summing in another order or in double could differ in
        // the last bit.
        for (int i = 1; i < CurveSamples::kCount; ++i)
            arcs[static_cast<size_t>(i)] =
                arcs[static_cast<size_t>(i - 1)] +
                static_cast<float>(
                    (samples.Sample(static_cast<size_t>(i)) - samples.Sample(static_cast<size_t>(i - 1))).GetLength());
        // The walk starts at sample 1, so a found sample has a predecessor at found - 1; -1 means
        // that no sample reaches the fraction.
        const auto walk = [&](float fraction) {
            for (int i = 1; i < CurveSamples::kCount; ++i)
                if (arcs[static_cast<size_t>(i)] / length >= fraction)
                    return i;
            return -1;
        };
        for (int i = 1; i < CurveSamples::kCount; ++i) {
            const float own = arcs[static_cast<size_t>(i)] / length;
            // At its own fraction a sample is reached, and the next float up already needs a later
            // one. For the last sample nothing lies beyond, so the float above it must give -1.
            for (const float fraction : {std::nextafter(own, -1.0f), own, std::nextafter(own, 2.0f)}) {
                SCOPED_TRACE(testing::Message() << "sample " << i << " fraction " << fraction);
                float arc = -1.0f;
                float previousArc = -1.0f;
                VECTOR3 sample;
                VECTOR3 previous;
                const int found = samples.FindFirstReaching(fraction, length, arc, previousArc, &sample, &previous);
                const int expected = walk(fraction);
                ASSERT_EQ(found, expected);
                // With nothing found there is no sample to compare, and -1 would index outside
                // arcs.
                if (expected < 0)
                    continue;
                // Exact equality on purpose, unlike ExpectPoint: the search must return the same
                // floats as the walk, not close ones.
                EXPECT_EQ(arc, arcs[static_cast<size_t>(expected)]);
                EXPECT_EQ(previousArc, arcs[static_cast<size_t>(expected - 1)]);
                EXPECT_EQ(sample, samples.Sample(static_cast<size_t>(expected)));
                EXPECT_EQ(previous, samples.Sample(static_cast<size_t>(expected - 1)));
                // The arc length asked for by index must agree with the one the search handed out.
                EXPECT_EQ(samples.ArcLengthTo(expected), arc);
            }
        }
    }
}
