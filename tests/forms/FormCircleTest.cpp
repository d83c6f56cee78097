/*
 * Checks the circle as a ring of dots: CircleVertices makes a polygon, WalkPolyline spaces dots
 * along it, and RingDropRange chooses neighbouring dots for a group, going over the end of the
 * list where needed. The form tests then drive the same ideas through the circle form, with its
 * centre as point 0 and its radius point as point 1. Index 0 follows the last index throughout, so
 * a range whose start is greater than its end is normal.
 */
#include "forms/FormGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qvt::formgeom;

TEST(FormCircleTest, PolygonStartsOnTheRadiusPointAndNeverRepeatsIt)
{
    const auto vertices = CircleVertices({0, 0}, {5, 0}, 45);
    ASSERT_EQ(vertices.size(), 45u);
    // 45 vertices stand 360 / 45 = 8 degrees apart, the last at 352. As the first is not repeated,
    // whoever walks the ring must add the segment from vertex 44 back to 0.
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
    // A dot in the closing segment lies between the last vertex and vertex 0.
    const auto closing = WalkPolyline(vertices, 2, chord * 44.5f, true);
    // 44.5 chords is all 44 listed segments plus half of the closing one, hence the midpoint.
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_NEAR(closing[1].x, (vertices.back().x + vertices[0].x) / 2, 1e-3);
    EXPECT_NEAR(closing[1].y, (vertices.back().y + vertices[0].y) / 2, 1e-3);
    // An interval longer than the perimeter: only the first dot.
    EXPECT_EQ(WalkPolyline(vertices, 2, 40.0f, true).size(), 1u);
    // Zero radius: the dots sit beside the centre.
    const auto flat = WalkPolyline(CircleVertices({2, 2}, {2, 2}, 8), 2, 0.5f, true);
    // All eight vertices coincide, so there is no length to step along. Two dots still come back,
    // unlike the single one for an overlong interval, with the second one unit left of and below
    // the centre.
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[1], VECTOR2(1, 1));
}

TEST(FormCircleTest, RingDropRangeWrapsOverTheEnd)
{
    const std::vector<bool> tenFree(10, false);
    int start = -1, end = -1;
    RingDropRange(tenFree, 0, 3, true, start, end);
    // Three places around dot 0 are 9, 0 and 1. The end is smaller than the start, so the
    // membership test must accept an index on either side of the break, not one between the two
    // values.
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(InDropRange(start, end, 0));
    EXPECT_TRUE(InDropRange(start, end, 9));
    EXPECT_FALSE(InDropRange(start, end, 5));

    RingDropRange(tenFree, 9, 3, true, start, end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 0);

    // More performers than dots: the range closes the ring and stops.
    std::vector<bool> four(4, false);
    RingDropRange(four, 1, 9, false, start, end);
    // Only closure is checked: wherever the range starts, it covers all four dots once and does
    // not lap itself.
    EXPECT_EQ((end + 1) % 4, start);

    four[3] = true;
    RingDropRange(four, 1, 9, false, start, end);
    // True marks a taken dot. With dot 3 taken the range grows both ways from 1 until it meets it,
    // leaving 0 to 2.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
}

// --- The circle form -----------------------------------------------------------------------------------------

#include "forms/FormCircle.h"
#include "forms/FormsTestSupport.h"

namespace {

using namespace qvt::test;

// Only the radius point is set; the centre stays at the origin, which the expected positions below
// rely on.
std::shared_ptr<FormCircle> Circle(float radius, float interval)
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName(kFormName);
    circle->SetPoint({radius, 0}, 1);
    circle->SetComplete(true);
    circle->SetInterval(interval);
    return circle;
}

} // namespace

TEST(FormCircleTest, DotCountsIntervalsAndRadius)
{
    auto circle = Circle(5, 3);
    EXPECT_EQ(circle->GetNumberOfDots(), 55);
    EXPECT_EQ(circle->GetDotCount(), 55);

    // 40 dots at interval 2 ask for 40 × 0.375 = 15 field units round the ring, a radius of about
    // 2.39. The count is kept exactly and the interval takes up the small excess.
    circle->SetNumberOfDotsAndInterval(40, 2); // the circumference factor makes the radius 0.24 % large
    EXPECT_NEAR(circle->GetRadius(), 2.395f, 0.001f);
    EXPECT_NEAR(circle->GetInterval(), 2.005f, 0.001f);
    EXPECT_EQ(circle->GetDotCount(), 40);

    circle->SetInterval(0);
    EXPECT_EQ(circle->GetDotCount(), 1);
    circle->SetInterval(1000);
    // 1000 × 0.1875 = 187.5 is longer than the ring, so the calculated count is 0, yet the form
    // keeps one dot, at its centre.
    EXPECT_EQ(circle->GetNumberOfDots(), 0);
    ASSERT_EQ(circle->GetDotCount(), 1);
    EXPECT_EQ(circle->GetDot(0)->GetPosition(), VECTOR3(0, 0, 0));
}

