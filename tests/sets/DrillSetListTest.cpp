// The set list's current moment, subset stepping, labels and drill-wide counting.

#include "forms/Form.h"
#include "groups/ObjectGroup.h"
#include "sets/DrillSetListFakes.h"
#include "support/TestLog.h"


#include <memory>

namespace {

using qvt::test::LogCapture;
using qvt::test::SetListFixture;

// Builds small drills from lists of subset counts, moves a shared set list through them and
// compares its answers with hand-worked values. Each test calls Build first, because the list
// starts without sets, and then reads the result from the list itself or from the calls recorded
// by the performers, program and timeline fakes. Those recordings accumulate, so a test clears
// them just before the action it wants to measure. Sets are numbered from 1, while subsets and
// counts start at 0, and the last set is the closing picture, with count 0 as its one reachable
// moment.
class DrillSetListTest : public SetListFixture {};

// ---- The current moment ---------------------------------------------------------------------------------------

struct MomentCase {
    // The request may lie outside the drill. The wanted values are what the list must settle on,
    // so each row states the clamping rule for one kind of input.
    int set, count;                 // the request
    int wantSet, wantCount;         // the current moment after it
    int wantNextSet, wantNextCount; // the moment one count later
    int wantSubset;
};

TEST_F(DrillSetListTest, SetCurrentSetAndCountClampsAndFindsNextMoment)
{
    // Set 2 has 4 + 4 = 8 counts, so its second subset starts at count 4 and its last count is 7.
    // A request for 2,5 therefore lands in subset 1, one count after its start.
    Build({{8}, {4, 4}, {8}});
    // A count outside the set falls back to 0 and the next moment is then the same moment, not one
    // count on: 2,8 gives 2,0 followed by 2,0. A set below the first is different, since only the
    // set is clamped and the count survives: -3,2 becomes 1,2 with 1,3 next.
    const MomentCase cases[] = {
        {2, 3, 2, 3, 2, 4, 0},   // inside a set
        {2, 5, 2, 5, 2, 6, 1},   // second subset
        {2, 7, 2, 7, 3, 0, 1},   // the set's last count leads into the next set
        {2, 8, 2, 0, 2, 0, 0},   // a count equal to the total never carries over
        {2, -4, 2, 0, 2, 0, 0},  // negative count
        {3, 5, 3, 0, 3, 0, 0},   // the last set only has count 0
        {9, 5, 3, 0, 3, 0, 0},   // past the last set
        {-3, 2, 1, 2, 1, 3, 0},  // below the first set
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.set << "," << c.count);
        list->SetCurrentSetAndCount(c.set, c.count);
        // Starting from -1, which is no valid subset, shows that GetCurrentSet really writes its
        // output argument, even when the answer is subset 0.
        int subset = -1;
        EXPECT_EQ(list->GetCurrentSet(&subset), c.wantSet);
        EXPECT_EQ(list->GetCurrentCount(), c.wantCount);
        EXPECT_EQ(list->GetNextSet(), c.wantNextSet);
        EXPECT_EQ(list->GetNextCount(), c.wantNextCount);
        EXPECT_EQ(subset, c.wantSubset);
    }
}

TEST_F(DrillSetListTest, MomentsGivenWithinASubset)
{
    Build({{8}, {4, 4}, {8}});
    // The third argument counts from the start of the subset. Subset 1 of set 2 begins at count 4,
    // so count 3 within it is count 4 + 3 = 7 of the set.
    list->SetCurrentSetSubsetAndCount(2, 1, 3);
    EXPECT_EQ(Moment(), "2,7");
    EXPECT_EQ(list->GetCurrentCountInSubset(), 3);
    list->SetCurrentSetSubsetAndCount(2, 2, 0); // no such subset: nothing happens
    list->SetCurrentSetSubsetAndCount(5, 0, 0);
    EXPECT_EQ(Moment(), "2,7");
    // The subset stays as it is and the new count is measured from its start, so 1 becomes 4 + 1 =
    // 5. SetSubsetCount takes its values as set, count, subset, which differs from the argument
    // order of SetCurrentSetSubsetAndCount.
    list->SetCurrentCountInSubset(1);
    EXPECT_EQ(Moment(), "2,5");
    EXPECT_EQ(list->GetCurrentSetSubsetCount(), SetSubsetCount(2, 5, 1));
}

