// The cascade tool: the step-off and arrival group tables, the group arithmetic after each kind of change (also
// where the arrival groups would come out at none), the orders, Create and Clear Cascade as undo steps (also in
// the drill's last set), and the panel's refresh over the selection, the subset and the tool range.

#include "performertools/ToolCascade.h"
#include "performertools/ToolCascadePanel.h"

#include "edits/History.h"
#include "motion/MotionControl.h"
#include "performertools/RangeToolFixture.h"
#include "setdata/PerformerSetData.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

namespace {

using GroupTable = std::vector<std::pair<int, int>>;  // size, hold

GroupTable AsPairs(const std::vector<qvt::performertools::CascadeGroup>& groups)
{
    GroupTable pairs;
    for (const qvt::performertools::CascadeGroup& group : groups)
        pairs.emplace_back(group.size, group.hold);
    return pairs;
}

TEST(CascadeGroupsTest, StepoffGroupsTakeTheSizeAndTheLastTakesTheRest)
{
    struct Case {
        const char* what;
        int performers, size, count, first, between;
        GroupTable groups;
    };
    const Case cases[] = {
        {"one performer, the defaults", 1, 4, 1, 1, 1, {{1, 0}}},
        {"10 in 3 groups of 4, 2 between", 10, 4, 3, 1, 2, {{4, 0}, {4, 2}, {2, 4}}},
        {"10 in 2 groups of 4: the last takes 6", 10, 4, 2, 1, 1, {{4, 0}, {6, 1}}},
        {"first group on count 3", 6, 2, 3, 3, 1, {{2, 2}, {2, 3}, {2, 4}}},
        {"more groups than members: no empty group", 3, 4, 3, 1, 1, {{3, 0}}},
    };
    for (const Case& c : cases) {
        ToolCascade tool;
        tool.SetStepoffGroupSize(c.size);
        tool.SetStepoffGroupCount(c.count);
        tool.SetFirstStepoffCount(c.first);
        tool.SetCountsBetweenStepoffs(c.between);
        EXPECT_EQ(AsPairs(tool.StepoffGroups(c.performers)), c.groups) << c.what;
    }
}

TEST(CascadeGroupsTest, ArrivalGroupsShareTheMembersEvenlyAndHoldTheRestOfTheSubset)
{
    struct Case {
        const char* what;
        int performers, count, counts, first, between;
        GroupTable groups;
    };
    const Case cases[] = {
        {"10 in 3 groups, C 16, first 12, 2 between", 10, 3, 16, 12, 2, {{3, 5}, {3, 3}, {4, 1}}},
        {"10 in 4 groups", 10, 4, 16, 12, 1, {{2, 5}, {2, 4}, {3, 3}, {3, 2}}},
        {"first arrival on C + 1: no hold", 4, 1, 8, 9, 1, {{4, 0}}},
        {"first arrival on C: one count", 4, 1, 8, 8, 1, {{4, 1}}},
        {"holds below 0 stay 0", 6, 3, 8, 7, 3, {{2, 2}, {2, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        ToolCascade tool;
        tool.SetArrivalGroupCount(c.count);
        tool.SetFirstArrivalCount(c.first);
        tool.SetCountsBetweenArrivals(c.between);
        EXPECT_EQ(AsPairs(tool.ArrivalGroups(c.performers, c.counts)), c.groups) << c.what;
    }
}

// The value changed last decides what the arithmetic answers; every group count stays at one or more.
TEST(CascadeGroupsTest, RecalculateGroupsKeepsCountsAndSizesConsistent)
{
    struct Case {
        const char* what;
        int lastChanged;
        int performers, counts;
        int stepoffCount, stepoffSize, firstStepoff, betweenStepoffs;
        int arrivalCount, arrivalSize, firstArrival, betweenArrivals;
        bool arrival;
        int departOrder, arriveOrder;
        // expected: step-off count and size, arrival count and size, first arrival count
        int wantStepoffCount, wantStepoffSize, wantArrivalCount, wantArrivalSize, wantFirstArrival;
    };
    const Case cases[] = {
        {"group count capped by the counts left", ToolCascade::kStepoffGroupCount, 10, 8, 20, 1, 1, 2, 1, 1, 5, 1, false,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 5, 2, 1, 1, 5},
        {"group count capped by the performers", ToolCascade::kStepoffGroupCount, 3, 16, 6, 1, 1, 1, 1, 1, 5, 1, false,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 3, 1, 1, 1, 5},
        {"counts between step-offs: as many groups as fit", ToolCascade::kCountsBetweenStepoffs, 12, 8, 1, 12, 1, 2, 1, 1, 5, 1,
         false, ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 5, 2, 1, 1, 5},
        {"a group size that leaves the last group nobody", ToolCascade::kStepoffGroupSize, 10, 16, 3, 5, 1, 1, 1, 1, 5, 1, false,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 3, 4, 1, 1, 5},
        {"a group size above the performers", ToolCascade::kStepoffGroupSize, 3, 16, 1, 9, 1, 1, 1, 1, 5, 1, false,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 1, 3, 1, 1, 5},
        {"arrival groups capped by the counts left", ToolCascade::kArrivalGroupCount, 10, 8, 1, 10, 1, 1, 9, 1, 5, 1, false,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 1, 10, 6, 1, 5},
        {"counts between arrivals", ToolCascade::kCountsBetweenArrivals, 9, 8, 1, 9, 1, 1, 1, 9, 3, 2, false, ToolCascade::kDepartSelection,
         ToolCascade::kArriveMatchStepoff, 1, 9, 4, 2, 3},
        {"selection changed: one group each", ToolCascade::kSelectionChanged, 7, 8, 3, 2, 1, 1, 3, 2, 5, 1, false,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 1, 7, 1, 7, 5},
        {"arrivals wait for the step-offs they do not follow", ToolCascade::kStepoffGroupCount, 9, 16, 3, 3, 1, 2, 1, 9, 2, 1,
         true, ToolCascade::kDepartSelection, ToolCascade::kArriveReverse, 3, 3, 9, 1, 7},
        {"arrivals matching the step-offs wait one interval", ToolCascade::kNothingPending, 9, 16, 3, 3, 1, 2, 1, 9, 2, 1, true,
         ToolCascade::kDepartSelection, ToolCascade::kArriveMatchStepoff, 3, 3, 9, 1, 3},
        // The earliest arrival lies past the end of the subset: the arrival group count would be 0, and the
        // arrivals come at the end, one count after the last, with no hold.
        {"arrival groups that would come out at none", ToolCascade::kNothingPending, 8, 8, 5, 1, 1, 2, 1, 1, 2, 1, true,
         ToolCascade::kDepartSelection, ToolCascade::kArriveReverse, 5, 1, 1, 8, 9},
    };
    for (const Case& c : cases) {
        ToolCascade tool;
        tool.SetStepoffGroupCount(c.stepoffCount);
        tool.SetStepoffGroupSize(c.stepoffSize);
        tool.SetFirstStepoffCount(c.firstStepoff);
        tool.SetCountsBetweenStepoffs(c.betweenStepoffs);
        tool.SetArrivalGroupCount(c.arrivalCount);
        tool.SetArrivalGroupSize(c.arrivalSize);
        tool.SetFirstArrivalCount(c.firstArrival);
        tool.SetCountsBetweenArrivals(c.betweenArrivals);
        tool.SetArrivalEnabled(c.arrival);
        tool.SetDepartureOrder(c.departOrder);
        tool.SetArrivalOrder(c.arriveOrder);
        tool.SetLastChanged(c.lastChanged);
        tool.RecalculateGroups(c.performers, c.counts);
        EXPECT_EQ(tool.GetStepoffGroupCount(), c.wantStepoffCount) << c.what;
        EXPECT_EQ(tool.GetStepoffGroupSize(), c.wantStepoffSize) << c.what;
        EXPECT_EQ(tool.GetArrivalGroupCount(), c.wantArrivalCount) << c.what;
        EXPECT_EQ(tool.GetArrivalGroupSize(), c.wantArrivalSize) << c.what;
        EXPECT_EQ(tool.GetFirstArrivalCount(), c.wantFirstArrival) << c.what;
        EXPECT_EQ(tool.GetLastChanged(), ToolCascade::kNothingPending) << c.what;
        const GroupTable arrivals = AsPairs(tool.ArrivalGroups(c.performers, c.counts));
        int members = 0;
        for (const auto& [size, hold] : arrivals) {
            members += size;
            EXPECT_GE(hold, 0) << c.what;
            EXPECT_GT(size, 0) << c.what;
        }
        EXPECT_EQ(members, c.performers) << c.what << ": every performer arrives in a group";
    }
}

class ToolCascadeTest : public qvt::test::RangeToolFixture {
protected:
    std::vector<std::string> Names(const ToolCascade::PerformerList& list)
    {
        std::vector<std::string> names;
        for (const auto& performer : list)
            names.push_back(performer->GetName());
        return names;
    }
    static int StartHold(const Performer& performer, int set, int subset)
    {
        return performer.GetSetData(set)->GetMotionControl()->GetSubholdStartCounts(subset);
    }
    static int EndHold(const Performer& performer, int set, int subset)
    {
        return performer.GetSetData(set)->GetMotionControl()->GetSubholdEndCounts(subset);
    }
};

TEST_F(ToolCascadeTest, OrdersByDistanceSelectionReverseAndTheArrivalPairs)
{
    // In set 1, performer i walks from (2i, 0) to (2i, 4): every path is 4 long. Performer 5 walks further.
    P(5)->SetPosition(VECTOR3(8, 12, 0), 2, 0);
    P(3)->SetPosition(VECTOR3(4, 1, 0), 1, 0);  // further back than 1, 2 and 4, and its path is shorter
    auto group = GroupOf({1, 2, 3, 4, 5});
    ToolCascade tool;
    tool.SetDepartureOrder(ToolCascade::kDepartByDistance);
    tool.BuildStepoffOrder(*group, 1, 0);
    // 5 is the longest; 1, 2 and 4 tie on length and y: the larger x first; 3 is the shortest.
    EXPECT_EQ(Names(tool.GetStepoffList()), (std::vector<std::string>{"5", "4", "2", "1", "3"}));
    EXPECT_TRUE(ToolCascade::CompareByDistance(*P(4), *P(2), 1, 0));
    EXPECT_FALSE(ToolCascade::CompareByDistance(*P(2), *P(4), 1, 0));
    EXPECT_FALSE(ToolCascade::CompareByDistance(*P(2), *P(2), 1, 0)) << "equal in all three";

    struct Case {
        int arrival;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {ToolCascade::kArriveMatchStepoff, {"5", "4", "2", "1", "3"}},
        {ToolCascade::kArriveReverseStepoff, {"3", "1", "2", "4", "5"}},
        {ToolCascade::kArriveByDistance, {"5", "4", "2", "1", "3"}},  // By Distance with By Distance follows the step-offs
        {ToolCascade::kArriveSelection, {"1", "2", "3", "4", "5"}},
        {ToolCascade::kArriveReverse, {"5", "4", "3", "2", "1"}},
    };
    for (const Case& c : cases) {
        tool.SetArrivalOrder(c.arrival);
        tool.BuildArrivalOrder(*group, 1, 0);
        EXPECT_EQ(Names(tool.GetArrivalList()), c.order) << c.arrival;
    }
    // By Distance for the arrivals alone: the shortest path first.
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.BuildStepoffOrder(*group, 1, 0);
    EXPECT_EQ(Names(tool.GetStepoffList()), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    tool.SetArrivalOrder(ToolCascade::kArriveByDistance);
    tool.BuildArrivalOrder(*group, 1, 0);
    EXPECT_EQ(Names(tool.GetArrivalList()), (std::vector<std::string>{"3", "1", "2", "4", "5"}));
    tool.SetDepartureOrder(ToolCascade::kDepartReverse);
    tool.BuildStepoffOrder(*group, 1, 0);
    EXPECT_EQ(Names(tool.GetStepoffList()), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    tool.SetDepartureOrder(ToolCascade::kDepartRandom);
    tool.BuildStepoffOrder(*group, 1, 0);
    auto shuffled = Names(tool.GetStepoffList());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"1", "2", "3", "4", "5"})) << "a permutation of the members";
}

TEST_F(ToolCascadeTest, CreateCascadeWritesTheHoldsAsOneUndoStepAndClearTakesThemOff)
{
    auto group = GroupOf({1, 2, 3, 4, 5});
    ToolCascade tool;
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.SetStepoffGroupSize(2);
    tool.SetStepoffGroupCount(3);
    tool.SetCountsBetweenStepoffs(2);
    tool.SetArrivalEnabled(true);
    tool.SetArrivalOrder(ToolCascade::kArriveReverse);
    tool.SetArrivalGroupCount(2);
    tool.SetFirstArrivalCount(7);
    tool.BuildStepoffOrder(*group, 1, 0);
    tool.BuildArrivalOrder(*group, 1, 0);
    const std::string before = Snapshot();
    ASSERT_TRUE(tool.CreateCascade(1, 0, 8, *group));
    EXPECT_EQ(UndoSteps(), 1);
    // Step-offs 1,2 | 3,4 | 5 after 0, 2 and 4 counts; arrivals 5,4 | 3,2,1 with 2 and 1 counts left.
    const int starts[] = {0, 0, 2, 2, 4};
    const int ends[] = {1, 1, 1, 2, 2};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(StartHold(*P(i), 1, 0), starts[i - 1]) << i;
        EXPECT_EQ(EndHold(*P(i), 1, 0), ends[i - 1]) << i;
    }
    EXPECT_TRUE(ToolCascade::HasCascade(*group, 1, 0));
    const std::string after = Snapshot();
    ExpectUndoRedoUndo(before, after);
    UndoSingleton::GetInstance()->Redo();

    // A second cascade replaces the first: the old end holds go with the arrivals turned off.
    tool.SetArrivalEnabled(false);
    ASSERT_TRUE(tool.CreateCascade(1, 0, 8, *group));
    EXPECT_EQ(EndHold(*P(1), 1, 0), 0);
    EXPECT_EQ(StartHold(*P(5), 1, 0), 4);

    ASSERT_TRUE(tool.ClearCascadeStep(1, 0, *group));
    EXPECT_FALSE(ToolCascade::HasCascade(*group, 1, 0));
    EXPECT_EQ(P(5)->GetSetData(1)->GetMotionControl()->GetNumberOfMOs(), 1) << "the path joined again";
    EXPECT_FALSE(tool.ClearCascadeStep(1, 0, *group)) << "nothing left to clear";
    EXPECT_EQ(UndoSteps(), 3);
    qvt::edits::History::OfDrill().Undo();
    EXPECT_TRUE(ToolCascade::HasCascade(*group, 1, 0)) << "the clear is undone";
}

// The drill's last set moves from its first subset into its second: its cascade shows and clears as elsewhere.
TEST_F(ToolCascadeTest, TheLastSetShowsAndClearsItsCascade)
{
    sets->SetCurrentSetAndCount(3, 4);
    ASSERT_TRUE(qvt::undo::InsertSubsetAt(3, 0, 4));
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    for (int i = 1; i <= 2; ++i) {
        P(i)->InsertSubset(3, 1, 4);
        P(i)->SetPosition(VECTOR3(2.0f * i, 12.0f, 0), 3, 1);
    }
    auto group = GroupOf({1, 2});
    ToolCascade tool;
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.SetStepoffGroupSize(1);
    tool.SetStepoffGroupCount(2);
    tool.BuildStepoffOrder(*group, 3, 0);
    ASSERT_TRUE(tool.CreateCascade(3, 0, 4, *group));
    EXPECT_EQ(StartHold(*P(2), 3, 0), 1);
    EXPECT_TRUE(ToolCascade::HasCascade(*group, 3, 0));
    EXPECT_TRUE(tool.ClearCascadeStep(3, 0, *group));
    EXPECT_EQ(StartHold(*P(2), 3, 0), 0);
}

// The refresh without a panel, over the fixture's drill (sets of 8 counts, set 2 split at count 4): the tool range
// kept in the subset, a range dragged in the timeline taken as the first counts, the arrival count cut back in a
// short subset, and what the panel is told to grey.
TEST_F(ToolCascadeTest, TheRefreshKeepsTheRangeInTheSubsetAndReadsTheFirstCountsFromIt)
{
    using qvt::performertools::CascadeSubset;
    const CascadeSubset set1{1, 0, 8, 2, 0, 0};
    const CascadeSubset set2b{2, 1, 4, 3, 0, 4};
    const CascadeSubset set3{3, 0, 8, 3, 0, 0};
    const auto at = [](int set, int count, int subset) { return SetSubsetCount().MakeNormalised(set, count, subset); };
    struct Case {
        const char* what;
        CascadeSubset subset;
        SetSubsetCount start, end;        // the range as the timeline left it
        std::vector<int> selected;
        int firstStepoff, firstArrival;   // the tool's before
        SetSubsetCount wantStart, wantEnd;
        int wantStepoff, wantArrival;
        bool wantPrevious, wantNext, wantCreate, wantSpins;
    };
    const Case cases[] = {
        {"the range where the counts put it", set1, at(1, 2, 0), at(1, 6, 0), {1, 2}, 2, 6, at(1, 2, 0), at(1, 6, 0),
         2, 6, false, true, true, true},
        {"its start dragged to count 3", set1, at(1, 3, 0), at(1, 6, 0), {1, 2}, 2, 6, at(1, 3, 0), at(1, 6, 0), 3, 6,
         false, true, true, true},
        {"its end dragged to count 5", set1, at(1, 2, 0), at(1, 5, 0), {1, 2}, 2, 6, at(1, 2, 0), at(1, 5, 0), 2, 5,
         false, true, true, true},
        {"a start before count 1", set1, at(1, 0, 0), at(1, 6, 0), {1, 2}, 2, 6, at(1, 1, 0), at(1, 6, 0), 1, 6,
         false, true, true, true},
        {"an end past the subset: arrivals at its very end", set1, at(1, 2, 0), at(2, 2, 0), {1, 2}, 2, 6,
         at(1, 2, 0), at(2, 0, 0), 2, 8, false, true, true, true},
        {"a short subset cuts the arrival count back", set2b, at(2, 1, 1), at(3, 0, 0), {}, 1, 9, at(2, 1, 1),
         at(3, 0, 0), 1, 5, true, true, false, true},
        {"nothing selected, nothing moved", set1, at(1, 2, 0), at(1, 6, 0), {}, 2, 6, at(1, 2, 0), at(1, 6, 0), 2, 6,
         false, true, false, false},
        {"the drill's last subset: the range on its start", set3, at(3, 2, 0), at(3, 6, 0), {1, 2}, 2, 6, at(3, 0, 0),
         at(3, 0, 0), 2, 8, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolCascade tool;
        Select(c.selected);
        // The tool saw this selection at its last refresh: no new selection resets its groups.
        tool.SetPerformerCount(static_cast<int>(c.selected.size()));
        tool.SetFirstStepoffCount(c.firstStepoff);
        tool.SetFirstArrivalCount(c.firstArrival);
        Range().SetStart(c.start);
        Range().SetEnd(c.end);
        const qvt::performertools::CascadeDisplay shown =
            tool.Refresh(c.subset, Range(), list->GetSelection(false));
        EXPECT_EQ(Range().GetStart(), c.wantStart);
        EXPECT_EQ(Range().GetEnd(), c.wantEnd);
        EXPECT_EQ(tool.GetFirstStepoffCount(), c.wantStepoff);
        EXPECT_EQ(tool.GetFirstArrivalCount(), c.wantArrival);
        EXPECT_EQ(shown.previous, c.wantPrevious);
        EXPECT_EQ(shown.next, c.wantNext);
        EXPECT_EQ(shown.create, c.wantCreate);
        EXPECT_EQ(shown.spinsChanged, c.wantSpins);
        EXPECT_EQ(shown.firstArrivalMost, c.subset.counts + 1);
    }
}

// Going to a subset spans the range over it and puts the first arrival at its end; a first count typed in the panel
// moves its end of the range onto that count, and any value typed is the one the groups answer next.
TEST_F(ToolCascadeTest, EnteringASubsetAndTypingAFirstCountPlaceTheRange)
{
    using qvt::performertools::CascadeSubset;
    const auto at = [](int set, int count, int subset) { return SetSubsetCount().MakeNormalised(set, count, subset); };
    struct Case {
        const char* what;
        CascadeSubset subset;
        SetSubsetCount wantStart, wantEnd;
        int wantArrival;
    };
    const Case entered[] = {
        {"set 1: from its count 1 to set 2's start", {1, 0, 8, 2, 0, 0}, at(1, 1, 0), at(2, 0, 0), 8},
        {"a second subset: to the next set's start", {2, 1, 4, 3, 0, 4}, at(2, 1, 1), at(3, 0, 0), 4},
        {"the drill's last subset: on its start", {3, 0, 8, 3, 0, 0}, at(3, 0, 0), at(3, 0, 0), 8},
    };
    for (const Case& c : entered) {
        SCOPED_TRACE(c.what);
        ToolCascade tool;
        tool.EnterSubset(c.subset, Range());
        EXPECT_EQ(Range().GetStart(), c.wantStart);
        EXPECT_EQ(Range().GetEnd(), c.wantEnd);
        EXPECT_EQ(tool.GetFirstArrivalCount(), c.wantArrival);
    }

    const CascadeSubset set1{1, 0, 8, 2, 0, 0};
    ToolCascade tool;
    tool.EnterSubset(set1, Range());
    ASSERT_TRUE(tool.SetValue(ToolCascade::kFirstStepoffCount, 3, set1, Range()));
    EXPECT_EQ(Range().GetStart(), at(1, 3, 0));
    EXPECT_EQ(tool.GetFirstStepoffCount(), 3);
    ASSERT_TRUE(tool.SetValue(ToolCascade::kFirstArrivalCount, 6, set1, Range()));
    EXPECT_EQ(Range().GetEnd(), at(1, 6, 0));
    EXPECT_EQ(tool.GetFirstArrivalCount(), 6);
    ASSERT_TRUE(tool.SetValue(ToolCascade::kStepoffGroupSize, 2, set1, Range()));
    EXPECT_EQ(tool.GetStepoffGroupSize(), 2);
    EXPECT_EQ(tool.GetLastChanged(), ToolCascade::kStepoffGroupSize);
    EXPECT_EQ(Range().GetStart(), at(1, 3, 0)) << "a group size leaves the range alone";
    EXPECT_FALSE(tool.SetValue(ToolCascade::kSelectionChanged, 1, set1, Range()));
    EXPECT_EQ(tool.GetLastChanged(), ToolCascade::kStepoffGroupSize);
}

// A new selection resets both cascades to one group each; with neither cascade ticked nothing can be created.
TEST_F(ToolCascadeTest, ANewSelectionResetsTheGroupsAndNoCascadeCreatesNothing)
{
    const qvt::performertools::CascadeSubset set1{1, 0, 8, 2, 0, 0};
    ToolCascade tool;
    tool.SetStepoffGroupCount(3);
    tool.SetStepoffGroupSize(1);
    Select({1, 2, 3});
    qvt::performertools::CascadeDisplay shown = tool.Refresh(set1, Range(), list->GetSelection(false));
    EXPECT_EQ(tool.GetPerformerCount(), 3);
    EXPECT_EQ(tool.GetStepoffGroupCount(), 1);
    EXPECT_EQ(tool.GetStepoffGroupSize(), 3);
    EXPECT_TRUE(shown.create);
    EXPECT_FALSE(shown.clear) << "no cascade to clear yet";
    EXPECT_EQ(tool.GetStepoffList().size(), 3u) << "the order is built";

    tool.SetDepartureEnabled(false);
    shown = tool.Refresh(set1, Range(), list->GetSelection(false));
    EXPECT_FALSE(shown.create);
}

class ToolCascadePanelTest : public qvt::test::RangeToolFixture {
protected:
    void SetUp() override
    {
        RangeToolFixture::SetUp();
        panel = static_cast<ToolCascadePanel*>(tool.CreatePanel(m_window));
    }
    void TearDown() override
    {
        panel = nullptr;
        RangeToolFixture::TearDown();
    }
    wxString Text(myStaticText* label) { return label->GetLabel(); }
    // A click's event, as the control sends it (the window is not on the screen).
    static void Toggle(mySkinCheckBox* box)
    {
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetControl()->GetId());
        event.SetEventObject(box->GetControl());
        event.SetInt(box->GetValue());
        box->GetControl()->ProcessWindowEvent(event);
    }
    static void Press(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // A value typed into a spin, as the control sends it.
    void Spin(int id, int value)
    {
        mySpinCtrl* spin = panel->GetSpin(id);
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, id);
        event.SetEventObject(spin);
        spin->ProcessWindowEvent(event);
    }
    int Shown(int id) { return panel->GetSpin(id)->GetValue(); }

    ToolCascade tool;
    ToolCascadePanel* panel = nullptr;
};

TEST_F(ToolCascadePanelTest, ShowsTheSubsetTheSelectionAndGreysWhatCannotRun)
{
    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    Select({});
    panel->UpdateToolDisplay();
    EXPECT_EQ(Text(panel->GetSelectedPerformers()), "-");
    EXPECT_EQ(Text(panel->GetStartingSet()), "1");
    EXPECT_EQ(Text(panel->GetEndingSet()), "2");
    EXPECT_EQ(Text(panel->GetTotalCounts()), "8");
    EXPECT_FALSE(panel->GetCreate()->IsEnabled());
    EXPECT_FALSE(panel->GetClear()->IsEnabled());
    EXPECT_FALSE(panel->GetPrevious()->IsEnabled()) << "set 1, subset 0";

    Select({1, 2, 3});
    panel->UpdateToolDisplay();
    EXPECT_EQ(Text(panel->GetSelectedPerformers()), "3");
    EXPECT_TRUE(panel->GetCreate()->IsEnabled());
    EXPECT_FALSE(panel->GetClear()->IsEnabled()) << "no hold yet";
    EXPECT_EQ(tool.GetStepoffGroupCount(), 1);
    EXPECT_EQ(tool.GetStepoffGroupSize(), 3) << "a new selection: one group of all";
    // The range spans the subset from the first step-off count to the first arrival count.
    EXPECT_EQ(Range().GetStart(), SetSubsetCount(1, 1, 0));

    // Both boxes unticked: nothing to create.
    Toggle(panel->GetDeparture());
    EXPECT_FALSE(tool.GetDepartureEnabled());
    EXPECT_FALSE(panel->GetCreate()->IsEnabled());
    EXPECT_TRUE(panel->GetDeparture()->GetControl()->IsEnabled()) << "the box turns it on again";
    Toggle(panel->GetDeparture());

    // The drill's last subset: no move leaves it.
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    panel->UpdateToolDisplay();
    EXPECT_EQ(Text(panel->GetEndingSet()), "-");
    EXPECT_EQ(Text(panel->GetTotalCounts()), "-");
    for (auto* button : {panel->GetNext(), panel->GetCreate(), panel->GetClear()})
        EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(panel->GetDeparture()->GetControl()->IsEnabled());
    EXPECT_EQ(Range().GetStart(), Range().GetEnd()) << "the range collapses onto the subset's start";
}

TEST_F(ToolCascadePanelTest, TheRangeAndTheSpinsMoveTogetherAndCreateIsOneStep)
{
    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    Select({1, 2, 3, 4, 5});
    panel->UpdateToolDisplay();

    // The range's start dragged in the timeline to count 3: the first group leaves on count 3.
    Range().SetStart(SetSubsetCount(1, 3, 0));
    panel->UpdateToolDisplay();
    EXPECT_EQ(tool.GetFirstStepoffCount(), 3);
    EXPECT_EQ(panel->GetSpin(ToolCascade::kFirstStepoffCount)->GetValue(), 3);

    // A spin moves the range in turn.
    Spin(ToolCascade::kStepoffGroupCount, 5);
    EXPECT_EQ(tool.GetStepoffGroupCount(), 5) << "8 counts from count 3 hold 5 groups one count apart";
    EXPECT_EQ(tool.GetStepoffGroupSize(), 1);

    Press(panel->GetCreate());
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(panel->GetClear()->IsEnabled());
    // By Distance: equal paths, equal y, the larger x first.
    EXPECT_EQ(P(5)->GetSetData(1)->GetMotionControl()->GetSubholdStartCounts(0), 2);
    EXPECT_EQ(P(1)->GetSetData(1)->GetMotionControl()->GetSubholdStartCounts(0), 6);

    // "->": the next subset, its first count and its count total.
    Press(panel->GetNext());
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(Text(panel->GetStartingSet()), "2");
    EXPECT_EQ(Text(panel->GetTotalCounts()), "4");
    EXPECT_EQ(tool.GetFirstStepoffCount(), 1);
    EXPECT_EQ(tool.GetFirstArrivalCount(), 4);
    EXPECT_FALSE(panel->GetClear()->IsEnabled());
}

// In a subset shorter than the default first arrival count (set 2's first subset has 4 counts, the arrivals wait
// for count 5, past its end) the range's end stands on the next subset's start. That is where the first counts put
// it, not a drag in the timeline: each value typed holds, and its group arithmetic runs, after every later click.
TEST_F(ToolCascadePanelTest, ValuesTypedInAShortSubsetHoldThroughLaterRefreshes)
{
    // The tools' range as the timeline gives it, over the whole of set 2; the arrivals' first count as the tool
    // starts.
    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    Range().SetStart(SetSubsetCount(2, 0, 0));
    Range().SetEnd(SetSubsetCount(3, 0, 0));
    tool.SetFirstArrivalCount(5);
    Select({1, 2, 3, 4, 5});
    panel->UpdateToolDisplay();
    ASSERT_EQ(Text(panel->GetTotalCounts()), "4");
    ASSERT_EQ(tool.GetFirstArrivalCount(), 5);

    Spin(ToolCascade::kStepoffGroupCount, 2);
    EXPECT_EQ(tool.GetStepoffGroupCount(), 2);
    EXPECT_EQ(tool.GetStepoffGroupSize(), 2) << "5 performers in two groups: 2, then the rest";
    EXPECT_EQ(tool.GetFirstArrivalCount(), 5) << "the arrivals still come at the end";

    Toggle(panel->GetArrival());
    wxWindow* reverse = panel->GetRadio(ToolCascade::kArriveReverseStepoff)->GetControl();
    wxCommandEvent radio(wxEVT_RADIOBUTTON, ToolCascade::kArriveReverseStepoff);
    radio.SetEventObject(reverse);
    reverse->ProcessWindowEvent(radio);
    ASSERT_EQ(tool.GetArrivalOrder(), ToolCascade::kArriveReverseStepoff);
    Spin(ToolCascade::kArrivalGroupCount, 2);
    Spin(ToolCascade::kFirstArrivalCount, 4);
    panel->UpdateToolDisplay();  // as the switcher refreshes after any click in the view

    const std::pair<int, int> expected[] = {
        {ToolCascade::kStepoffGroupCount, 2}, {ToolCascade::kStepoffGroupSize, 2},
        {ToolCascade::kArrivalGroupCount, 2}, {ToolCascade::kArrivalGroupSize, 2},
        {ToolCascade::kFirstArrivalCount, 4}, {ToolCascade::kFirstStepoffCount, 1},
    };
    for (const auto& [id, value] : expected)
        EXPECT_EQ(Shown(id), value) << id;
    EXPECT_EQ(tool.GetStepoffGroupSize(), 2);
    EXPECT_EQ(tool.GetArrivalGroupCount(), 2);
    EXPECT_EQ(Range().GetEnd(), SetSubsetCount(2, 4, 1)) << "the range ends on count 4, the next subset's start";

    // A drag of the range's end in the timeline still moves the first arrival count.
    Range().SetEnd(SetSubsetCount(2, 3, 0));
    panel->UpdateToolDisplay();
    EXPECT_EQ(tool.GetFirstArrivalCount(), 3);
    EXPECT_EQ(Shown(ToolCascade::kStepoffGroupCount), 2) << "the step-off groups are left alone";
}

// A cascade left in the drill's last subset (the set after it deleted) shows and clears like any other; nothing
// new can be created there, since no move leaves it.
TEST_F(ToolCascadePanelTest, TheLastSubsetShowsAndClearsACascadeLeftInIt)
{
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    P(1)->SetSubholdStart(3, 0, 2);
    ASSERT_TRUE(P(1)->GetSetData(3)->HasSubhold(0));
    Select({1, 2});
    panel->UpdateToolDisplay();
    EXPECT_FALSE(panel->GetCreate()->IsEnabled());
    EXPECT_TRUE(panel->GetClear()->IsEnabled()) << "the selection holds a cascade here";
    EXPECT_TRUE(panel->GetPrevious()->IsEnabled());
    Press(panel->GetClear());
    EXPECT_FALSE(P(1)->GetSetData(3)->HasSubhold(0));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(panel->GetClear()->IsEnabled()) << "nothing left to clear";
}

}  // namespace
