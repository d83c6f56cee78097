/*
 * Checks how dots are spread along a Bezier, first through the free function BezierDots and then
 * through the curve form built on such a curve. Intervals count steps of 0.1875 field units, so 4
 * means 0.75. StraightCurve supplies a form on a straight line, where distance along the curve
 * equals x and expected positions can be worked out by hand. A group drop takes two calls in
 * order: GetDropRange picks the dots, then InsertGroup fills them.
 */
#include "forms/FormGeometry.h"

#include "foundation/Bezier.h"
#include "foundation/FieldServices.h"

#include <gtest/gtest.h>

using namespace qvt::formgeom;

TEST(FormBezierTest, DotsByArcLengthPileOnTheLastNode)
{
    Bezier straight(std::vector<VECTOR3>{{0, 0, 0}, {3, 0, 0}});
    straight.Recalculate();
    const auto dots = BezierDots(straight, 6, 4.0f); // 0.75 field units apart
    ASSERT_EQ(dots.size(), 6u);
    // The curve is 3 long, so the sixth dot would fall at 3.75; it is held on the end node and the
    // requested count is still returned.
    const float expected[] = {0.0f, 0.75f, 1.5f, 2.25f, 3.0f, 3.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(dots[i].x, expected[i], 1e-4) << i;

    // A single node gives no curve to walk, so the result is empty, not three dots on the point.
    Bezier single(false);
    single.AddNode(VECTOR3(1, 1, 0));
    EXPECT_TRUE(BezierDots(single, 3, 3.0f).empty());
}

// --- The curve form ------------------------------------------------------------------------------------------

#include "forms/FormBezier.h"
#include "forms/FormsTestSupport.h"

namespace {

using namespace qvt::test;

std::shared_ptr<FormBezier> StraightCurve(float length)
{
    auto form = std::make_shared<FormBezier>(3.0f);
    form->SetName(kFormName);
    form->AddNode(VECTOR3(0, 0, 0));
    form->AddNode(VECTOR3(length, 0, 0));
    form->RecalculateCurve();
    return form;
}

} // namespace

TEST(FormBezierTest, DotsFollowIntervalOrCount)
{
    auto form = StraightCurve(3);
    form->SetInterval(4);
    EXPECT_EQ(form->GetNumberOfDots(), 5); // 0 .. 3 at 0.75
    EXPECT_NEAR(form->GetDot(4)->GetPosition().x, 3.0f, 1e-4);

    auto half = StraightCurve(1.5f);
    // Five dots leave four gaps: 1.5 / 4 = 0.375 field units, which is interval 2.
    half->SetNumberOfDots(5);
    EXPECT_NEAR(half->GetInterval(), 2.0f, 1e-4);
    // One dot leaves no gap to divide by; the interval becomes the whole length, 1.5 / 0.1875 = 8.
    half->SetNumberOfDots(1);
    EXPECT_NEAR(half->GetInterval(), 8.0f, 1e-4);
    EXPECT_EQ(half->GetDotCount(), 1);
}

TEST(FormBezierTest, DragsSnapNodesOnlyAndRespectTheLocks)
{
    struct RoundingGrid : qvt::FieldServices {
        VECTOR3 SnapToGrid(const VECTOR3& p) const override { return VECTOR3(std::round(p.x), std::round(p.y), 0.0f); }
    } grid;
    // The grid lives on this test's stack but is installed globally, so the previous services must
    // go back before the function returns. The checks in between are EXPECTs, which do not return
    // early.
    qvt::FieldServices* previous = qvt::SetFieldServices(&grid);
    auto form = StraightCurve(3);
    form->SetNumberOfDots(4);
    form->SetLock(541, false);
    const unsigned int node[] = {201, 0, 0, 1};
    form->MouseDrag(6.2, 0.1, 4, node);
    EXPECT_EQ(form->GetBezier()->GetNode(1)->position, VECTOR3(6, 0, 0));
    EXPECT_EQ(form->GetDotCount(), 4); // the count is kept, spread from end to end
    EXPECT_NEAR(form->GetDot(3)->GetPosition().x, 6.0f, 1e-4);

    const unsigned int segment[] = {201, 0, 3, 0};
    form->MouseDrag(1.0, 5.0, 4, segment);
    EXPECT_EQ(form->GetBezier()->GetNode(1)->position, VECTOR3(6, 0, 0));
    qvt::SetFieldServices(previous);
}

TEST(FormBezierTest, RoundTripsThroughBothFileForms)
{
    FormRoster roster;
    auto form = StraightCurve(3);
    form->SetInterval(4);
    auto group = roster.Group(1, 2);
    form->GetDropRange(VECTOR3(0, 0, 0), 2);
    form->InsertGroup(group.get());
    for (const auto& read : {ArchiveRoundTrip(*form), JsonRoundTrip(*form)}) {
        auto copy = std::dynamic_pointer_cast<FormBezier>(read);
        ASSERT_TRUE(copy);
        EXPECT_NEAR(copy->GetInterval(), form->GetInterval(), 1e-5);
        EXPECT_EQ(copy->GetNumberOfDots(), form->GetNumberOfDots());
        EXPECT_EQ(copy->IsNumDotsLocked(), form->IsNumDotsLocked());
        EXPECT_EQ(copy->IsIntervalLocked(), form->IsIntervalLocked());
        ASSERT_EQ(copy->GetBezier()->GetNodeCount(), 2);
        EXPECT_NEAR(copy->GetBezier()->GetLength(), 3.0f, 1e-4);
        ExpectSameDots(*form, *copy);
    }
}