TEST_F(DrillSetListTest, SetZeroIsLoggedAndTreatedAsSetOne)
{
    Build({{8}, {8}, {8}});
    LogCapture log;
    // The count of the request is kept when set 0 is replaced by set 1, so the moment becomes 1,5
    // and not 1,0.
    list->SetCurrentSetAndCount(0, 5);
    EXPECT_TRUE(log.Contains("DrillSetListSingleton::SetCurrentSetAndCount: _currentSet should never be 0.",
                             wxLOG_Error));
    EXPECT_EQ(Moment(), "1,5");
}

TEST_F(DrillSetListTest, NextAndPreviousCountStepAcrossSetsAndStopAtTheEnds)
{
    Build({{8}, {8}, {8}});
    struct Step {
        int set, count;
        bool forward;
        const char* want;
    };
    // With eight counts per set, stepping forward from 2,7 enters set 3 at count 0, and stepping
    // back from 2,0 reaches the last count of set 1, which is 7. At 3,0 and 1,0 there is nowhere
    // further to go, so the moment stays put.
    const Step steps[] = {
        {2, 7, true, "3,0"}, {3, 0, true, "3,0"}, {1, 3, true, "1,4"},
        {2, 0, false, "1,7"}, {1, 0, false, "1,0"}, {2, 5, false, "2,4"},
    };
    list->SetTimelinePanel(&timeline);
    for (const Step& s : steps) {
        list->SetCurrentSetAndCount(s.set, s.count);
        // Clearing after the positioning call leaves just the step's own calls in the recording.
        // The playhead must be brought into view once per step, including the steps that do not
        // move.
        timeline.Clear();
        s.forward ? list->NextCount() : list->PreviousCount();
        EXPECT_EQ(Moment(), s.want) << "from " << s.set << "," << s.count << (s.forward ? " forward" : " back");
        EXPECT_EQ(timeline.CountOf("KeepPlayheadInView"), 1);
    }
}

TEST_F(DrillSetListTest, HubMovesPerformersAndRefreshesViews)
{
    Build({{4, 4}, {8}});
    list->SetCurrentSetAndCount(1, 1);
    performers.Clear();
    program.Clear();

    list->SetCurrentSetAndCount(1, 5); // into the second subset
    // The whole recording is compared, so the order counts as well: the performers receive the new
    // moment before their positions are updated, and the selection widgets come last. Count 5 lies
    // in the subset that starts at 4, hence the 1 1.
    EXPECT_EQ(performers.Calls(), (std::vector<std::string>{"SetCurrentSetAndCount 1 5", "UpdatePositions",
                                                            "UpdateSelectionWidgets 1 1"}));
    EXPECT_EQ(program.Calls(), (std::vector<std::string>{"UpdateToolDisplay", "SetDrillPageSet 1",
                                                         "SetDrillPageRedrawFlag 1"}));

    // Same subset: no selection refresh.
    performers.Clear();
    list->SetCurrentSetAndCount(1, 6);
    EXPECT_EQ(performers.CountOf("UpdateSelectionWidgets"), 0);

    // While playing only the performers' moment, the timeline's playhead and the drill page follow.
    list->SetTimelinePanel(&timeline);
    // The next move enters another set, which would normally update positions and widgets. With
    // playing on, the comparison of the full recording proves that both are left out, and the
    // timeline is given a playhead position without a recalculation.
    performers.playing = true;
    performers.Clear();
    program.Clear();
    list->SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(performers.Calls(), (std::vector<std::string>{"SetCurrentSetAndCount 2 0"}));
    EXPECT_EQ(program.CountOf("UpdateToolDisplay"), 0);
    EXPECT_TRUE(timeline.Has("SetPlayhead 2 0"));
    EXPECT_EQ(timeline.CountOf("CalculateSetAndCount"), 0);
}

TEST_F(DrillSetListTest, RestrictingToolKeepsTheMomentButRefreshes)
{
    Build({{8}, {8}, {8}});
    list->SetCurrentSetAndCount(2, 3);
    // A restricting tool refuses both the direct request and the single step. Each refusal beeps
    // and sends the unchanged moment 2,3 to the performers and its set to the drill page again, so
    // after two attempts every tally is 2.
    program.restricted = true;
    program.Clear();
    performers.Clear();
    list->SetCurrentSetAndCount(3, 0);
    list->NextCount();
    EXPECT_EQ(Moment(), "2,3");
    EXPECT_EQ(program.CountOf("Beep"), 2);
    EXPECT_EQ(program.CountOf("SetDrillPageSet 2"), 2);
    EXPECT_EQ(performers.CountOf("SetCurrentSetAndCount 2 3"), 2);
}

