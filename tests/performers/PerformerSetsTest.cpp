// The performer's per-set data kept in step with the drill: adding, deleting, merging and splitting sets, subset
// edits, stepping from subset to subset and subholds, on the small fixture drill.

#include "performers/PerformerDrillFixture.h"
#include "sets/SetSubsetCount.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

using qvt::test::PerformerDrillFixture;
using qvt::test::UniformOf;

namespace {

// The list holds the drill's sets and counts while the performer keeps its own paths, records and
// events, so the tests that add, merge or split sets edit both. Sets 1 to 4 stand at (0, 0), (8,
// 0), (8, 8) and (0, 8), and set 1 bends through (4, 4) at count 4, where its subset 1 starts.
class PerformerSetsTest : public PerformerDrillFixture {
protected:
    // Compares x and y only; a difference in z goes unnoticed.
    void ExpectPoint(const VECTOR3& actual, float x, float y)
    {
        EXPECT_NEAR(actual.x, x, 1e-3f);
        EXPECT_NEAR(actual.y, y, 1e-3f);
    }
    // Every set's path starts at its stored position and ends at the next set's (the last at its own).
    void ExpectJoined()
    {
        const int n = performer->GetNumberOfSets();
        for (int set = 1; set <= n; ++set) {
            SCOPED_TRACE(set);
            const VECTOR3 start = performer->GetSetData(set)->GetPosition();
            const VECTOR3 end = performer->GetSetData(set < n ? set + 1 : set)->GetPosition();
            ExpectPoint(Path(set).GetPointAtPercent(0.0f), start.x, start.y);
            ExpectPoint(Path(set).GetPointAtPercent(1.0f), end.x, end.y);
            // The counts come from the list, so a test has to bring both list and performer up to
            // date before it calls this check.
            EXPECT_EQ(Path(set).GetTotalCounts(), list->GetCountsForSet(set));
        }
    }
};

} // namespace

TEST_F(PerformerSetsTest, FixtureIsJoined)
{
    ExpectJoined();
    EXPECT_EQ(RecordIds(1), (std::vector<int>{0, 1}));
}

TEST_F(PerformerSetsTest, InsertingASetBeforeTheFirst)
{
    list->AddNewSet(8, 1, false, false);
    // The new set becomes set 1 and the old ones move up by one, which is why the old subset (1,
    // 1) is looked up as (2, 1) below.
    performer->AddSet(1);
    ASSERT_EQ(performer->GetNumberOfSets(), 5);
    ExpectJoined();
    ExpectPoint(Path(1).GetPointAtPercent(0.5f), 0, 0); // the new set holds
    ExpectPoint(performer->GetPosition(2, 1), 4, 4);    // the old set 1, unchanged
    // The event at count 0 belongs to the new first set and not to set 2, yet set 2 still starts
    // in the same uniform.
    EXPECT_TRUE(Events(1).HasEvent(1707, 0));
    EXPECT_FALSE(Events(2).HasEvent(1707, 0));
    EXPECT_EQ(UniformOf(Start(2)), "Red");
}

TEST_F(PerformerSetsTest, AppendingASet)
{
    list->AddNewSet(8, -1, false, true);
    performer->AddSet(4);
    ASSERT_EQ(performer->GetNumberOfSets(), 5);
    ExpectJoined();
    // The appended set stands where set 4 does, and the uniform and pose in force there carry over
    // to it.
    ExpectPoint(performer->GetPosition(5, 0), 0, 8);
    EXPECT_EQ(UniformOf(Start(5)), "Blue");
    EXPECT_EQ(Start(5).GetInstrumentPose()->GetPoseType(), 1711);
}

TEST_F(PerformerSetsTest, DeletingSets)
{
    performer->DeletePosition(2); // its pose event goes with it
    list->DeleteSet(2);
    ASSERT_EQ(performer->GetNumberOfSets(), 3);
    ExpectJoined();
    // Set 1 now leads straight to the old set 3, which has become set 2.
    ExpectPoint(Path(1).GetPointAtPercent(1.0f), 8, 8);
    EXPECT_EQ(Start(2).GetInstrumentPose()->GetPoseType(), 1710);

    // This adds a record to the set data alone, with no motion object behind it. Once set 3 is
    // deleted, set 2 is the last set and keeps only record 0.
    performer->GetSetData(2)->InsertSubset(2);
    performer->DeletePosition(3);
    list->DeleteSet(3);
    EXPECT_EQ(RecordIds(2), (std::vector<int>{0}));

    qvt::test::LogCapture log;
    Performer single;
    single.AddSet(0);
    // The only set cannot be deleted: the call logs an error and the set stays.
    single.DeletePosition(1);
    EXPECT_EQ(single.GetNumberOfSets(), 1);
    EXPECT_TRUE(log.Contains("Performer::DeletePosition set 1 is out of bounds", wxLOG_Error));
}

