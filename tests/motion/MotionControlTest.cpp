// A set's motion: cumulative fractions and evaluation, subset lookups, the edits of holds and subsets, copies,
// straightening, and both file forms.

#include "foundation/BezierTestSupport.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "motion/MotionTestSupport.h"
#include "setdata/CountControl.h"
#include "setdata/CountEvent.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

using qvt::test::CountsOf;
using qvt::test::ExpectConsistent;
using qvt::test::ExpectPoint;
using qvt::test::MakeControl;
using qvt::test::Piece;
using qvt::test::SubsetsOf;

namespace {

// A point on the field plane: z is 0, and the checks below compare x and y.
VECTOR3 P(float x, float y)
{
    return VECTOR3(x, y, 0);
}

// Three pieces along y = 0: 4 counts to x = 4, 4 counts to x = 8, 8 counts to x = 16.
std::unique_ptr<MotionControl> Counts448()
{
    // Each piece covers one field unit per count, so over the 16 counts x equals the count and a
    // fraction f of the set lies at x = 16 * f. The expected values in the tests that use this
    // control rest on that; changing a length or a count here changes them too.
    return MakeControl({{0, 4, P(0, 0), P(4, 0)}, {1, 4, P(4, 0), P(8, 0)}, {2, 8, P(8, 0), P(16, 0)}});
}

// Two subsets of 8 counts along y = 0, one count per field unit.
std::unique_ptr<MotionControl> TwoSubsets()
{
    return MakeControl({{0, 8, P(0, 0), P(8, 0)}, {1, 8, P(8, 0), P(16, 0)}});
}

// One flag per object in list order, so that the result can be compared whole with an expected
// vector, like CountsOf and SubsetsOf.
std::vector<bool> HoldsOf(const MotionControl& control)
{
    std::vector<bool> holds;
    for (const auto& object : control.GetMOList())
        holds.push_back(object->IsSubhold());
    return holds;
}

void AddEvent(MotionControl& control, short count, int type)
{
    control.GetCountControl()->AddEvent(count, CountEvent::CreateDefaultEvent(type));
}

// The control written to the archive form and read back into loaded.
void ThroughArchive(const MotionControl& control, MotionControl& loaded)
{
    // The writing archive lives in the inner block and is destroyed before the reading one opens
    // on the same stream, so anything it still writes on closing is there to be read.
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        ar << control;
    }
    qvt::TextIArchive ar(stream);
    ar >> loaded;
}

} // namespace

// ---- Fractions and evaluation ---------------------------------------------------------------------------------

TEST(MotionControlTest, PercentsAreCumulativeAndTheLastObjectTakesTheRest)
{
    // The objects end at counts 4, 8 and 16 of 16, which gives 4/16 = 0.25, 8/16 = 0.5 and 1. A
    // fraction names where an object ends in the set, not how much of it the object takes.
    const auto control = Counts448();
    const auto& list = control->GetMOList();
    EXPECT_EQ(list[0]->GetPercentOfSet(), 0.25f);
    EXPECT_EQ(list[1]->GetPercentOfSet(), 0.5f);
    EXPECT_EQ(list[2]->GetPercentOfSet(), 1.0f);

    // Three objects of 4 counts make 12, and the set is then said to hold 16. The 4 counts left
    // over go to the last object, 4 + 4 = 8, while the first two stay as they are.
    const auto shorter = MakeControl({{0, 4, P(0, 0), P(1, 0)}, {1, 4, P(1, 0), P(2, 0)}, {2, 4, P(2, 0), P(3, 0)}});
    shorter->RecalculatePercents(16);
    EXPECT_EQ(CountsOf(*shorter), (std::vector<int>{4, 4, 8}));
    EXPECT_EQ(shorter->GetMOAt(2)->GetPercentOfSet(), 1.0f);

    // A set of no counts (the drill's last) is complete at its start.
    shorter->RecalculatePercents(0);
    EXPECT_EQ(shorter->GetMOAt(0)->GetPercentOfSet(), 1.0f);
}