TEST_F(DrillSetListTest, ChangingTheSubsetDeselectsFormsAndClearsTheSelection)
{
    Build({{4, 4}, {8}});
    // The moment is set before the forms are selected, because a later change of subset would undo
    // the selection that this test prepares.
    list->SetCurrentSetAndCount(1, 1);
    auto picked = std::make_shared<Form>(FORM_TYPE_LINE);
    auto left = std::make_shared<Form>(FORM_TYPE_LINE);
    picked->SetName("Form 1 Set 1 Subset 0");
    left->SetName("Form 2 Set 1 Subset 0");
    list->GetSubset(1, 0)->GetForms() = {picked, left};
    picked->Select(false);
    left->Select(false);
    // Only one of the two selected forms joins the form selection. Clearing must therefore go
    // through the forms of the subset being left as well, or the other form would stay selected
    // after the move.
    list->GetFormSelection().AddMember(picked);
    list->GetClickPickList() = {201, 0};
    list->GetHoverPickList() = {201, 1};

    // Count 5 belongs to subset 1, so this leaves subset 0 and triggers the clean-up. The click
    // and hover pick lists are emptied along with the selection.
    list->SetCurrentSetAndCount(1, 5);
    EXPECT_FALSE(picked->IsSelected());
    EXPECT_FALSE(left->IsSelected()); // selected in the subset that was current, though not in the selection
    EXPECT_EQ(list->GetFormSelection().GetNumberOfMembers(), 0);
    EXPECT_TRUE(list->GetClickPickList().empty());
    EXPECT_TRUE(list->GetHoverPickList().empty());
}

// ---- Subset stepping ------------------------------------------------------------------------------------------

TEST_F(DrillSetListTest, SubsetSteppingWithAndWithoutHalts)
{
    // Set 2 = [normal, halt, normal]; set 3 = [normal, halt, halt]; set 4 is the final picture.
    Build({{8}, {2, 2, 4}, {4, 2, 2}, {8}});
    // Halts are marked after Build, which takes counts alone. Set 2 then has a halt between two
    // moving subsets, and set 3 ends in two halts in a row.
    SetHalt(2, 1);
    SetHalt(3, 1);
    SetHalt(3, 2);

    struct StepCase {
        const char* what;
        int set, subset, wantSet, wantSubset;
    };
    // The walk is passed as a member function pointer, so all of them share one check. The outputs
    // start at -9, a value that no walk returns, to expose an output left unwritten.
    auto check = [&](const StepCase& c, void (DrillSetListSingleton::*step)(int, int, int&, int&)) {
        int s = -9, ss = -9;
        (list->*step)(c.set, c.subset, s, ss);
        EXPECT_EQ(std::make_pair(s, ss), std::make_pair(c.wantSet, c.wantSubset))
            << c.what << " from " << c.set << "," << c.subset;
    };
    // A start that does not exist, such as 2,7 or 9,0, is sent to the last set when walking
    // forward. From the last subset itself the walk returns the same place.
    for (const StepCase& c : {StepCase{"next", 1, 0, 2, 0}, StepCase{"next", 2, 0, 2, 1},
                              StepCase{"next", 4, 0, 4, 0}, StepCase{"next", 2, 7, 4, 0},
                              StepCase{"next", 9, 0, 4, 0}})
        check(c, &DrillSetListSingleton::GetNextSubset);
    // Walking back, a start outside the drill answers the first subset, the mirror image of the
    // forward walk.
    for (const StepCase& c : {StepCase{"previous", 2, 0, 1, 0}, StepCase{"previous", 2, 2, 2, 1},
                              StepCase{"previous", 1, 0, 1, 0}, StepCase{"previous", 7, 0, 1, 0}})
        check(c, &DrillSetListSingleton::GetPreviousSubset);
    // From 3,0 both following halts are passed over, so the answer is 4,0. Starting on a halt
    // works too: 3,2 also leads to 4,0.
    for (const StepCase& c : {StepCase{"next non-halt", 2, 0, 2, 2}, StepCase{"next non-halt", 3, 0, 4, 0},
                              StepCase{"next non-halt", 3, 2, 4, 0}})
        check(c, &DrillSetListSingleton::GetNextNonHaltSubset);
    for (const StepCase& c : {StepCase{"previous non-halt", 2, 2, 2, 0}, StepCase{"previous non-halt", 4, 0, 3, 0}})
        check(c, &DrillSetListSingleton::GetPreviousNonHaltSubset);

    // The setting chooses the walk.
    check({"by setting, off", 2, 0, 2, 1}, &DrillSetListSingleton::GetNextSubsetBySetting);
    GlobalSettings::GetInstance()->SetSkipHalts(true);
    check({"by setting, on", 2, 0, 2, 2}, &DrillSetListSingleton::GetNextSubsetBySetting);
}

