// The edits of the set properties on the drill of the undo tests (3 sets of 8 counts, set 2 here made 8 + 4; five
// performers), with the timeline's axis linked to the set list: each edit changes the
// drill as the set list rules say, is one step of the history, and undo and redo give back exactly the drill
// before and after it; holds inside a set survive the round trip.

#include "edits/SetEdits.h"
#include "sets/DrillSet.h"
#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "timing/TimelineModel.h"
#include "timing/TimeAxisTestSupport.h"
#include "undo/UndoFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

class SetEditsTest : public qvt::test::UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Set 2's 4 + 4 becomes 8 + 4.
        sets->SetCountsForSet(2, 12);
        sets->MoveSubsetStart(8, 2, 1);
        list->MoveSubsetStart(8, 2, 1);
        timeline = std::make_unique<TimelineModel>();
        timeline->Install();
        timeline->GetAxis().CalculateSetAndCount();
        // Performer 1 holds for 2 counts at the start of set 2's second subset.
        ASSERT_TRUE(P(1)->GetSetData(2)->GetMotionControl()->AddSubholdStart(1, 2));
        sets->SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance()->ClearAll();
    }
    void TearDown() override
    {
        timeline.reset();
        UndoFixture::TearDown();
    }

    std::vector<int> SubsetCounts(int set) { return qvt::test::SubsetCounts(*sets, set); }
    // Undoes, redoes and undoes the step just made: the recorded times and the drill go back to those before it,
    // and forward to those it left.
    void ExpectUndoRedoUndoWithTimes(const std::vector<int>& timesBefore, const std::string& before)
    {
        const TimeAxis& axis = timeline->GetAxis();
        const std::vector<int> timesAfter = axis.GetSetTimes();
        const std::string after = Snapshot();
        UndoSingleton* undo = UndoSingleton::GetInstance();
        undo->Undo();
        EXPECT_EQ(axis.GetSetTimes(), timesBefore) << "after undo";
        EXPECT_EQ(Differences(Snapshot(), before), "") << "after undo";
        undo->Redo();
        EXPECT_EQ(axis.GetSetTimes(), timesAfter) << "after redo";
        EXPECT_EQ(Differences(Snapshot(), after), "") << "after redo";
        undo->Undo();
        EXPECT_EQ(axis.GetSetTimes(), timesBefore) << "after the second undo";
        EXPECT_EQ(Differences(Snapshot(), before), "") << "after the second undo";
    }
    // Music timing on with a time recorded for each of the three sets, the tempos derived from them.
    void RecordMusicTimes()
    {
        TimeAxis& axis = timeline->GetAxis();
        axis.SetUseMusicTempo(true);
        axis.SetSetTimes({0, 4000, 7000});
        axis.ApplySetTimes();
        axis.CalculateSetAndCount();
    }

    std::unique_ptr<TimelineModel> timeline;
};