TEST(MotionControlTest, PointAtAnyFractionOfTheSet)
{
    // For 0.375 the second object covers 0.25 to 0.5, so its own fraction is 0.125 / 0.25 = 0.5
    // and the point is 4 + 0.5 * 4 = 6. The fraction 0.25 is a boundary where both neighbours give
    // x = 4.
    const auto control = Counts448();
    struct Case {
        float fraction;
        float x;
    };
    // 0.375 lies half way through the second object; past the end gives the end, before the start extrapolates.
    const Case cases[] = {{0.0f, 0}, {0.125f, 2}, {0.25f, 4}, {0.375f, 6}, {0.75f, 12}, {1.0f, 16}, {1.5f, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        ExpectPoint(control->GetPointAtPercent(c.fraction), c.x, 0);
    }
    // Beyond the end of the set the index stays on the last object, just as the point stays on its
    // end.
    EXPECT_EQ(control->GetMOIndexAtPercent(0.375f), 1);
    EXPECT_EQ(control->GetMOIndexAtPercent(2.0f), 2);

    // Until the percents are computed every fraction gives the start.
    auto fresh = std::make_unique<MotionControl>();
    // A new control already holds one object standing at the origin, so it can be evaluated before
    // anything is set.
    ExpectPoint(fresh->GetPointAtPercent(0.5f), 0, 0);
    // SetMOList does not work out fractions. Half way still gives the start (1, 1) until
    // RecalculatePercents runs, and (2, 1), the middle of the path, afterwards. Code that replaces
    // the list has to recalculate before it evaluates.
    fresh->SetMOList({qvt::test::StraightMO(P(1, 1), P(3, 1))});
    ExpectPoint(fresh->GetPointAtPercent(0.5f), 1, 1);
    fresh->RecalculatePercents(8);
    ExpectPoint(fresh->GetPointAtPercent(0.5f), 2, 1);
}

TEST(MotionControlTest, HoldsAreEvaluatedAsStandingStill)
{
    // The pieces end at counts 4, 6, 10 and 12, with the holds covering 4 to 6 and 10 to 12.
    const auto control = MakeControl({{0, 4, P(0, 0), P(4, 0)},
                                      {1, 2, P(4, 0), P(4, 0), true},
                                      {1, 4, P(4, 0), P(4, 4)},
                                      {1, 2, P(4, 4), P(4, 4), true}});
    struct Case {
        int count;
        float x, y;
    };
    // Count 8 is 2 of the 4 counts into the leg going up from (4, 0), hence y = 2. Counts 5 and 11
    // fall inside the holds and must give the points where the holds stand. Counts 4, 6 and 10 are
    // boundaries, where either neighbour gives the same point.
    const Case cases[] = {{2, 2, 0}, {4, 4, 0}, {5, 4, 0}, {6, 4, 0}, {8, 4, 2}, {10, 4, 4}, {11, 4, 4}, {12, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ExpectPoint(control->GetPointAtPercent(static_cast<float>(c.count) / 12.0f), c.x, c.y);
    }
}

TEST(MotionControlTest, IndicesAtCountsAndStartCounts)
{
    const auto control = Counts448();
    struct Case {
        int count;
        int index, endCount;
        float local;
    };
    // A count on a boundary belongs to the object that starts there: count 4 gives index 1, which
    // ends at 8. The local fraction is the counts into the object over its own counts, (6 - 4) / 4
    // = 0.5 and (15 - 8) / 8 = 0.875. No object starts at count 16, so the last index is given and
    // local is expected to be -1, the value it is preset to.
    const Case cases[] = {{0, 0, 4, 0.0f}, {4, 1, 8, 0.0f}, {6, 1, 8, 0.5f}, {15, 2, 16, 0.875f}, {16, 2, 16, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        int endCount = 0;
        EXPECT_EQ(control->GetMOIndexAtCount(c.count, endCount), c.index);
        EXPECT_EQ(endCount, c.endCount);
        float local = -1.0f;
        EXPECT_EQ(control->GetMOIndexAtCount(c.count, local), c.index);
        EXPECT_EQ(local, c.local);
    }
    // A count inside an object answers false and sets the index to 0, not to the object that holds
    // the count, so the index means something only after true. Count 16 is where the last object
    // ends and not a start.
    int index = -1;
    EXPECT_TRUE(control->IsMOStartAtCount(8, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(control->IsMOStartAtCount(6, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(control->IsMOStartAtCount(16, index));
}

TEST(MotionControlTest, HeadingsAtFractionsAndCounts)
{
    // East for 4 counts, then north for 4.
    const auto control = MakeControl({{0, 4, P(0, 0), P(4, 0)}, {1, 4, P(4, 0), P(4, 4)}});
    // The expected headings are taken from the objects themselves, so this test does not depend on
    // which direction counts as 0. The check that they differ is needed: with equal headings the
    // comparisons below could not tell which object answered.
    const float east = control->GetMOAt(0)->GetAngleAt(0.5f);
    const float north = control->GetMOAt(1)->GetAngleAt(0.5f);
    EXPECT_NE(east, north);
    EXPECT_EQ(control->GetAngleAtPercent(0.25f), east);
    EXPECT_EQ(control->GetAngleAtPercent(0.75f), north);
    EXPECT_EQ(control->GetAngleAtCount(2), east);
    EXPECT_EQ(control->GetAngleAtCount(6), north);
    // At the set's closing count the heading comes from the start of the last object. This one is
    // straight, so its heading there is the same as along the rest of it.
    EXPECT_EQ(control->GetAngleAtCount(8), control->GetMOAt(1)->GetAngleAt(0.0f));

    // An object that goes nowhere has no direction of travel, and its heading is then 0 by both
    // ways of asking.
    const auto standing = MakeControl({{0, 8, P(3, 3), P(3, 3)}});
    EXPECT_EQ(standing->GetAngleAtPercent(0.5f), 0.0f);
    EXPECT_EQ(standing->GetAngleAtCount(4), 0.0f);
}

TEST(MotionControlTest, StepSizesFollowCountsAndMultiplier)
{
    // The step size is the path length over counts * multiplier: 3.75 / 8 = 0.46875, and with the
    // multiplier 0.5 there are 4 steps of 0.9375. One count at 0.5 would be half a step and a
    // multiplier of 0 no step; both are taken as one step of 3.75, which also keeps the division
    // away from 0.
    struct Case {
        int counts;
        float multiplier;
        float expected;
    };
    // A path of 3.75 field units. Fewer than one step still counts as one step.
    const Case cases[] = {{8, 1.0f, 0.46875f}, {8, 0.5f, 0.9375f}, {8, 2.0f, 0.234375f}, {1, 0.5f, 3.75f},
                          {8, 0.0f, 3.75f}};
    for (const Case& c : cases) {
        // Puts both inputs into one number for the failure message, for example 80.5 for 8 counts
        // at 0.5. The five cases give five different numbers.
        SCOPED_TRACE(c.counts * 10 + c.multiplier);
        // Subset 0 stands still for 4 counts, so subset 1 starts at count 4, where the lookup by
        // count is made. Its path has no length, which gives a step size of 0 by subset and by
        // count.
        const auto control = MakeControl({{0, 4, P(0, 0), P(0, 0)}, {1, c.counts, P(0, 0), P(3.75f, 0)}});
        control->SetStepMultiplierForSubset(1, c.multiplier);
        EXPECT_EQ(control->GetStepSizeForSubset(1), c.expected);
        EXPECT_EQ(control->GetStepSizeAtCount(4), c.expected);
        EXPECT_EQ(control->GetStepMultiplierForSubset(1), c.multiplier);
        EXPECT_EQ(control->GetStepSizeForSubset(0), 0.0f);
        EXPECT_EQ(control->GetStepSizeAtCount(1), 0.0f);
    }
    const auto control = TwoSubsets();
    EXPECT_EQ(control->GetPathLengthForSubset(1), 8.0f);
    EXPECT_EQ(control->GetTotalLength(), 16.0f);
}

TEST(MotionControlTest, SubsetLookups)
{
    // Subsets 0, 2 (start hold, moving, end hold) and 4.
    const auto control = MakeControl({{0, 4, P(0, 0), P(4, 0)},
                                      {2, 1, P(4, 0), P(4, 0), true},
                                      {2, 2, P(4, 0), P(6, 0)},
                                      {2, 1, P(6, 0), P(6, 0), true},
                                      {4, 4, P(6, 0), P(10, 0)}});
    // FindSubset gives the first object of the subset, here the hold at index 1, and
    // GetLastIndexOfSubset the last, the hold at 3. A missing subset sets the index to 0 in the
    // first call, so the returned bool has to be checked, and gives -1 in the second.
    int index = -1;
    EXPECT_TRUE(control->FindSubset(2, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(control->FindSubset(3, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(control->GetLastIndexOfSubset(2), 3);
    EXPECT_EQ(control->GetLastIndexOfSubset(3), -1);
    // The counts of a subset include its holds, 1 + 2 + 1 = 4. The number of subsets counts the
    // different numbers in use, 0, 2 and 4, and is not the highest number plus one.
    EXPECT_EQ(control->GetCountsForSubset(2), 4);
    EXPECT_EQ(control->GetNumberOfSubsets(), 3);

    struct Case {
        int subset;
        int index;
    };
    // The subset's moving object; else the nearest lower subset above 0; else index 0.
    const Case cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 4}, {9, 4}, {1, 0}};
    // Subset 2 gives index 2, skipping the hold at index 1. The missing subset 3 falls back to
    // subset 2 and so to index 2 as well, and 9 falls back to subset 4. Below subset 1 there is
    // only subset 0, so the result is index 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subset);
        EXPECT_EQ(control->GetMOForSubset(c.subset, index), control->GetMOAt(c.index));
        EXPECT_EQ(index, c.index);
    }

    // Going forward the index is the first object of the subset found, going back it is the last:
    // from subset 4 the previous one is 2 with index 3, its end hold. Each search thus gives the
    // object nearest to where it began. With no subset left the result is -1.
    EXPECT_EQ(control->GetNextSubset(0, index), 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(control->GetNextSubset(4, index), -1);
    EXPECT_EQ(control->GetPreviousSubset(4, index), 2);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(control->GetPreviousSubset(0, index), -1);
    EXPECT_EQ(control->GetLastSubset(index), 4);
    EXPECT_EQ(index, 4);
    ExpectPoint(control->GetStartPointOfSubset(4), 6, 0);
    // Subset 3 is not there, and the answer is (0, 0), which in this control is also where the set
    // starts.
    ExpectPoint(control->GetStartPointOfSubset(3), 0, 0);
}

TEST(MotionControlTest, MovingStartsKeepHoldsAndNeighboursJoined)
{
    // At the join of the two subsets an end hold meets a start hold. Moving the start of subset 1
    // therefore has to carry four objects: the moving object that arrives there, both holds and
    // the moving object that leaves.
    auto control = MakeControl({{0, 2, P(0, 0), P(0, 0), true},
                                {0, 4, P(0, 0), P(4, 0)},
                                {0, 2, P(4, 0), P(4, 0), true},
                                {1, 2, P(4, 0), P(4, 0), true},
                                {1, 6, P(4, 0), P(4, 6)}});
    control->SetStartPoint(P(-1, -1));
    EXPECT_TRUE(control->SetStartPointOfSubset(1, P(5, 1)));
    control->SetEndPoint(P(9, 9));
    ExpectConsistent(*control, 16, "after moving the points");
    ExpectPoint(control->GetPointAtPercent(0.0f), -1, -1);
    // Object 2 is the end hold of subset 0. That it stands at (5, 1) shows that moving a subset's
    // start reaches back into the subset before it.
    ExpectPoint(control->GetMOAt(2)->GetPointAt(0.0f), 5, 1);
    ExpectPoint(control->GetPointAtPercent(1.0f), 9, 9);
    EXPECT_FALSE(control->SetStartPointOfSubset(7, P(0, 0)));
}

// Objects are named on the canvas by their index in the list, holds included, so a pick reaches its object.
TEST(MotionControlTest, PickedNamesReachTheObjectAtThatIndex)
{
    // The hold takes index 0, so the moving object has index 1. If holds were left out of the
    // numbering, the pick below would miss it.
    auto control = MakeControl({{0, 2, P(0, 0), P(0, 0), true}, {0, 6, P(0, 0), P(6, 0)}});
    // Moving the curve's end from (6, 0) to (6, 8) makes its length sqrt(36 + 64) = 10, which
    // shows that the pick reached object 1. The hold at index 0 must keep its length of 0.
    control->MovePathPoint(3, {1, BezierHandleNode, 1}, P(6, 8), true);
    EXPECT_FLOAT_EQ(control->GetMOAt(1)->GetLength(), 10.0f);
    EXPECT_FLOAT_EQ(control->GetMOAt(0)->GetLength(), 0.0f);
    // Index 5 lies past the end of the two-object list. Such a pick is ignored, so the length
    // stays 10.
    control->MovePathPoint(3, {5, BezierHandleNode, 1}, P(0, 0), true);
    EXPECT_FLOAT_EQ(control->GetMOAt(1)->GetLength(), 10.0f);
}

// ---- Holds -------------------------------------------------------------------------------------------------------

TEST(MotionControlTest, HoldEdits)
{
    using Edit = std::function<bool(MotionControl&)>;
    // Each case names the pieces to start from, the edit, what the edit returns, and the counts
    // and hold flags of the whole list afterwards. Edits that return a number of holds are
    // compared inside their lambda, so that they fit the bool result.
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        Edit edit;
        bool result;
        std::vector<int> counts;
        std::vector<bool> holds;
    };
    const std::vector<Piece> plain = {{0, 8, P(0, 0), P(8, 0)}, {1, 8, P(8, 0), P(16, 0)}};
    const std::vector<Piece> startHeld = {{0, 8, P(0, 0), P(8, 0)},
                                          {1, 3, P(8, 0), P(8, 0), true},
                                          {1, 5, P(8, 0), P(16, 0)}};
    const std::vector<Piece> endHeld = {{0, 8, P(0, 0), P(8, 0)},
                                        {1, 6, P(8, 0), P(16, 0)},
                                        {1, 2, P(16, 0), P(16, 0), true}};
    const std::vector<Piece> bothHeld = {{0, 8, P(0, 0), P(8, 0)},
                                         {1, 2, P(8, 0), P(8, 0), true},
                                         {1, 4, P(8, 0), P(16, 0)},
                                         {1, 2, P(16, 0), P(16, 0), true}};
    // A hold takes its counts from the moving object of its subset and gives them back when
    // removed, so a subset keeps its 8 counts. The moving object keeps at least 1: asking for 20
    // gives a hold of 7 and 1 count of movement, and asking for an end hold of 10 gives 1 and 7.
    // Edits that find no subset or no hold return false and leave the list alone.
    const Case cases[] = {
        {"add start hold", plain, [](MotionControl& c) { return c.AddSubholdStart(1, 3); }, true, {8, 3, 5},
         {false, true, false}},
        {"add start hold longer than the subset", plain, [](MotionControl& c) { return c.AddSubholdStart(1, 20); },
         true, {8, 7, 1}, {false, true, false}},
        {"add end hold", plain, [](MotionControl& c) { return c.AddSubholdEnd(1, 2); }, true, {8, 6, 2},
         {false, false, true}},
        {"add end hold to the first subset", plain, [](MotionControl& c) { return c.AddSubholdEnd(0, 2); }, true,
         {6, 2, 8}, {false, true, false}},
        {"add and remove end hold",
         plain, [](MotionControl& c) { return c.AddSubholdEnd(1, 2) && c.RemoveSubholdEnd(1); }, true, {8, 8},
         {false, false}},
        {"hold on a missing subset", plain, [](MotionControl& c) { return c.AddSubholdStart(3, 2); }, false,
         {8, 8}, {false, false}},
        {"change start hold", startHeld, [](MotionControl& c) { return c.ChangeSubholdStart(1, 5); }, true,
         {8, 5, 3}, {false, true, false}},
        {"change start hold past the subset", startHeld, [](MotionControl& c) { return c.ChangeSubholdStart(1, 9); },
         true, {8, 7, 1}, {false, true, false}},
        {"change end hold", endHeld, [](MotionControl& c) { return c.ChangeSubholdEnd(1, 10); }, true, {8, 1, 7},
         {false, false, true}},
        {"change a hold that is not there", plain, [](MotionControl& c) { return c.ChangeSubholdEnd(1, 2); }, false,
         {8, 8}, {false, false}},
        {"remove start hold", startHeld, [](MotionControl& c) { return c.RemoveSubholdStart(1); }, true, {8, 8},
         {false, false}},
        {"remove both holds", bothHeld, [](MotionControl& c) { return c.RemoveSubholds(1) == 2; }, true, {8, 8},
         {false, false}},
        {"remove all holds", bothHeld, [](MotionControl& c) { return c.RemoveAllSubholds() == 2; }, true, {8, 8},
         {false, false}},
        {"remove holds of a subset without", plain, [](MotionControl& c) { return c.RemoveSubholds(1) != 0; },
         false, {8, 8}, {false, false}},
    };
    // A new control is built for each case, since the edits change it in place.
    for (const Case& c : cases) {
        auto control = MakeControl(c.pieces);
        EXPECT_EQ(c.edit(*control), c.result) << c.name;
        EXPECT_EQ(CountsOf(*control), c.counts) << c.name;
        EXPECT_EQ(HoldsOf(*control), c.holds) << c.name;
        ExpectConsistent(*control, 16, c.name);
        // Holds stand still, and the set's path is unchanged at its subset boundaries and ends.
        ExpectPoint(control->GetPointAtPercent(0.0f), 0, 0);
        // Subset 1 starts at count 8 of 16 in each case, wherever the holds lie, so the fraction
        // 0.5 must give x = 8. An edit that took counts from the neighbouring subset would shift
        // this point.
        ExpectPoint(control->GetPointAtPercent(0.5f), 8, 0);
        ExpectPoint(control->GetPointAtPercent(1.0f), 16, 0);
        for (const auto& object : control->GetMOList())
            if (object->IsSubhold()) {
                EXPECT_EQ(object->GetLength(), 0.0f) << c.name;
            }
    }
}

TEST(MotionControlTest, HoldQueriesAndStepMultiplierOfNewHolds)
{
    auto control = TwoSubsets();
    // The multiplier is set before the holds are added, because the test asks whether a new hold
    // takes it over from its subset. In the other order, the checks on objects 1 and 3 would not
    // test that.
    control->SetStepMultiplierForSubset(1, 2.0f);
    control->AddSubholdStart(1, 3);
    control->AddSubholdEnd(1, 1);
    EXPECT_TRUE(control->HasSubholdStart(1));
    EXPECT_TRUE(control->HasSubholdEnd(1));
    EXPECT_TRUE(control->SubsetHasSubhold(1));
    EXPECT_FALSE(control->SubsetHasSubhold(0));
    EXPECT_EQ(control->GetSubholdStartCounts(1), 3);
    EXPECT_EQ(control->GetSubholdEndCounts(1), 1);
    EXPECT_EQ(control->GetSubholdEndCounts(0), 0);
    EXPECT_EQ(control->GetMOAt(1)->GetSubset(), 1);
    EXPECT_EQ(control->GetMOAt(1)->GetStepMultiplier(), 2.0f);
    EXPECT_EQ(control->GetMOAt(3)->GetStepMultiplier(), 2.0f);
    // The step size uses the counts of the moving object alone: 8 - 3 - 1 = 4 counts at the
    // multiplier 2 are 8 steps over a path of 8 units, so 1 unit a step. With the holds counted in
    // there would be 16 steps of 0.5.
    EXPECT_EQ(control->GetStepSizeForSubset(1), 8.0f / 8.0f);
}

// ---- Subset edits ------------------------------------------------------------------------------------------------

TEST(MotionControlTest, SplittingAtACountMakesANewSubset)
{
    // The count is measured from the start of the set. The new subset takes what follows the split
    // inside the subset it cuts, and subsets after that keep their numbers and counts.
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        int newSubset, count;
        std::vector<int> counts, subsets;
        float splitX;   // where the new subset starts (or the subset that was there)
    };
    const std::vector<Piece> plain = {{0, 8, P(0, 0), P(8, 0)}, {1, 8, P(8, 0), P(16, 0)}};
    // Count 12 cuts the 8 counts of subset 1 into 4 and 4. On a boundary one side gets 0 counts:
    // at count 8 subset 1 keeps none and the new subset gets its 8, while at count 16 the new one
    // gets none. A number already in use changes nothing. In the held subset the holds are
    // dissolved, so 2 + 4 + 2 counts become 4 and 4 with no hold left.
    const Case cases[] = {
        {"inside a subset", plain, 2, 12, {8, 4, 4}, {0, 1, 2}, 12},
        {"inside the first subset", plain, 5, 2, {2, 6, 8}, {0, 5, 1}, 2},
        {"at a subset's start", plain, 2, 8, {8, 0, 8}, {0, 1, 2}, 8},
        {"at the set's end", plain, 2, 16, {8, 8, 0}, {0, 1, 2}, 16},
        {"an existing subset", plain, 1, 12, {8, 8}, {0, 1}, 8},
        {"inside a held subset",
         {{0, 8, P(0, 0), P(8, 0)}, {1, 2, P(8, 0), P(8, 0), true}, {1, 4, P(8, 0), P(16, 0)},
          {1, 2, P(16, 0), P(16, 0), true}},
         2, 12, {8, 4, 4}, {0, 1, 2}, 12},
    };
    for (const Case& c : cases) {
        auto control = MakeControl(c.pieces);
        control->SplitPathForSubset(c.newSubset, c.count);
        EXPECT_EQ(CountsOf(*control), c.counts) << c.name;
        EXPECT_EQ(SubsetsOf(*control), c.subsets) << c.name;
        int index = 0;
        if (control->FindSubset(c.newSubset, index))
            ExpectPoint(control->GetMOAt(index)->GetPointAt(0.0f), c.splitX, 0);
        // The later checks evaluate by fraction, so the fractions are worked out for the set's 16
        // counts first.
        control->RecalculatePercents(16);
        // Splitting subset 0 into 0 and 5 while subset 1 follows leaves the numbers out of order.
        // The consistency check is left out for such a case; the counts, the numbers and the path
        // are still checked.
        if (std::is_sorted(c.subsets.begin(), c.subsets.end()))
            ExpectConsistent(*control, 16, c.name);
        // One field unit per count: the path is where it was.
        const float x = static_cast<float>(c.count);
        ExpectPoint(control->GetPointAtPercent(x / 16.0f), x, 0);
    }
}

TEST(MotionControlTest, DeletingAndMovingSubsets)
{
    // Subset 1 is removed and subset 0's path runs on to where subset 1 ended.
    auto control = MakeControl({{0, 8, P(0, 0), P(8, 0)}, {1, 4, P(8, 0), P(8, 4)}, {2, 4, P(8, 4), P(0, 4)}});
    EXPECT_TRUE(control->DeleteSubset(1));
    EXPECT_EQ(CountsOf(*control), (std::vector<int>{12, 4}));
    EXPECT_EQ(SubsetsOf(*control), (std::vector<int>{0, 2}));
    ExpectPoint(control->GetMOAt(0)->GetPointAt(1.0f), 8, 4);
    EXPECT_FALSE(control->DeleteSubset(1));
    // Subset 0 has no subset before it that could take over its counts and path, and the call
    // returns false.
    EXPECT_FALSE(control->DeleteSubset(0));

    // The previous subset's end hold moves with the end.
    auto held = MakeControl({{0, 6, P(0, 0), P(6, 0)}, {0, 2, P(6, 0), P(6, 0), true}, {1, 8, P(6, 0), P(6, 6)}});
    EXPECT_TRUE(held->DeleteSubset(1));
    // With an end hold in between, the freed counts go to the hold, 2 + 8 = 10, and the moving
    // object keeps its 6. The performer therefore arrives at count 6 as before, but at the new
    // end.
    EXPECT_EQ(CountsOf(*held), (std::vector<int>{6, 10}));
    ExpectPoint(held->GetMOAt(0)->GetPointAt(1.0f), 6, 6);
    ExpectPoint(held->GetMOAt(1)->GetPointAt(0.0f), 6, 6);

    auto moved = TwoSubsets();
    // Only the time of the boundary moves: subset 0 gives 2 counts to subset 1, and the place
    // where they meet stays (8, 0), now reached at count 6 instead of 8.
    EXPECT_TRUE(moved->MoveSubsetStart(1, 6));
    EXPECT_EQ(CountsOf(*moved), (std::vector<int>{6, 10}));
    ExpectConsistent(*moved, 16, "moved start");
    ExpectPoint(moved->GetPointAtPercent(6.0f / 16.0f), 8, 0);
    EXPECT_FALSE(moved->MoveSubsetStart(3, 2));

    auto shifted = MakeControl({{0, 8, P(0, 0), P(8, 0)}, {1, 4, P(8, 0), P(8, 4)}, {2, 4, P(8, 4), P(0, 4)}});
    // Subsets from 1 on go up by 2, so 1 and 2 become 3 and 4, and subset 0 is left as it is.
    shifted->ShiftSubsets(1, 2);
    EXPECT_EQ(SubsetsOf(*shifted), (std::vector<int>{0, 3, 4}));
}

TEST(MotionControlTest, DuplicatesAndNegativeSubsetsAreRemoved)
{
    qvt::test::LogCapture log;
    // Two moving objects share subset 0. The first stays and the second goes with its counts; the
    // first is neither lengthened nor moved, so it still ends at (4, 0) and a jump to (8, 0)
    // remains.
    auto control = MakeControl({{0, 4, P(0, 0), P(4, 0)}, {0, 4, P(4, 0), P(8, 0)}, {1, 8, P(8, 0), P(16, 0)}});
    control->DeleteDuplicates();
    EXPECT_EQ(CountsOf(*control), (std::vector<int>{4, 8}));
    ExpectPoint(control->GetMOAt(0)->GetPointAt(1.0f), 4, 0);
    EXPECT_TRUE(log.Contains("MotionControl::DeleteDuplicates: Deleting a duplicate with subset=0", wxLOG_Warning));
    // The number of log lines is checked before the second control is cleaned, so it speaks for
    // the first removal alone.
    EXPECT_EQ(log.Lines().size(), 1u);

    // A hold beside the moving object of its own subset is not a duplicate, so both objects of
    // subset 0 stay. The objects numbered -1 go, at the front and at the back.
    auto negative = MakeControl({{-1, 4, P(0, 0), P(4, 0)}, {0, 4, P(4, 0), P(8, 0)}, {0, 4, P(8, 0), P(8, 0), true},
                                 {-1, 4, P(8, 0), P(9, 0)}});
    negative->DeleteDuplicates();
    EXPECT_EQ(SubsetsOf(*negative), (std::vector<int>{0, 0}));
    EXPECT_EQ(HoldsOf(*negative), (std::vector<bool>{false, true}));
}

TEST(MotionControlTest, ReplacingAndStraighteningASubsetPath)
{
    using qvt::test::Line;
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::function<void(MotionControl&)> edit;
        std::vector<int> counts;
    };
    // Takes an index in the list, not a subset number: behind a start hold the moving object of
    // subset 1 is at index 2. The object there must be a MOBezier, since the cast is not checked.
    const auto bend = [](MotionControl& c, int index) {
        // Give the object a corner at (12, 4), so that a straightened path differs from it.
        auto curve = std::make_shared<Bezier>(
            qvt::test::MakeCurve({c.GetMOAt(index)->GetPointAt(0.0f), P(12, 4), c.GetMOAt(index)->GetPointAt(1.0f)},
                                 {Line(), Line()}));
        std::static_pointer_cast<MOBezier>(c.GetMOAt(index))->SetBezier(curve);
    };
    const Case cases[] = {
        {"straighten a subset",
         {{0, 8, P(0, 0), P(8, 0)}, {1, 8, P(8, 0), P(16, 0)}},
         [&](MotionControl& c) { bend(c, 1); c.StraightenPathOfSubset(1); },
         {8, 8}},
        {"straighten at an index",
         {{0, 8, P(0, 0), P(8, 0)}, {1, 8, P(8, 0), P(16, 0)}},
         [&](MotionControl& c) { bend(c, 1); c.StraightenPathAt(1); },
         {8, 8}},
        {"straighten a subset that starts with a hold",
         {{0, 8, P(0, 0), P(8, 0)}, {1, 2, P(8, 0), P(8, 0), true}, {1, 6, P(8, 0), P(16, 0)}},
         [&](MotionControl& c) { bend(c, 2); c.StraightenPathOfSubset(1); },
         {8, 8}},
        {"replace a subset's object",
         {{0, 8, P(0, 0), P(8, 0)}, {1, 2, P(8, 0), P(8, 0), true}, {1, 6, P(8, 0), P(16, 0)}},
         [&](MotionControl& c) { c.SetMOForSubset(qvt::test::StraightMO(P(8, 0), P(16, 0), 1, 9), 1); },
         {8, 8}},
    };
    // The edits work on a whole subset: holds in it disappear and their counts join the one object
    // left, 2 + 6 = 8.
    for (const Case& c : cases) {
        auto control = MakeControl(c.pieces);
        // The last object is the moving object of subset 1 in each case. Its multiplier has to
        // survive even when the object itself is replaced, and is found at index 1 afterwards.
        control->GetMOAt(control->GetNumberOfMOs() - 1)->SetStepMultiplier(2.0f);
        c.edit(*control);
        EXPECT_EQ(CountsOf(*control), c.counts) << c.name;
        EXPECT_EQ(SubsetsOf(*control), (std::vector<int>{0, 1})) << c.name;
        EXPECT_FALSE(control->SubsetHasSubhold(1)) << c.name;
        EXPECT_EQ(control->GetMOAt(1)->GetStepMultiplier(), 2.0f) << c.name;
        // The bent path is 2 * sqrt(32), about 11.3 units long, so a length of 8 means the corner
        // is gone. The same goes for the point at 0.75, which is (12, 0) on the straight path.
        EXPECT_FLOAT_EQ(control->GetPathLengthForSubset(1), 8.0f) << c.name;
        ExpectPoint(control->GetPointAtPercent(0.75f), 12, 0);
        ExpectConsistent(*control, 16, c.name);
    }
}

// ---- Copies ------------------------------------------------------------------------------------------------------

TEST(MotionControlTest, CopyingARangeFromAnotherPerformer)
{
    // This performer and another over the same two subsets; the other's subset 1 turns north.
    struct Case {
        const char* name;
        int beginSubset, endSubset;
        bool copyPaths;
        float x1, y1;   // end of subset 1 afterwards
        float sx, sy;   // start of subset 1 afterwards
    };
    // An end subset of -1 copies to the end of the set. Without the paths, subset 1 takes over the
    // other performer's start (5, 0) but keeps its own end at (16, 0).
    const Case cases[] = {
        {"paths to the end", 1, -1, true, 5, 8, 5, 0},
        {"paths of subset 1", 1, 1, true, 5, 8, 5, 0},
        {"start point only", 1, -1, false, 16, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = TwoSubsets();
        AddEvent(*mine, 12, CE_TYPE_MARCHING_TECHNIQUE);
        auto other = MakeControl({{0, 8, P(0, 0), P(5, 0)}, {1, 8, P(5, 0), P(5, 8)}});
        AddEvent(*other, 10, CE_TYPE_UNIFORM_CHANGE);
        mine->CopyFrom(1, c.beginSubset, 8, *other, c.endSubset, 16, c.copyPaths);
        EXPECT_EQ(mine->GetNumberOfMOs(), 2);
        EXPECT_EQ(SubsetsOf(*mine), (std::vector<int>{0, 1}));
        ExpectPoint(mine->GetMOAt(1)->GetPointAt(0.0f), c.sx, c.sy);
        ExpectPoint(mine->GetMOAt(1)->GetPointAt(1.0f), c.x1, c.y1);
        // Count events are copied even when the paths are not. This performer's event at count 12
        // lies in the copied stretch and is replaced by the other's event, which keeps its count
        // 10.
        EXPECT_TRUE(mine->GetCountControl()->HasEvent(CE_TYPE_UNIFORM_CHANGE, 10));
        EXPECT_FALSE(mine->GetCountControl()->HasEvent(CE_TYPE_MARCHING_TECHNIQUE, 12));
        if (c.copyPaths) {
            // The copied object must be a separate one: shared, the edit made here would move the
            // other performer as well.
            EXPECT_NE(mine->GetMOAt(1), other->GetMOAt(1));
            mine->GetMOAt(1)->SetEndPoint(P(0, 0));
            ExpectPoint(other->GetMOAt(1)->GetPointAt(1.0f), 5, 8);
        }
    }

    qvt::test::LogCapture log;
    auto mine = TwoSubsets();
    // Subset 4 does not exist here, so the copy is refused with an error and the list stays as it
    // was. The temporary control passed by reference lives until the call has returned.
    mine->CopyFrom(1, 4, 0, *TwoSubsets(), -1, 16, true);
    EXPECT_TRUE(log.Contains("MotionControl::CopyFrom Doesn't have begin subset. subset=4", wxLOG_Error));
    EXPECT_EQ(mine->GetNumberOfMOs(), 2);
}

TEST(MotionControlTest, AssignmentAndAppendingCopyObjectsAndEvents)
{
    auto mine = MakeControl({{0, 8, P(0, 0), P(8, 0)}});
    AddEvent(*mine, 0, CE_TYPE_ANGLE_LOWER_BODY);
    auto next = MakeControl({{0, 4, P(8, 0), P(8, 4)}, {1, 4, P(8, 4), P(8, 8)}});
    AddEvent(*next, 2, CE_TYPE_UNIFORM_CHANGE);

    // The appended motion is placed behind the 8 counts and the one subset already there: its
    // subsets 0 and 1 become 1 and 2, and its event at count 2 moves to 2 + 8 = 10. The objects
    // are copied, not shared.
    mine->AppendFrom(*next, 0);
    EXPECT_EQ(CountsOf(*mine), (std::vector<int>{8, 4, 4}));
    EXPECT_EQ(SubsetsOf(*mine), (std::vector<int>{0, 1, 2}));
    ExpectConsistent(*mine, 16, "appended");
    EXPECT_TRUE(mine->GetCountControl()->HasEvent(CE_TYPE_UNIFORM_CHANGE, 10));
    EXPECT_TRUE(mine->GetCountControl()->HasEvent(CE_TYPE_ANGLE_LOWER_BODY, 0));
    EXPECT_NE(mine->GetMOAt(1), next->GetMOAt(0));
    // Appending a control to itself does nothing, so the list is not read while it grows.
    mine->AppendFrom(*mine, 0);
    EXPECT_EQ(mine->GetNumberOfMOs(), 3);

    // Assignment makes its own objects, so moving an end in the copy leaves the original's end at
    // (8, 0).
    MotionControl copy;
    copy = *mine;
    EXPECT_EQ(CountsOf(copy), CountsOf(*mine));
    EXPECT_TRUE(copy.GetCountControl()->HasEvent(CE_TYPE_UNIFORM_CHANGE, 10));
    copy.GetMOAt(0)->SetEndPoint(P(0, 0));
    ExpectPoint(mine->GetMOAt(0)->GetPointAt(1.0f), 8, 0);

    // Undo shares the objects of a list; an empty list changes nothing.
    MotionControl shared;
    // In contrast to assignment, SetMOList keeps the very pointers it is given, so an edit through
    // one control shows in the other. An empty list is ignored, and the objects already there
    // remain.
    shared.SetMOList(mine->GetMOList());
    EXPECT_EQ(shared.GetMOAt(2), mine->GetMOAt(2));
    shared.SetMOList({});
    EXPECT_EQ(shared.GetNumberOfMOs(), 3);
}

// ---- Files ---------------------------------------------------------------------------------------------------------

namespace {

// A set of 16 counts: a curve, a start hold, a rotation and a multi motion.
std::unique_ptr<MotionControl> MixedControl()
{
    auto control = MakeControl({{0, 4, P(0, 0), P(4, 0)}, {1, 2, P(4, 0), P(4, 0), true}});
    auto rotation = std::make_shared<MORotate>();
    // A quarter turn counter-clockwise about (4, 4) takes the performer from (4, 0) to (8, 4),
    // where the multi motion begins. The start is set before the flag is switched on: with the
    // flag on, setting the start would move the first centre along with it.
    rotation->SetAngle(90);
    rotation->SetCenters(P(4, 4), P(4, 4));
    rotation->SetStartPoint(P(4, 0));
    rotation->SetCenterFollowsStart(true);
    rotation->SetSubset(1);
    rotation->SetCounts(6);
    auto multi = std::make_shared<MOMulti>();
    auto first = qvt::test::StraightMO(P(8, 4), P(8, 8));
    // The parts carry cumulative fractions like the objects of a set, here within the multi
    // motion: the first ends half way and the second at 1.
    first->SetPercentOfSet(0.5f);
    auto second = qvt::test::StraightMO(P(8, 8), P(12, 8));
    second->SetPercentOfSet(1.0f);
    multi->AddPart(first);
    multi->AddPart(second);
    multi->SetSubset(2);
    multi->SetCounts(4);
    multi->SetStepMultiplier(2.0f);
    // Works on a copy of the list and hands it back through SetMOList. The fractions have to be
    // worked out afterwards; for 4, 2, 6 and 4 counts they are 0.25, 0.375, 0.75 and 1.
    MotionControl::MOList list = control->GetMOList();
    list.push_back(rotation);
    list.push_back(multi);
    control->SetMOList(list);
    control->RecalculatePercents(16);
    AddEvent(*control, 0, CE_TYPE_ANGLE_LOWER_BODY);
    AddEvent(*control, 9, CE_TYPE_INSTRUMENT_POSE);
    return control;
}

void ExpectSameControl(const MotionControl& actual, const MotionControl& expected)
{
    // The loop below uses the expected list's indices on both controls, so differing sizes must
    // end the comparison here. The assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.GetNumberOfMOs(), expected.GetNumberOfMOs());
    for (int i = 0; i < expected.GetNumberOfMOs(); ++i) {
        SCOPED_TRACE(i);
        const MotionObject& a = *actual.GetMOAt(i);
        const MotionObject& e = *expected.GetMOAt(i);
        // Applied to references, typeid gives the type the object really has, so a rotation read
        // back as a curve fails even if its numbers agree.
        EXPECT_EQ(typeid(a), typeid(e));
        EXPECT_EQ(a.GetSubset(), e.GetSubset());
        EXPECT_EQ(a.GetCounts(), e.GetCounts());
        EXPECT_NEAR(a.GetPercentOfSet(), e.GetPercentOfSet(), 1e-6);
        EXPECT_EQ(a.GetStepMultiplier(), e.GetStepMultiplier());
        EXPECT_EQ(a.IsSubhold(), e.IsSubhold());
    }
    // The step is 1/16, which a float holds exactly, so the sum reaches 1.0 without rounding. That
    // gives 17 points, one for each count of the 16-count set and its end.
    for (float f = 0.0f; f <= 1.0f; f += 0.0625f) {
        SCOPED_TRACE(f);
        const VECTOR3 point = expected.GetPointAtPercent(f);
        ExpectPoint(actual.GetPointAtPercent(f), point.x, point.y);
    }
    // Asks for both types at both counts. The pairs without an event are compared too, so one
    // stored at the wrong count is noticed.
    for (short count : {0, 9})
        for (int type : {CE_TYPE_ANGLE_LOWER_BODY, CE_TYPE_INSTRUMENT_POSE})
            EXPECT_EQ(actual.GetCountControl()->HasEvent(type, count),
                      expected.GetCountControl()->HasEvent(type, count));
}

rapidjson::Document SetJson(const MotionControl& control, int setId)
{
    // Builds the set in the form ImportJsonRapid reads: the set's id, its count events and an
    // array of moves. AddMember and PushBack take over the value they are given and leave it null,
    // so each move needs a new entry; the values live in the document's allocator and must not
    // outlive it.
    rapidjson::Document document;
    document.SetObject();
    auto& allocator = document.GetAllocator();
    document.AddMember("setId", setId, allocator);
    rapidjson::Value events;
    control.EmitCountEvents(events, allocator);
    document.AddMember("countEvents", events, allocator);
    rapidjson::Value moves(rapidjson::kArrayType);
    for (int i = 0; i < control.GetNumberOfMOs(); ++i) {
        rapidjson::Value entry(rapidjson::kObjectType);
        control.EmitMoveJsonRapid(i, entry, allocator);
        moves.PushBack(entry, allocator);
    }
    document.AddMember("moves", moves, allocator);
    return document;
}

} // namespace

TEST(MotionControlTest, JsonRoundTripOfEveryKind)
{
    const auto control = MixedControl();
    const rapidjson::Document document = SetJson(*control, 1);
    const rapidjson::Value& moves = document["moves"];
    ASSERT_EQ(moves.Size(), 4u);
    // The start counts are the running sum of the counts before each move: 0, 4, 4 + 2 = 6 and 6 +
    // 6 = 12.
    const int starts[] = {0, 4, 6, 12};
    for (rapidjson::SizeType i = 0; i < 4; ++i)
        EXPECT_EQ(moves[i]["count"].GetInt(), starts[i]);

    // The text is valid JSON for other tools too.
    qvt::test::TempDir dir("motion-json");
    const std::string path = dir.Path() + "/set.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before python3 reads it. The check needs python3 on the path of the machine that runs the
    // tests.
    std::ofstream(path) << qvt::test::ToJsonText(document);
    EXPECT_EQ(std::system(("python3 -m json.tool " + path + " > /dev/null").c_str()), 0);

    // The counts of the move out of set 1 are looked up under set 2, hence the key 2. The object
    // is not handed to the import, but has to exist while the import runs.
    qvt::test::FakeSetQueries sets(std::map<int, int>{{2, 16}});
    MotionControl loaded;
    loaded.ImportJsonRapid(document);
    ExpectSameControl(loaded, *control);
}

TEST(MotionControlTest, JsonCountsAreRecoveredFromStartCounts)
{
    qvt::test::FakeSetQueries sets(std::map<int, int>{{3, 16}});
    // Without stored counts a move lasts until the next one starts: 4 - 0 = 4 and 10 - 4 = 6. The
    // last runs to the end of the set, 16 - 10 = 6, with the 16 taken from the entry for set 3.
    // Positions are stored at ten times the field units, so 40 is x = 4.
    rapidjson::Document document;
    document.Parse(R"({"setId": 2, "moves": [
        {"count": 0, "subset": 0, "position": [0, 0], "positionEnd": [40, 0]},
        {"count": 4, "subset": 1, "position": [40, 0], "positionEnd": [100, 0]},
        {"count": 10, "subset": 2, "position": [100, 0], "positionEnd": [160, 0]}]})");
    MotionControl control;
    control.ImportJsonRapid(document);
    EXPECT_EQ(CountsOf(control), (std::vector<int>{4, 6, 6}));
    EXPECT_EQ(control.GetMOAt(0)->GetPercentOfSet(), 0.25f);
    EXPECT_EQ(control.GetMOAt(1)->GetPercentOfSet(), 0.625f);
    EXPECT_EQ(control.GetMOAt(2)->GetPercentOfSet(), 1.0f);
    ExpectPoint(control.GetPointAtPercent(0.5f), 8, 0);

    // Stored counts win over start counts.
    document.Parse(R"({"setId": 2, "moves": [{"counts": 10, "count": 0}, {"count": 4}]})");
    control.ImportJsonRapid(document);
    // The start counts alone would give the first move 4 - 0 = 4 counts. The stored 10 is used
    // instead, and its fraction is 10 / 16 = 0.625. The import also replaces the three moves read
    // before.
    EXPECT_EQ(control.GetMOAt(0)->GetCounts(), 10);
    EXPECT_EQ(control.GetMOAt(0)->GetPercentOfSet(), 0.625f);
    EXPECT_EQ(control.GetMOAt(1)->GetPercentOfSet(), 1.0f);

    // A set the drill does not have: the moves keep their own counts and the fractions follow them.
    qvt::test::LogCapture log;
    document.Parse(R"({"setId": 7, "moves": [{"counts": 8}, {"count": 8}, {"counts": 16}]})");
    control.ImportJsonRapid(document);
    EXPECT_TRUE(log.Contains("set 8 has no counts in the drill", wxLOG_Warning));
    EXPECT_EQ(CountsOf(control), (std::vector<int>{8, 8, 16}));
    // With no length known for the set, the sum of the moves takes its place: 8 + 8 + 16 = 32, and
    // the second move ends at 16 / 32 = 0.5.
    EXPECT_EQ(control.GetMOAt(1)->GetPercentOfSet(), 0.5f);
    ExpectConsistent(control, 32, "set outside the drill");
}

// Counts near the largest int (a damaged file) are held so that the moves of a set add up to no more than a set
// holds; nothing is summed past an int.
TEST(MotionControlTest, CountsBeyondWhatASetHoldsAreHeldInBothFileForms)
{
    qvt::test::FakeSetQueries sets(std::map<int, int>{{3, 16}});
    // The counts of a set add up to at most 32767, and a move gets no more than the earlier ones
    // left: after 20000 there are 12767. Negative counts become 0. Start counts are held inside
    // the 16 counts and in order: in the last case the starts become 0, 4 and 4, which gives 4, 0
    // and 12 counts.
    const struct {
        const char* moves;
        std::vector<int> counts;
    } cases[] = {
        {R"([{"counts": 2147483647}, {"counts": 2147483647}, {"counts": 4}])", {32767, 0, 0}},
        {R"([{"counts": 20000}, {"counts": 20000}])", {20000, 12767}},
        {R"([{"counts": -2147483647}, {"counts": 4}])", {0, 4}},
        // Start counts outside the set: a move starts within what is left of it.
        {R"([{"count": 0}, {"count": -2147483648}])", {0, 16}},
        {R"([{"count": 0}, {"count": 2147483647}, {"count": 4}])", {4, 0, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        rapidjson::Document document;
        document.Parse((std::string(R"({"setId": 2, "moves": )") + c.moves + "}").c_str());
        // The numbers are extreme but still valid JSON, so a parse error would mean that the case
        // itself is written wrongly.
        ASSERT_FALSE(document.HasParseError());
        MotionControl control;
        control.ImportJsonRapid(document);
        EXPECT_EQ(CountsOf(control), c.counts);
        // A sum that ran past an int could turn negative and would show here as a negative
        // fraction.
        for (const auto& object : control.GetMOList())
            EXPECT_GE(object->GetPercentOfSet(), 0.0f);
    }

    // A set the drill does not have: the moves' own counts, held the same way.
    qvt::test::LogCapture log;
    rapidjson::Document outside;
    outside.Parse(R"({"setId": 7, "moves": [{"counts": 2147483647}, {"counts": 2147483647}]})");
    MotionControl alone;
    alone.ImportJsonRapid(outside);
    EXPECT_EQ(CountsOf(alone), (std::vector<int>{32767, 0}));
    // The sum of the held counts is 32767 and the first move has them all, so it ends at 1.
    EXPECT_EQ(alone.GetMOAt(0)->GetPercentOfSet(), 1.0f);

    // The archive form: the old "rest of the set" (-1) stays.
    const auto control = Counts448();
    // The counts are set directly on the objects, past any check, to put such values into the
    // archive; they are held when it is read.
    control->GetMOAt(0)->SetCounts(2147483647);
    control->GetMOAt(1)->SetCounts(2147483647);
    control->GetMOAt(2)->SetCounts(-1);
    MotionControl loaded;
    ThroughArchive(*control, loaded);
    EXPECT_EQ(CountsOf(loaded), (std::vector<int>{32767, 0, -1}));
    // The total is the plain sum, with the -1 included: 32767 + 0 - 1 = 32766.
    EXPECT_EQ(loaded.GetTotalCounts(), 32766);
}

TEST(MotionControlTest, JsonWithoutMovesIsRefused)
{
    // The three texts are an object without moves, moves that are not an array, and a document
    // that is not an object. The last must be refused before a member is looked up in it.
    for (const char* text : {R"({"setId": 0})", R"({"moves": {}})", "[]"}) {
        rapidjson::Document document;
        document.Parse(text);
        MotionControl control;
        try {
            control.ImportJsonRapid(document);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Missing required 'moves' field in motion control.");
        }
        // A refused import leaves the control with the one object it was built with, so it can
        // still be evaluated.
        EXPECT_EQ(control.GetNumberOfMOs(), 1);
    }
}

TEST(MotionControlTest, ArchiveRoundTripOfEveryKind)
{
    const auto control = MixedControl();
    MotionControl loaded;
    ThroughArchive(*control, loaded);
    ExpectSameControl(loaded, *control);
    // The comparison above does not look at this flag, so it is checked by itself. The rotation is
    // at index 2, behind the curve and the hold.
    const auto rotation = std::dynamic_pointer_cast<MORotate>(loaded.GetMOAt(2));
    ASSERT_TRUE(rotation);
    EXPECT_TRUE(rotation->GetCenterFollowsStart());
}

TEST(MotionControlTest, ArchiveWithoutObjectsGivesOneDefaultCurve)
{
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        // Writes by hand what the control's loading expects, in its order: the count events first,
        // then the number of objects, here 0.
        CountControl events;
        events.ClearAll();
        ar << events;
        ar << 0;
    }
    // No motion control can be written without objects, so its class header (not tracked, version 0) is put in
    // by hand; the count events hold no entry, so no other class is numbered after it.
    std::string text = stream.str();
    const std::string header = "22 serialization::archive 20 ";
    // The place to insert is found by the length of the header alone; the text is not compared
    // with it. If the archive's opening differs in length, the class header lands in the wrong
    // place and the reading fails.
    text.insert(header.size(), "0 0 ");
    qvt::test::LogCapture log;
    std::istringstream in(text);
    qvt::TextIArchive ar(in);
    MotionControl loaded;
    ar >> loaded;
    EXPECT_TRUE(log.Contains("MotionControl::load: No MOs found to be loaded", wxLOG_Error));
    // After the error the control still holds one object, a curve, so code that takes the first
    // object without asking keeps working.
    ASSERT_EQ(loaded.GetNumberOfMOs(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(loaded.GetMOAt(0)));
}