TEST_F(DrillSetListTest, NonHaltWalkEndsAtTheLastSubsetWhenOnlyHaltsFollow)
{
    Build({{4, 2, 2}});
    SetHalt(1, 1);
    SetHalt(1, 2);
    int s = 0, ss = 0;
    // Subsets 1 and 2 are both halts and no set follows. The walk still ends on the last subset,
    // 1,2, so a caller of the non-halt walk must be prepared to receive a halt at the end of the
    // drill.
    list->GetNextNonHaltSubset(1, 0, s, ss);
    EXPECT_EQ(std::make_pair(s, ss), std::make_pair(1, 2));
}

TEST_F(DrillSetListTest, MinusOneMeansTheCurrentSubset)
{
    Build({{4, 4}, {2, 6}, {8}});
    list->SetCurrentSetAndCount(1, 5); // set 1, subset 1
    int s = 0, ss = 0;
    // Set -1 replaces the whole position, and the subset 0 given here is ignored. The walk starts
    // from the current 1,1 and reaches 2,0, whereas a literal 1,0 would have led to 1,1.
    list->GetNextSubset(-1, 0, s, ss);
    EXPECT_EQ(std::make_pair(s, ss), std::make_pair(2, 0));
    // Subset -1 alone is the current subset of the current set, whatever set is named.
    list->GetNextSubset(2, -1, s, ss);
    EXPECT_EQ(std::make_pair(s, ss), std::make_pair(3, 0));
    EXPECT_EQ(list->GetCountsForSubset(-1, 0), 4);
}

// ---- Labels ---------------------------------------------------------------------------------------------------

TEST_F(DrillSetListTest, LabelTexts)
{
    Build({{8}, {8}, {2, 8, 2}, {1, 2, 2, 3}, {8}});
    // The halt takes no letter of its own, so the moving subset after it is B and not C. Subset 0
    // has no letter either.
    SetHalt(4, 2);
    struct LabelCase {
        int first, subset;
        const char* setSubset;
    };
    // The displayed number is the set's position plus the first set number minus 1: with 10 as the
    // first number, set 4 shows as 4 + 10 - 1 = 13. The calls themselves keep using position 4.
    for (const LabelCase& c : {LabelCase{1, 0, "4"}, LabelCase{1, 1, "4A"}, LabelCase{1, 2, "4Halt"},
                               LabelCase{1, 3, "4B"}, LabelCase{10, 0, "13"}, LabelCase{10, 3, "13B"}}) {
        list->SetFirstSetNumber(c.first);
        EXPECT_EQ(list->GetSetSubsetLabel(4, c.subset), c.setSubset);
    }
    EXPECT_EQ(list->GetSubsetLabel(4, 1, true), " Subset A");
    EXPECT_EQ(list->GetSubsetLabel(4, 2, true), " Subset Halt");
    EXPECT_EQ(list->GetSubsetLabel(4, 0, true), "");
    EXPECT_EQ(list->GetDisplaySetNumber(4), 13);
    EXPECT_TRUE(program.Has("SetSegmentStartingSet 10"));
}