TEST_F(PerformerSetsTest, MergingASetIntoThePrevious)
{
    list->ConvertSetToSubset(3, false);
    // Old set 3 becomes subset 1 of set 2, starting at count 8. Its event at count 4 therefore
    // moves to 8 + 4 = 12, where the performer is halfway from (8, 8) to (0, 8).
    performer->ConvertSetToSubset(3, 0);
    ASSERT_EQ(performer->GetNumberOfSets(), 3);
    EXPECT_EQ(RecordIds(2), (std::vector<int>{0, 1}));
    EXPECT_EQ(Path(2).GetTotalCounts(), 16);
    EXPECT_TRUE(Events(2).HasEvent(1707, 12));
    ExpectPoint(performer->GetPositionAtCount(2, 12), 4, 8);
    ExpectPoint(performer->GetPosition(2, 1), 8, 8);
    ExpectJoined();
}

TEST_F(PerformerSetsTest, SplittingASetAtASubset)
{
    performer->SetCountEvent(1, 6, std::make_unique<CEUniformChange>("Green"));
    performer->GetSetData(1)->SetFormName("Form 2 Set 1 Subset 1", 1);
    list->ConvertSubsetToSet(1, 1);
    // The last argument is the count at which the subset starts. Counts from 4 on go to the new
    // set 2 and are numbered from 0 again, so the event at count 6 ends up at 6 - 4 = 2.
    performer->ConvertSubsetToSet(1, 1, 4);
    ASSERT_EQ(performer->GetNumberOfSets(), 5);
    EXPECT_EQ(Path(1).GetTotalCounts(), 4);
    EXPECT_EQ(Path(2).GetTotalCounts(), 4);
    ExpectPoint(performer->GetPosition(2, 0), 4, 4);
    // Two of the four counts from (4, 4) to (8, 0) give (6, 2).
    ExpectPoint(performer->GetPositionAtCount(2, 2), 6, 2);
    EXPECT_EQ(RecordIds(1), (std::vector<int>{0}));
    EXPECT_EQ(RecordIds(2), (std::vector<int>{0}));
    // The form name moves from subset 1 to subset 0 of the new set with its text unchanged, so it
    // still mentions the old numbers.
    EXPECT_EQ(performer->GetSetData(2)->GetFormName(0), "Form 2 Set 1 Subset 1");
    EXPECT_TRUE(Events(2).HasEvent(1707, 2));
    EXPECT_FALSE(Events(1).HasEvent(1707, 6));
    EXPECT_EQ(Start(2).GetAngleUpperBody()->GetAngle(), 90.0f);
    EXPECT_EQ(UniformOf(Start(3)), "Green");
    ExpectJoined();
}

TEST_F(PerformerSetsTest, InsertingDeletingAndShiftingSubsets)
{
    // Count 4 of 8 lies halfway between (8, 8) and (0, 8), so the path is cut at (4, 8) and its
    // shape stays the same.
    performer->InsertSubset(3, 1, 4);
    EXPECT_EQ(RecordIds(3), (std::vector<int>{0, 1}));
    ExpectPoint(performer->GetPosition(3, 1), 4, 8);
    performer->InsertSubset(3, 2, 4); // a motion object starts there already: the record only
    EXPECT_EQ(Path(3).GetNumberOfMOs(), 2);
    EXPECT_EQ(RecordIds(3), (std::vector<int>{0, 1, 2}));
    // Record 2 has no motion object of its own, so it is removed from the set data only, leaving
    // the path as it is.
    performer->GetSetData(3)->DeleteSubset(2);

    // Renumbers the records from subset 1 on by the offset 1, so {0, 1} becomes {0, 2}; the call
    // with -1 below shifts it back.
    performer->ShiftSubsets(3, 1, 1);
    EXPECT_EQ(RecordIds(3), (std::vector<int>{0, 2}));
    EXPECT_TRUE(performer->HasSubset(3, 2));
    performer->ShiftSubsets(3, 2, -1);

    EXPECT_TRUE(performer->DeleteSubset(1, 1));
    EXPECT_EQ(RecordIds(1), (std::vector<int>{0}));
    // Without the bend at (4, 4) the path runs straight from (0, 0) to (8, 0), so count 4 is at
    // (4, 0).
    ExpectPoint(performer->GetPositionAtCount(1, 4), 4, 0);
    EXPECT_FALSE(performer->DeleteSubset(7, 1));
    ExpectJoined();
}