TEST(FormCircleTest, CircleMadeByOneClickCanBeGivenARadius)
{
    // The circle tool makes a circle of no radius at the click; typing a radius must open it out.
    auto circle = Circle(0, 3);
    ASSERT_EQ(circle->GetRadius(), 0.0f);
    // A zero radius has no direction to extend, so the radius point goes out along positive x. The
    // argument is ten times the field units: 20 gives 2.0.
    circle->SetRadius(20.0);
    EXPECT_EQ(circle->GetPoint(0), VECTOR2(0, 0));
    EXPECT_NEAR(circle->GetPoint(1).x, 2.0f, 1e-5);
    EXPECT_NEAR(circle->GetPoint(1).y, 0.0f, 1e-5);
    EXPECT_EQ(circle->GetNumberOfDots(), static_cast<int>(circle->GetCircumference() / (3 * 0.1875f)));
}

TEST(FormCircleTest, LockedLengthKeepsTheRadiusThroughDrags)
{
    auto circle = Circle(5, 3);
    circle->SetLock(540, true);
    const unsigned int radiusPoint[] = {201, 0, 1};
    // The pointer is only 2 from the centre; the lock lets it choose the direction but not the
    // distance.
    circle->MouseDrag(0.0, 2.0, 3, radiusPoint);
    EXPECT_NEAR(circle->GetRadius(), 5.0f, 1e-4);
    EXPECT_NEAR(circle->GetPoint(1).y, 5.0f, 1e-4); // turned towards the pointer

    const unsigned int centre[] = {201, 0, 0};
    // The radius point has to move too: left at (0, 5) it would be 5.83 from the new centre.
    circle->MouseDrag(3.0, 0.0, 3, centre);
    EXPECT_EQ(circle->GetPoint(0), VECTOR2(3, 0));
    EXPECT_NEAR(circle->GetRadius(), 5.0f, 1e-4);
}

TEST(FormCircleTest, DropWrapsOverTheEndAndMirrorReversesPerformers)
{
    FormRoster roster;
    auto circle = Circle(5, 3);
    circle->SetNumberOfDots(10);
    const VECTOR3 d0 = circle->GetDot(0)->GetPosition(), d9 = circle->GetDot(9)->GetPosition();
    const VECTOR3 cursor = d0 + (d9 - d0) * 0.2f; // nearest dot 0, nearer dot 9 than dot 1
    circle->GetDropRange(cursor, 3);
    EXPECT_EQ(circle->GetDropStart(), 9);
    EXPECT_EQ(circle->GetDropEnd(), 1);
    EXPECT_TRUE(circle->IsInDropRange(0));
    EXPECT_FALSE(circle->IsInDropRange(5));

    auto group = roster.Group(1, 3);
    circle->InsertGroup(group.get());
    auto names = DotNames(*circle);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[9], "1");
    EXPECT_EQ(names[0], "2");
    EXPECT_EQ(names[1], "3");
    EXPECT_EQ(roster.FormOf("2"), kFormName);

    // Performers go from dot i to dot 9 - i: "1" from 9 to 0, "2" from 0 to 9 and "3" from 1 to 8.
    circle->Mirror(1, nullptr);
    names = DotNames(*circle);
    EXPECT_EQ(names[0], "1");
    EXPECT_EQ(names[8], "3");
    EXPECT_EQ(names[9], "2");
}

TEST(FormCircleTest, RoundTripsThroughBothFileForms)
{
    FormRoster roster;
    auto circle = Circle(2, 3);
    auto group = roster.Group(1, 2);
    circle->GetDropRange(circle->GetDot(0)->GetPosition(), 2);
    circle->InsertGroup(group.get());
    for (const auto& read : {ArchiveRoundTrip(*circle), JsonRoundTrip(*circle)}) {
        auto copy = std::dynamic_pointer_cast<FormCircle>(read);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetPoint(1), circle->GetPoint(1));
        EXPECT_EQ(copy->GetNumberOfDots(), circle->GetNumberOfDots());
        EXPECT_NEAR(copy->GetInterval(), circle->GetInterval(), 1e-5);
        ExpectSameDots(*circle, *copy);
    }
}