TEST_F(DrillSetListTest, InformationLabelsShowTheMoment)
{
    using qvt::InfoLabel;
    Build({{8}, {8}, {3, 8}, {8}});
    // Count 8 of set 3 is past the first subset's 3 counts, which puts the letter A in the label.
    // The count shown is still that of the set, 8 of 3 + 8 = 11, and not the 5 within the subset.
    list->SetCurrentSetAndCount(3, 8);
    EXPECT_EQ(program.labels[InfoLabel::SetCount], "Set: 3A         Count: 8/11");
    EXPECT_EQ(program.labels[InfoLabel::Tempo], "00:00:00   Tempo: 0");

    list->SetTimelinePanel(&timeline);
    // The span is 1 minute, 5 seconds and 250 milliseconds, shown as 01:05:250. Before the
    // timeline is attached the label shows zero time and tempo 0.
    timeline.playheadSpan = wxTimeSpan(0, 1, 5, 250);
    list->SetTempo(132.5, 3);
    EXPECT_EQ(program.labels[InfoLabel::Tempo], "01:05:250   Tempo: 132.5") << "a tempo edit shows at once";
    list->SetCurrentSetAndCount(3, 2);
    EXPECT_EQ(program.labels[InfoLabel::SetCount], "Set: 3         Count: 2/11");
    EXPECT_EQ(program.labels[InfoLabel::Tempo], "01:05:250   Tempo: 132.5");
    list->SetCountsForSet(3, 12);
    EXPECT_EQ(program.labels[InfoLabel::SetCount], "Set: 3         Count: 2/12") << "so does a counts edit";

    list->SetLargestStepLabel("8 to 5");
    EXPECT_EQ(program.labels[InfoLabel::LargestStep], "Largest Step: 8 to 5");
}

// ---- Access and lifetime --------------------------------------------------------------------------------------

TEST_F(DrillSetListTest, EmptyListSuppliesASetOfEightCounts)
{
    LogCapture log;
    // Asking an empty list for a set never returns null here: the list adds a default set and
    // returns it, so a mere query changes the number of sets from 0 to 1.
    DrillSet* set = list->GetDrillSetAt(-5);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(list->GetNumberOfSets(), 1);
    EXPECT_EQ(set->GetTotalCounts(), 8);
    EXPECT_EQ(set->GetTempo(), 160.0f);
    std::vector<std::string> lines;
    // In wxWidgets a lower level is more severe, so this keeps errors and warnings and drops
    // messages and status lines. The comparison after it fixes both the texts and their order.
    for (const auto& line : log.Lines())
        if (line.level <= wxLOG_Warning)
            lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"DrillSetListSingleton::GetCurrentSet: out of range. currentSet=1",
                                               "DLS::GetDrillSetAt() Set list was EMPTY! This should never happen.",
                                               "DLS::GetDrillSetAt 0", "DLS::GetDrillSetAt Size 0"}));
}

TEST_F(DrillSetListTest, QueriesOutsideTheDrillAnswerSafeValues)
{
    Build({{8}, {4, 6}, {8}});
    list->SetCurrentSetAndCount(2, 0);
    // For counts, -1 as an argument means the current set, here 4 + 6 = 10, and -1 as a result
    // means that there is no such set. The value -2 gets no special meaning.
    EXPECT_EQ(list->GetCountsForSet(0), -1);
    EXPECT_EQ(list->GetCountsForSet(-2), -1);
    EXPECT_EQ(list->GetCountsForSet(4), -1);
    EXPECT_EQ(list->GetCountsForSet(-1), 10);
    // Fetching a set is more lenient than asking for its counts: past the end it gives the last
    // set, and 0 gives the current one, here set 2.
    EXPECT_EQ(list->GetDrillSetAt(7), list->GetDrillSetAt(3));
    EXPECT_EQ(list->GetDrillSetAt(0), list->GetDrillSetAt(2));
    EXPECT_TRUE(list->IsValidSubset(2, 1));
    EXPECT_FALSE(list->IsValidSubset(2, 2));
    EXPECT_FALSE(list->IsValidSubset(0, 0));
}

TEST_F(DrillSetListTest, ShutdownDeletesTheListAndAFreshOneFollows)
{
    Build({{8}, {8}});
    list->SetCurrentSetAndCount(2, 0);
    DrillSetListSingleton::Shutdown();
    DrillSetListSingleton::DestroyInstance(); // finds none after Shutdown
    DrillSetListSingleton* fresh = DrillSetListSingleton::GetInstance();
    EXPECT_EQ(fresh->GetNumberOfSets(), 0);
    EXPECT_EQ(fresh->GetCurrentCount(), 0);
    EXPECT_EQ(fresh->GetFirstSetNumber(), 1);
    // The old list is gone after Shutdown, so the fixture's pointer has to be moved to the new one
    // before anything uses it again.
    list = fresh;
}

// ---- Counting -------------------------------------------------------------------------------------------------

