/*
 * Checks arc geometry in two stages: first the free functions on literal points, then a whole arc
 * form with its dots, drop range, mirroring and files. Sweeps are in degrees, negative for
 * clockwise, and an arc is drawn as 45 vertices joined by 44 chords. Most form tests start from
 * the same half circle of radius 1, so expected positions can be read off the unit circle.
 * Dropping a group takes two calls in order: GetDropRange stores the range, then InsertGroup fills
 * it.
 */
#include "forms/FormGeometry.h"

#include <gtest/gtest.h>

using namespace qvt::formgeom;

namespace {

// One row of input points with the expected centre and sweep. An angle of 0 marks a row whose
// sweep is not compared.
struct ArcCase {
    VECTOR2 start, end, through;
    VECTOR2 centre;
    float angle;
};

} // namespace

TEST(FormArcTest, CentreAndSignedSweepFromThreePoints)
{
    const ArcCase cases[] = {
        {{-1, 0}, {1, 0}, {0, 1}, {0, 0}, -180.0f},  // through-point left of the chord: clockwise
        {{-1, 0}, {1, 0}, {0, -1}, {0, 0}, 180.0f},
        {{0, -2}, {2, 0}, {-2, 0}, {0, 0}, -270.0f}, // three quarters clockwise
        {{1, 0}, {5, 0}, {3, 0}, {1, 0}, 0.0f},      // all on one horizontal line: centre on the start point
    };
    for (const ArcCase& c : cases) {
        const VECTOR2 centre = ArcCircumcentre(c.start, c.end, c.through);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-5);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-5);
        // With the centre on the start point the radius is zero, so there is no sweep to measure.
        if (c.angle != 0.0f) {
            EXPECT_NEAR(ArcSweepAngle(centre, c.start, c.end, c.through), c.angle, 1e-3);
        }
    }
    // Collinear on a slanted line: x = 0 on the bisector of start and end.
    const VECTOR2 slanted = ArcCircumcentre({1, 1}, {3, 3}, {2, 2});
    // The bisector of (1, 1) and (3, 3) is x + y = 4, so x = 0 gives y = 4.
    EXPECT_EQ(slanted.x, 0.0f);
    EXPECT_NEAR(slanted.y, 4.0f, 1e-5);
}

TEST(FormArcTest, VerticesRunFromStartToEnd)
{
    const auto vertices = ArcVertices({0, 0}, {-1, 0}, -180.0f, 45);
    ASSERT_EQ(vertices.size(), 45u);
    EXPECT_NEAR(vertices.front().x, -1.0f, 1e-5);
    EXPECT_NEAR(vertices.back().x, 1.0f, 1e-5);
    EXPECT_NEAR(vertices.back().y, 0.0f, 1e-5);
    // 45 vertices make 44 steps, so index 22 is exactly halfway: 90 of the 180 degrees.
    EXPECT_NEAR(vertices[22].y, 1.0f, 1e-5); // clockwise from (-1, 0) passes over the top

    // A single vertex leaves no step to divide the sweep by; the start point alone comes back.
    const auto one = ArcVertices({0, 0}, {-1, 0}, -180.0f, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, -1.0f, 1e-5);
    EXPECT_TRUE(ArcVertices({0, 0}, {-1, 0}, 90.0f, 0).empty());
    // The vertices fall back to the origin here, not to the centre (3, 3).
    for (const VECTOR2& v : ArcVertices({3, 3}, {3, 3}, 90.0f, 5)) // zero radius
        EXPECT_EQ(v, VECTOR2(0, 0));
}

TEST(FormArcTest, OpenWalkPutsLateDotsOnTheLastVertexAndStopsBeyondIt)
{
    const std::vector<VECTOR2> polyline = {{0, 0}, {1, 0}, {2, 0}};
    const auto dots = WalkPolyline(polyline, 4, 0.75f, false);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_NEAR(dots[1].x, 0.75f, 1e-6);
    EXPECT_NEAR(dots[2].x, 1.5f, 1e-6);
    EXPECT_EQ(dots[3], VECTOR2(2, 0)); // 2.25 lies in the segment after the end
    // 3.0 lies one segment past the end and also sits on the last vertex; 3.75 is beyond: the walk stops.
    const auto more = WalkPolyline(polyline, 6, 0.75f, false);
    // Five dots for six asked: the walk may return fewer than requested, so callers must go by the
    // size of the result.
    ASSERT_EQ(more.size(), 5u);
    EXPECT_EQ(more[4], VECTOR2(2, 0));
    // One point forms no segment to walk along.
    EXPECT_TRUE(WalkPolyline({{1, 1}}, 3, 0.5f, false).empty());
}