TEST_F(PerformerSetsTest, SteppingBetweenSubsets)
{
    struct Case {
        int set, subset;
        bool result;
        int outSet, outSubset;
    };
    // At the end of the drill, or for a set beyond it, the result is false but the outputs are
    // still written, with the last subset. The -5 start values would show an output left alone.
    const Case next[] = {{1, 0, true, 1, 1}, {1, 1, true, 2, 0}, {4, 0, false, 4, 0}, {9, 0, false, 4, 0}};
    for (const Case& c : next) {
        int set = -5;
        int subset = -5;
        EXPECT_EQ(performer->GetNextSubset(c.set, c.subset, set, subset), c.result);
        EXPECT_EQ(set, c.outSet);
        EXPECT_EQ(subset, c.outSubset);
    }
    // The first subset of the drill has nothing before it and yields itself. A subset that set 3
    // does not have also leads to (1, 0), not to a neighbour.
    const Case previous[] = {{2, 0, true, 1, 1}, {1, 1, true, 1, 0}, {1, 0, true, 1, 0}, {3, 4, true, 1, 0}};
    for (const Case& c : previous) {
        int set = -5;
        int subset = -5;
        performer->GetPreviousSubset(c.set, c.subset, set, subset);
        EXPECT_EQ(set, c.outSet);
        EXPECT_EQ(subset, c.outSubset);
    }
    SetSubsetCount moment(1, 0, 0);
    performer->StepToNextSubset(moment);
    // The arguments are set, count and subset: subset 1 of set 1 starts at count 4.
    EXPECT_EQ(moment, SetSubsetCount(1, 4, 1));
}

TEST_F(PerformerSetsTest, SubholdsAreOutOfRangeInTheLastSet)
{
    EXPECT_EQ(performer->GetSubholdStart(2, 0), 2);
    EXPECT_TRUE(performer->HasSubhold(2, 0));
    performer->SetSubholdStart(2, 0, 3);
    EXPECT_EQ(performer->GetSubholdStart(2, 0), 3);
    performer->SetSubholdStart(2, 0, 0);
    EXPECT_EQ(performer->GetSubholdStart(2, 0), 0);

    performer->SetSubholdEnd(4, 0, 2);
    // The performer reports -1 and no subhold for the last set, although the set data below has
    // stored the value.
    EXPECT_EQ(performer->GetSubholdEnd(4, 0), -1);
    EXPECT_FALSE(performer->HasSubhold(4, 0));
    EXPECT_TRUE(performer->GetSetData(4)->HasSubhold(0));

    performer->SetStepMultiplier(3, 0, 2.0f);
    EXPECT_EQ(performer->GetStepMultiplier(3, 0), 2.0f);
    // A set that does not exist gives the neutral multiplier 1.
    EXPECT_EQ(performer->GetStepMultiplier(9, 0), 1.0f);
}

TEST_F(PerformerSetsTest, LoadCleanUpTrimsToTheDrill)
{
    // Record 3 has no subset in the drill, and the list then loses set 4 while the performer still
    // has it. The clean-up removes both leftovers and keeps record 1 of set 1, which the drill
    // does have.
    performer->GetSetData(2)->InsertSubset(3);
    list->DeleteSet(4);
    performer->DeleteOrphanedSetsAndSubsets();
    EXPECT_EQ(performer->GetNumberOfSets(), 3);
    EXPECT_EQ(RecordIds(2), (std::vector<int>{0}));
    EXPECT_EQ(RecordIds(1), (std::vector<int>{0, 1}));
}