TEST_F(DrillSetListTest, CountsAcrossTheDrill)
{
    // Set 1 = [4, 4], set 2 = [8], set 3 = [4, 2, 2], set 4 = [8].
    Build({{4, 4}, {8}, {4, 2, 2}, {8}});
    struct BeforeCase {
        int set, want;
    };
    // Each value sums the sets before the named one, so set 4 gives 8 + 8 + 8 = 24. Sets 0 and 9
    // do not exist and get the same answer as the last set.
    for (const BeforeCase& c : {BeforeCase{1, 0}, BeforeCase{2, 8}, BeforeCase{3, 16}, BeforeCase{4, 24},
                                BeforeCase{0, 24}, BeforeCase{9, 24}})
        EXPECT_EQ(list->GetCountsBeforeSet(c.set), c.want) << "before set " << c.set;

    struct BetweenCase {
        int a, sa, b, sb, want;
    };
    // From 1,1 to 3,0 there are 4 + 8 = 12 counts. The order of the ends matters, and a backward
    // pair gives 0. The end may be one past the last subset, as in 1,2, which stands for the end
    // of set 1, but a start or a set outside the drill gives 0.
    for (const BetweenCase& c : {BetweenCase{1, 1, 3, 0, 12}, BetweenCase{2, 0, 2, 0, 0}, BetweenCase{3, 0, 2, 0, 0},
                                 BetweenCase{3, 0, 3, 2, 6}, BetweenCase{1, 0, 1, 2, 8}, BetweenCase{1, 3, 2, 0, 0},
                                 BetweenCase{0, 0, 2, 0, 0}, BetweenCase{1, 0, 5, 0, 0}})
        EXPECT_EQ(list->GetCountsBetween(c.a, c.sa, c.b, c.sb), c.want)
            << c.a << "," << c.sa << " to " << c.b << "," << c.sb;

    // Subset 2 of set 3 starts at 4 + 2 = 6, and one count more is 7. For a subset that does not
    // exist no start is added, so the count comes back unchanged.
    EXPECT_EQ(list->GetCountInSet(3, 2, 1), 7);
    EXPECT_EQ(list->GetCountInSet(3, 5, 1), 1); // no such subset
    int subset = -1;
    EXPECT_EQ(list->GetCountInSubset(3, 5, &subset), 1);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(list->GetCountInSubset(3, 8, &subset), -1);
    EXPECT_TRUE(list->IsSubsetStart(3, 6));
    EXPECT_FALSE(list->IsSubsetStart(3, 5));
}

TEST_F(DrillSetListTest, CountsToNeighbourSubsetsFollowTheSkipHaltsSetting)
{
    Build({{4, 2, 2}, {8}});
    SetHalt(1, 1);
    EXPECT_EQ(list->GetCountsToNextSubset(1, 0), 4);
    EXPECT_EQ(list->GetCountsFromPreviousSubset(1, 2), 2);
    EXPECT_EQ(list->GetCountsToNextSubset(2, 0), 0); // the drill's last subset
    GlobalSettings::GetInstance()->SetSkipHalts(true);
    // With halts skipped, the neighbour of 1,0 is 1,2, so the distance covers the halt's counts as
    // well: 4 + 2 = 6. The way back from 1,2 spans the same 6 counts.
    EXPECT_EQ(list->GetCountsToNextSubset(1, 0), 6);
    EXPECT_EQ(list->GetCountsFromPreviousSubset(1, 2), 6);
}