TEST_F(SetEditsTest, CountsResizeTheLastSubsetMoveAMomentOutsideAndUndoExactly)
{
    struct Case {
        const char* name;
        int set, subset, countInSubset;  // the moment of the edit
        int counts;
        std::vector<int> subsets;  // of the set afterwards
        int countAfter;            // the current count in the set afterwards
    };
    const Case cases[] = {
        {"8 + 4 to 16 at the first subset", 2, 0, 0, 16, {8, 8}, 0},
        {"8 + 4 to 16 at the second subset", 2, 1, 2, 16, {8, 8}, 10},
        {"8 + 4 to 6: the last subset keeps one count", 2, 0, 3, 6, {8, 1}, 3},
        {"count 10 of 12 to 8: the moment moves to count 7", 2, 1, 2, 8, {8, 1}, 7},
        {"8 to 4 at count 5", 1, 0, 5, 4, {4}, 3},
        {"8 to 20", 1, 0, 0, 20, {20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sets->SetCurrentSetSubsetAndCount(c.set, c.subset, c.countInSubset);
        const std::string before = Snapshot();
        ASSERT_TRUE(qvt::edits::SetCountsOfCurrentSet(c.counts));
        EXPECT_EQ(SubsetCounts(c.set), c.subsets);
        EXPECT_EQ(sets->GetCurrentSet(), c.set);
        EXPECT_EQ(sets->GetCurrentCount(), c.countAfter);
        ASSERT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1) << "one edit, one step";
        ExpectUndoRedoUndo(before, Snapshot());
        EXPECT_EQ(SubsetCounts(2), (std::vector<int>{8, 4}));
        TearDown();
    }
}

TEST_F(SetEditsTest, ACountsEditThatChangesNothingOrTheLastSetIsRefused)
{
    struct Case {
        const char* name;
        int set, counts;
    };
    const Case cases[] = {
        {"8 + 4 given its own 12", 2, 12},
        {"8 given its own 8", 1, 8},
        {"the last set, the drill's final picture", 3, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets->SetCurrentSetAndCount(c.set, 0);
        const std::string before = Snapshot();
        EXPECT_FALSE(qvt::edits::SetCountsOfCurrentSet(c.counts));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);
    }
    sets->SetCountsForSet(2, 9);
    sets->SetCurrentSetAndCount(2, 0);
    EXPECT_FALSE(qvt::edits::SetCountsOfCurrentSet(6)) << "8 + 1 asked for 6 stays 8 + 1";
}

TEST_F(SetEditsTest, WithRecordedMusicTimesCountsKeepTheFlagsAndRetimeTheSet)
{
    TimeAxis& axis = timeline->GetAxis();
    axis.SetUseMusicTempo(true);
    axis.SetSetTimes({0, 4000, 10000});
    axis.CalculateSetAndCount();
    timeline->GetAxis().CalculateTempoForSet(2);
    sets->SetCurrentSetAndCount(2, 0);
    const double tempo = sets->GetTempo(2);
    const std::string before = Snapshot();

    ASSERT_TRUE(qvt::edits::SetCountsOfCurrentSet(24));
    EXPECT_EQ(axis.GetSetTimes(), (std::vector<int>{0, 4000, 10000})) << "the flags stay";
    EXPECT_NEAR(sets->GetTempo(2), 2 * tempo, 0.01) << "twice the counts in the same time";
    const std::string after = Snapshot();
    UndoSingleton::GetInstance()->Undo();
    EXPECT_NEAR(sets->GetTempo(2), tempo, 0.01);
    EXPECT_EQ(Differences(Snapshot(), before), "");
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(Differences(Snapshot(), after), "");

    EXPECT_FALSE(qvt::edits::SetTempoOfCurrentSet(100)) << "the music sets the tempo";
}

TEST_F(SetEditsTest, TempoIsClampedAndItsUndoKeepsTheHoldsOfTheSet)
{
    sets->SetCurrentSetAndCount(2, 0);
    const double tempo = sets->GetTempo(2);
    const std::string before = Snapshot();
    ASSERT_TRUE(qvt::edits::SetTempoOfCurrentSet(450));
    EXPECT_EQ(sets->GetTempo(2), 300.0);
    ExpectUndoRedoUndo(before, Snapshot());
    EXPECT_EQ(sets->GetTempo(2), tempo);

    EXPECT_FALSE(qvt::edits::SetTempoOfCurrentSet(tempo)) << "the tempo it has";
    EXPECT_TRUE(qvt::edits::SetTempoOfCurrentSet(20));
    EXPECT_EQ(sets->GetTempo(2), 40.0);
    EXPECT_FALSE(qvt::edits::SetTempoOfCurrentSet(20)) << "clamped to the 40 it has";
}

TEST_F(SetEditsTest, ASubsetBecomesASetAndBackWithItsHaltFlag)
{
    sets->GetSubset(2, 1)->SetHalt(true);
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    const std::string before = Snapshot();

    ASSERT_TRUE(qvt::edits::ConvertCurrentSubsetToSet());
    ASSERT_EQ(sets->GetNumberOfSets(), 4);
    EXPECT_EQ(SubsetCounts(2), (std::vector<int>{8}));
    EXPECT_EQ(SubsetCounts(3), (std::vector<int>{4}));
    EXPECT_FALSE(sets->GetSubset(3, 0)->IsHalt()) << "a set does not start with a halt";
    int subset = -1;
    EXPECT_EQ(sets->GetCurrentSet(&subset), 3);
    EXPECT_EQ(subset, 0);
    EXPECT_EQ(sets->GetCurrentCount(), 0);
    ExpectUndoRedoUndo(before, Snapshot());
    EXPECT_TRUE(sets->GetSubset(2, 1)->IsHalt()) << "undo gives the halt back";

    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    EXPECT_FALSE(qvt::edits::ConvertCurrentSubsetToSet()) << "the first subset is a set already";
}

TEST_F(SetEditsTest, ASetBecomesSubsetsOfTheSetBeforeAndBack)
{
    sets->AddNewSet(8, -1, true, true);  // a fourth set, so that set 3 is not the last
    sets->SetCurrentSetAndCount(3, 0);
    UndoSingleton::GetInstance()->ClearAll();
    const std::string before = Snapshot();

    ASSERT_TRUE(qvt::edits::ConvertCurrentSetToSubsets());
    ASSERT_EQ(sets->GetNumberOfSets(), 3);
    EXPECT_EQ(SubsetCounts(2), (std::vector<int>{8, 4, 8}));
    int subset = -1;
    EXPECT_EQ(sets->GetCurrentSet(&subset), 2);
    EXPECT_EQ(subset, 2);
    ExpectUndoRedoUndo(before, Snapshot());

    struct Refused {
        const char* name;
        int set, subset;
    };
    for (const Refused& r : {Refused{"set 1", 1, 0}, Refused{"the last set", 4, 0}, Refused{"a later subset", 2, 1}}) {
        SCOPED_TRACE(r.name);
        sets->SetCurrentSetSubsetAndCount(r.set, r.subset, 0);
        EXPECT_FALSE(qvt::edits::ConvertCurrentSetToSubsets());
    }
}

// Deleting a set gives its counts to the set before it, and making it subsets of that set adds them too: a total
// past what a set holds (32767) was kept, and the drill then reopened with the set cut to 32767. Such a join is
// refused with nothing changed or recorded; a join to exactly 32767 counts is made and undone to the drill before.
TEST_F(SetEditsTest, AJoinPastWhatASetHoldsIsRefusedAndOneToTheLimitIsMade)
{
    struct Case {
        const char* name;
        int set;      // current, at its first subset
        int lengthen; // the set before it, given counts so that the two together reach the limit
        std::function<bool()> edit;
    };
    const auto remove = [] { return qvt::edits::DeleteAtCurrentMoment([] { return true; }); };
    const Case cases[] = {
        {"delete set 2", 2, 1, remove},
        {"delete the last set", 4, 3, remove},
        {"set 2 becomes subsets of set 1", 2, 1, qvt::edits::ConvertCurrentSetToSubsets},
    };
    for (const Case& c : cases) {
        for (const int past : {1, 0}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(past ? "one count past the limit" : "to the limit");
            SetUp();
            sets->AddNewSet(8, -1, true, true);  // a fourth set, deleted as the last after set 3 of one subset
            sets->SetCountsForSet(c.lengthen, DrillSet::kMostCounts - sets->GetCountsForSet(c.set) + past);
            sets->SetCurrentSetSubsetAndCount(c.set, 0, 0);
            UndoSingleton::GetInstance()->ClearAll();
            EXPECT_EQ(qvt::edits::JoinFitsTheSetBefore(c.set), past == 0);
            const std::string before = Snapshot();
            if (past) {
                EXPECT_FALSE(c.edit());
                EXPECT_EQ(Differences(Snapshot(), before), "");
                EXPECT_FALSE(UndoSingleton::GetInstance()->CanUndo());
            } else {
                ASSERT_TRUE(c.edit());
                EXPECT_EQ(sets->GetCountsForSet(c.lengthen), DrillSet::kMostCounts);
                ExpectUndoRedoUndo(before, Snapshot());
            }
            TearDown();
        }
    }
    SetUp();
    EXPECT_TRUE(qvt::edits::JoinFitsTheSetBefore(1)) << "set 1 joins nothing";
}

// Under recorded music times an added set gets a time of its own on the timeline. Undo puts back the drill and
// the recorded times exactly: it kept the added set's time (four times for three sets). Deleting the last set and
// undoing it likewise left a time too many, which gave the last set the tempo of another interval.
TEST_F(SetEditsTest, AddingASetUnderMusicTimesUndoesToTheRecordedTimes)
{
    struct Case {
        const char* name;
        int set, subset, countInSubset;  // the moment of the add
    };
    const Case cases[] = {
        {"at the start of set 1", 1, 0, 0},
        {"at the start of set 2", 2, 0, 0},
        {"at the start of the last set", 3, 0, 0},
        {"inside set 1", 1, 0, 3},
        {"inside set 2's second subset", 2, 1, 2},
        {"inside the last set", 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        RecordMusicTimes();
        TimeAxis& axis = timeline->GetAxis();
        const std::vector<int> times = axis.GetSetTimes();
        const std::vector<double> tempos = {sets->GetTempo(1), sets->GetTempo(2), sets->GetTempo(3)};
        sets->SetCurrentSetSubsetAndCount(c.set, c.subset, c.countInSubset);
        const std::string before = Snapshot();

        ASSERT_TRUE(qvt::edits::AddSetAtCurrentMoment());
        ASSERT_EQ(sets->GetNumberOfSets(), 4);
        EXPECT_EQ(axis.GetSetTimes().size(), 4u) << "one time for every set";
        ExpectUndoRedoUndoWithTimes(times, before);

        // A later delete of the last set and its undo keep every set's tempo.
        sets->SetCurrentSetAndCount(3, 0);
        ASSERT_TRUE(qvt::edits::DeleteAtCurrentMoment([] { return true; }));
        UndoSingleton::GetInstance()->Undo();
        EXPECT_EQ(axis.GetSetTimes(), times);
        for (int set = 1; set <= 3; ++set)
            EXPECT_NEAR(sets->GetTempo(set), tempos[static_cast<size_t>(set - 1)], 0.01) << "set " << set;
        TearDown();
    }
}

// Every change of the set structure, with the sets' own tempos and under recorded music times: undo gives back
// the drill and the recorded times exactly, redo what the change left. A deleted set came back with the tempo of
// the set beside it and the set after it without its holds, a set merged into subsets and split off again with the
// tempo of the set before it, and under music times the last set kept the tempo the change had given it.
TEST_F(SetEditsTest, StructureEditsUndoToTheTemposTimesAndHoldsOfTheDrill)
{
    struct Case {
        const char* name;
        int set, subset, countInSubset;  // the moment of the edit
        std::function<bool()> edit;
    };
    const auto remove = [] { return qvt::edits::DeleteAtCurrentMoment([] { return true; }); };
    const Case cases[] = {
        {"delete set 1", 1, 0, 0, remove},
        {"delete set 2", 2, 0, 0, remove},
        {"delete set 2's second subset", 2, 1, 0, remove},
        {"delete the last set", 3, 0, 0, remove},
        {"prepend a set", 2, 0, 0, [] { qvt::edits::PrependSet(); return true; }},
        {"insert a subset", 1, 0, 3, qvt::edits::InsertSubsetAtCurrentCount},
        {"a subset becomes a set", 2, 1, 0, qvt::edits::ConvertCurrentSubsetToSet},
        {"set 2 becomes subsets of set 1", 2, 0, 0, qvt::edits::ConvertCurrentSetToSubsets},
        {"counts of set 1", 1, 0, 0, [] { return qvt::edits::SetCountsOfCurrentSet(12); }},
    };
    for (const bool music : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(music ? "recorded music times" : "tempos of the sets");
            SetUp();
            if (music)
                RecordMusicTimes();
            else
                sets->SetTempo(96, 2);
            TimeAxis& axis = timeline->GetAxis();
            const std::vector<int> times = axis.GetSetTimes();
            sets->SetCurrentSetSubsetAndCount(c.set, c.subset, c.countInSubset);
            const std::string before = Snapshot();

            ASSERT_TRUE(c.edit());
            if (music) {
                EXPECT_EQ(axis.GetSetTimes().size(), static_cast<size_t>(sets->GetNumberOfSets()))
                    << "one time for every set";
            }
            ExpectUndoRedoUndoWithTimes(times, before);
            TearDown();
        }
    }
}

// A change that no step records leaves the drill unsaved, however undo and redo move afterwards, until it is
// saved again.
TEST_F(SetEditsTest, AChangeOutsideTheHistoryKeepsTheDrillUnsavedUntilSaved)
{
    UndoSingleton* undo = UndoSingleton::GetInstance();
    sets->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(qvt::edits::SetTempoOfCurrentSet(90));
    undo->SetSaved(true);
    qvt::edits::MarkDrillChanged();
    EXPECT_FALSE(undo->IsSaved());
    undo->Undo();
    undo->Redo();
    EXPECT_FALSE(undo->IsSaved()) << "the way back to the saved point is gone";
    undo->SetSaved(true);
    EXPECT_TRUE(undo->IsSaved());
}

}  // namespace