TEST(FormArcTest, RowDropRangeTable)
{
    struct Case {
        std::vector<bool> occupied;
        int c, n;
        bool nearerPrevious;
        int start, end;
    };
    const std::vector<bool> tenFree(10, false);
    // Both bounds are inclusive. With c = 5 and n = 4 the flag shifts the range by one dot, 3 to 6
    // or 4 to 7. A range starting at the first dot includes the occupied dot that ends it (0 to
    // 1), while one grown from the middle stops short of occupied dots on both sides (1 to 3).
    const Case cases[] = {
        {tenFree, 5, 4, true, 3, 6},                                 // end grows first, then the start
        {tenFree, 5, 4, false, 4, 7},
        {tenFree, 5, 1, true, 5, 5},                                 // one performer: the nearest dot alone
        {{false, false, false, false}, 0, 3, false, 0, 2},
        {{false, true, false, false}, 0, 3, false, 0, 1},            // an occupied dot ends the range
        {{false, false, false, false}, 3, 2, true, 2, 3},            // last dot: the walk runs backwards
        {{false, false, false}, 0, 9, false, 0, 2},                  // too few dots: the whole row
        {{true, false, false, false, true}, 2, 9, true, 1, 3},       // blocked on both sides
    };
    for (const Case& c : cases) {
        // No row expects -1, so a bound the function left unset would fail.
        int start = -1, end = -1;
        RowDropRange(c.occupied, c.c, c.n, c.nearerPrevious, start, end);
        EXPECT_EQ(start, c.start) << "c=" << c.c << " n=" << c.n;
        EXPECT_EQ(end, c.end) << "c=" << c.c << " n=" << c.n;
    }
}

// --- The arc form --------------------------------------------------------------------------------------------

#include "forms/FormArc.h"
#include "forms/FormsTestSupport.h"
#include "support/TestLog.h"

namespace {

using namespace qvt::test;

// The half circle from (-1, 0) over (0, 1) to (1, 0), radius 1, its points set as a drag of the through-point.
std::shared_ptr<FormArc> HalfCircle(int numDots)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetName(kFormName);
    arc->SetPoint({-1, 0}, 1);
    arc->SetPoint({1, 0}, 2);
    arc->SetComplete(true);
    arc->SetNumberOfDots(numDots);
    const unsigned int names[] = {201, 0, 3};
    arc->MouseDrag(0.0, 1.0, 3, names);
    // Set again because the drag has reshaped the arc since the first call; the tests rely on
    // exactly this count.
    arc->SetNumberOfDots(numDots);
    return arc;
}

} // namespace

TEST(FormArcTest, DotCountAndIntervalFollowTheArcLength)
{
    auto arc = HalfCircle(5);
    EXPECT_NEAR(arc->GetArcAngle(), -180.0f, 1e-3);
    ASSERT_EQ(arc->GetDotCount(), 5);
    EXPECT_NEAR(arc->GetDot(0)->GetPosition().x, -1.0f, 1e-5);
    EXPECT_NEAR(arc->GetDot(4)->GetPosition().x, 1.0f, 1e-3);
    EXPECT_NEAR(arc->GetDot(2)->GetPosition().y, 1.0f, 1e-3);

    arc->SetNumberOfDots(1); // the whole length, in field units
    EXPECT_NEAR(arc->GetInterval(), arc->GetLength(), 1e-6);
    arc->SetNumberOfDots(0);
    ASSERT_EQ(arc->GetDotCount(), 1);
    EXPECT_EQ(arc->GetDot(0)->GetPosition(), VECTOR3(0, 0, 0)); // one dot at the centre

    arc->SetNumberOfDots(5);
    const int before = arc->GetNumberOfDots();
    arc->SetInterval(0.0f);
    // The length spans 44 chords, so one chord times 45 vertices is length × 45 / 44. A zero
    // interval must not change the number of dots.
    EXPECT_NEAR(arc->GetInterval(), arc->GetLength() * 45.0f / 44.0f, 1e-4); // chord × vertices
    EXPECT_EQ(arc->GetNumberOfDots(), before);
    // Far longer than the arc, so only the first dot fits.
    arc->SetInterval(100.0f);
    EXPECT_EQ(arc->GetNumberOfDots(), 1);
}