TEST_F(DrillSetListTest, AbsoluteSubsetIndexesAndNumbersInvert)
{
    // Sets of 2, 3 and 2 subsets; (2, 1) and (3, 1) are halts.
    Build({{4, 4}, {2, 2, 4}, {4, 4}});
    SetHalt(2, 1);
    SetHalt(3, 1);
    EXPECT_EQ(list->GetTotalSubsets(), 7);
    EXPECT_EQ(list->GetNumberOfSubsets(), 5);
    // Indexes start at 0 and include halts: 2 subsets in set 1, 3 in set 2 and 1 before this one
    // give 6, the highest index of the 7 subsets.
    EXPECT_EQ(list->GetAbsoluteSubsetIndex(3, 1), 6);

    for (int set = 1; set <= 3; ++set) {
        for (int subset = 0; subset < list->GetDrillSetAt(set)->GetNumberOfSubsets(); ++subset) {
            int s = 0, ss = 0;
            ASSERT_TRUE(list->GetSetAndSubsetFromIndex(list->GetAbsoluteSubsetIndex(set, subset), s, ss));
            EXPECT_EQ(std::make_pair(s, ss), std::make_pair(set, subset));
        }
    }
    // Numbers skip halts: a halt shares the number of the moving subset before it.
    const std::pair<int, int> moving[] = {{1, 0}, {1, 1}, {2, 0}, {2, 2}, {3, 0}};
    for (int number = 0; number < 5; ++number) {
        int s = 0, ss = 0;
        ASSERT_TRUE(list->GetSetAndSubsetFromNumber(number, s, ss));
        EXPECT_EQ(std::make_pair(s, ss), moving[number]) << "number " << number;
        EXPECT_EQ(list->GetAbsoluteSubsetNumber(s, ss), number);
    }
    EXPECT_EQ(list->GetAbsoluteSubsetNumber(2, 1), list->GetAbsoluteSubsetNumber(2, 0));

    // A failed lookup returns false and leaves both outputs untouched, which is why they still
    // hold -1 afterwards. Index 7 and number 5 are each one past the last valid value.
    int s = -1, ss = -1;
    EXPECT_FALSE(list->GetSetAndSubsetFromIndex(7, s, ss));
    EXPECT_FALSE(list->GetSetAndSubsetFromNumber(5, s, ss));
    EXPECT_EQ(std::make_pair(s, ss), std::make_pair(-1, -1));

    // Count 4 of set 2 is the start of its subset 2, so the index is 2 + 2 = 4.
    list->SetCurrentSetAndCount(2, 4);
    EXPECT_EQ(list->GetCurrentAbsoluteSubsetIndex(), 4);
}

TEST_F(DrillSetListTest, CountingSubsetsBetweenMoments)
{
    Build({{4, 4}, {2, 2, 4}, {8}});
    SetHalt(2, 1);
    SetSubsetCount a(1, 0, 0);
    // Both ends are counted: 1,0, 1,1, 2,0, 2,1 and 2,2 make 5, though only four steps lie between
    // them. The first argument is the walker itself and finishes on the target, so it must be
    // reset before the next call.
    EXPECT_EQ(list->CountSubsetsBetween(a, SetSubsetCount(2, 4, 2)), 5);
    EXPECT_EQ(a, SetSubsetCount(2, 4, 2));
    a = SetSubsetCount(1, 0, 0);
    EXPECT_EQ(list->CountNonHaltSubsetsBetween(a, SetSubsetCount(2, 4, 2)), 4);
    // A target past the drill's end cannot hold the walk.
    a = SetSubsetCount(2, 4, 2);
    EXPECT_EQ(list->CountSubsetsBetween(a, SetSubsetCount(9, 0, 0)), 2);

    SetSubsetCount step(1, 0, 0);
    // A step also moves the count to the start of the subset it reaches, so 1,0 becomes count 4 in
    // subset 1, and entering set 2 puts the count back to 0.
    list->StepToNextSubset(step);
    EXPECT_EQ(step, SetSubsetCount(1, 4, 1));
    list->StepToNextSubset(step);
    EXPECT_EQ(step, SetSubsetCount(2, 0, 0));
    list->StepToPreviousSubset(step);
    EXPECT_EQ(step, SetSubsetCount(1, 4, 1));
}

TEST_F(DrillSetListTest, TempoIsKeptWithinItsRange)
{
    Build({{8}, {8}, {8}});
    list->SetTimelinePanel(&timeline);
    struct TempoCase {
        double tempo;
        int set, checkSet;
        double want;
    };
    // Tempos are held between 40 and 300. Set -1 addresses the current set, which is set 1 after
    // Build, so the result is read back from set 1.
    for (const TempoCase& c : {TempoCase{20, -1, 1, 40}, TempoCase{350, 2, 2, 300}, TempoCase{144.5, 3, 3, 144.5}}) {
        list->SetTempo(c.tempo, c.set);
        EXPECT_DOUBLE_EQ(list->GetTempo(c.checkSet), c.want) << c.tempo;
    }
    timeline.Clear();
    list->SetTempo(120, 9);
    EXPECT_EQ(timeline.CountOf("CalculateSetAndCount"), 1); // refreshed although nothing was stored
    // A set outside the drill answers tempo 0, a value below the range that SetTempo keeps, so it
    // cannot be mistaken for a stored tempo.
    EXPECT_EQ(list->GetTempo(9), 0.0);
    EXPECT_EQ(list->GetTempo(0), 0.0);
}

} // namespace