TEST(FormArcTest, SmallIntervalsNeverPileDotsOnTheEnd)
{
    auto arc = HalfCircle(5);
    arc->SetInterval(0.1f); // 0.01875 field units: several spacings fit in the last segment
    // The arc is about 3.14 long, which at 0.01875 gives some 167 dots, nearly four to each chord.
    ASSERT_GT(arc->GetDotCount(), 100);
    for (int i = 1; i < arc->GetDotCount(); ++i) {
        const VECTOR3 a = arc->GetDot(i - 1)->GetPosition(), b = arc->GetDot(i)->GetPosition();
        // The limit is about half a spacing: it tolerates the small shortening where two dots
        // straddle a vertex, but catches dots lying on each other.
        EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 0.01) << "dots " << i - 1 << " and " << i;
    }
    EXPECT_NEAR(arc->GetDot(arc->GetDotCount() - 1)->GetPosition().x, 1.0f, 0.02f);
}

TEST(FormArcTest, DroppedGroupGoesBeforeAnOccupiedDot)
{
    FormRoster roster;
    auto arc = HalfCircle(4);
    EXPECT_EQ(arc->GetDropRange(arc->GetDot(0)->GetPosition(), 3), arc->GetDot(0)->GetPosition());
    EXPECT_EQ(arc->GetDropStart(), 0);
    EXPECT_EQ(arc->GetDropEnd(), 2);

    auto sitting = roster.Group(1, 1);
    arc->GetDot(1)->SetPerformer("1");
    arc->GetDropRange(arc->GetDot(0)->GetPosition(), 3);
    // The range now ends on the occupied dot 1 instead of reaching dot 2.
    EXPECT_EQ(arc->GetDropEnd(), 1);

    auto group = roster.Group(10, 3);
    arc->InsertGroup(group.get());
    // Only dot 0 was free before the sitting performer, so two dots are added for the other two
    // newcomers: 4 + 2 = 6. Performer 1 moves from dot 1 to dot 3, and the empty dots stay behind.
    EXPECT_EQ(DotNames(*arc), (std::vector<std::string>{"10", "11", "12", "1", "", ""}));
    EXPECT_EQ(arc->GetNumberOfDots(), 6);
    EXPECT_TRUE(arc->IsNumDotsLocked());
    EXPECT_EQ(roster.FormOf("11"), kFormName);
}

TEST(FormArcTest, MirrorKeepsDotZeroOnTheStartAndTurnsTheSense)
{
    auto arc = HalfCircle(5);
    const VECTOR3 centre(0, 0, 0);
    // The flip changes the sign of x, so the start moves from (-1, 0) to (1, 0). Going over the
    // top from there is counterclockwise, hence +180.
    arc->Mirror(0, &centre);
    EXPECT_NEAR(arc->GetArcAngle(), 180.0f, 1e-3);
    EXPECT_NEAR(arc->GetDot(0)->GetPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(arc->GetDot(2)->GetPosition().y, 1.0f, 1e-3); // still over the top
}

TEST(FormArcTest, RoundTripsThroughBothFileForms)
{
    FormRoster roster;
    auto arc = HalfCircle(4);
    auto group = roster.Group(1, 2);
    // Needed before InsertGroup, which works on the range stored here.
    arc->GetDropRange(arc->GetDot(0)->GetPosition(), 2);
    arc->InsertGroup(group.get());
    for (const auto& read : {ArchiveRoundTrip(*arc), JsonRoundTrip(*arc)}) {
        // Reading yields the base form type; the cast is null if another kind of form came back.
        auto copy = std::dynamic_pointer_cast<FormArc>(read);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetName(), kFormName);
        EXPECT_NEAR(copy->GetArcAngle(), arc->GetArcAngle(), 1e-3);
        EXPECT_EQ(copy->GetNumberOfDots(), arc->GetNumberOfDots());
        EXPECT_EQ(copy->GetVertices().size(), 45u);
        EXPECT_TRUE(copy->IsNumDotsLocked());
        ExpectSameDots(*arc, *copy);
    }
}

TEST(FormArcTest, JsonArcWithoutPointsStaysIncomplete)
{
    // Must exist before the import, since the warning is logged while the form is being read.
    LogCapture log;
    rapidjson::Document document;
    document.Parse(R"({"type": "arc", "id": "Form 2 Set 1 Subset 0", "numDots": 4})");
    auto arc = std::dynamic_pointer_cast<FormArc>(Form::ImportThisFormRapid(document));
    ASSERT_TRUE(arc);
    EXPECT_FALSE(arc->IsComplete());
    EXPECT_TRUE(arc->GetVertices().empty());
    EXPECT_TRUE(log.Contains("FormArc::FindDots: _vertexList too small (0 vertices), skipping", wxLOG_Warning));
}
