// The Drill menu's commands on the fixture drill of the undo tests (3 sets of 8 counts, set 2 split at count 4,
// five performers with count events), here with a curved path and a rotation among the straight ones: each
// command changes the drill, and undo and redo give back exactly the drill before and after it. Refused commands
// change nothing and leave nothing to undo.

#include "frame/CommandTable.h"
#include "timeline/SetCommands.h"
#include "tools/EditCommands.h"
#include "foundation/ProgramServices.h"
#include "platform/Prompt.h"
#include "sets/DrillSet.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "sets/Subset.h"
#include "undo/UndoFixture.h"

#include <algorithm>
#include <functional>

using qvt::timeline::SetCommands;
using qvt::tools::EditCommands;
using namespace qvt::frame;

namespace {

struct Command {
    const char* name;
    int set, subset, countInSubset;  // the moment the command runs at
    std::vector<int> selection;
    std::function<SetCommands::Result()> run;
};

class SetCommandsTest : public qvt::test::UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Performer 3 curves and performer 4 swings half round a centre on their way from set 1 to set 2.
        Curve(3, 1, 0);
        MotionControl* turn = P(4)->GetSetData(1)->GetMotionControl();
        const VECTOR3 start = P(4)->GetPosition(1, 0);
        const VECTOR3 centre = (start + P(4)->GetPosition(2, 0)) * 0.5f;
        auto rotation = std::make_shared<MORotate>();
        rotation->SetAngle(180);
        rotation->SetCenters(centre, centre);
        rotation->SetStartPoint(start);
        rotation->SetSubset(0);
        rotation->SetCounts(8);
        turn->SetMOList({rotation});
        turn->RecalculatePercents(8);
    }
    // Bends the performer's straight path of that subset into a curve with the same ends.
    void Curve(int performer, int set, int subset)
    {
        int index = 0;
        MotionControl* path = P(performer)->GetSetData(set)->GetMotionControl();
        auto curve = std::dynamic_pointer_cast<MOBezier>(path->GetMOForSubset(subset, index));
        ASSERT_NE(curve, nullptr);
        const VECTOR3 from = curve->GetPointAt(0.0f);
        const VECTOR3 to = curve->GetPointAt(1.0f);
        curve->SetBezier(std::make_shared<Bezier>(
            std::vector<VECTOR3>{from, from + VECTOR3(2, 3, 0), to + VECTOR3(2, 3, 0), to}));
    }
    // Runs the command at that moment and expects undo, redo and undo to give back the drill before and after.
    void ExpectUndoAndRedoRestore(const Command& command)
    {
        At(command.set, command.subset, command.countInSubset);
        Select(command.selection);
        UndoSingleton* undo = UndoSingleton::GetInstance();
        undo->ClearAll();
        const std::string before = Snapshot();
        ASSERT_EQ(command.run(), SetCommands::Result::Done);
        const std::string after = Snapshot();
        ASSERT_NE(before, after) << "the command changed nothing";
        ASSERT_EQ(undo->GetUndoCount(), 1) << "one command, one undo step";
        ExpectUndoRedoUndo(before, after);
    }
    void Select(const std::vector<int>& numbers)
    {
        list->ClearSelection();
        for (int number : numbers)
            list->SelectPerformer(std::to_string(number), false);
    }
    void At(int set, int subset, int countInSubset) { sets->SetCurrentSetSubsetAndCount(set, subset, countInSubset); }
};

TEST_F(SetCommandsTest, EachCommandUndoesAndRedoesToTheSameDrill)
{
    const std::vector<Command> commands = {
        {"add a set at count 0 of set 2", 2, 0, 0, {}, SetCommands::AddSet},
        {"add a set after the last set", 3, 0, 0, {}, SetCommands::AddSet},
        {"add a set inside set 1", 1, 0, 3, {}, SetCommands::AddSet},
        {"delete set 2", 2, 0, 0, {}, SetCommands::DeleteSet},
        {"delete the last set", 3, 0, 0, {}, SetCommands::DeleteSet},
        {"delete set 1", 1, 0, 0, {}, SetCommands::DeleteSet},
        {"delete subset 1 of set 2", 2, 1, 0, {}, SetCommands::DeleteSet},
        {"insert a subset at count 5 of set 1", 1, 0, 5, {}, SetCommands::InsertSubset},
        {"convert set 2 to subsets of set 1", 2, 0, 0, {}, SetCommands::ConvertSetToSubset},
        {"convert subset 1 of set 2 to a set", 2, 1, 0, {}, SetCommands::ConvertSubsetToSet},
        {"remove two from subset 1 of set 2", 2, 1, 0, {1, 2}, SetCommands::RemoveSelectedFromSubset},
        {"crop one on subset 1 of set 2", 2, 1, 0, {1}, SetCommands::CropSelectedFromSubset},
        {"prepend a set", 2, 0, 0, {}, SetCommands::PrependSet},
        {"move two performers", 2, 0, 0, {2, 4}, [] { EditCommands::MoveSelection(VECTOR3(1.5f, -2, 0));
                                                      return SetCommands::Result::Done; }},
        {"mirror three performers", 3, 0, 0, {1, 3, 5}, [] { EditCommands::MirrorSelection(0);
                                                            return SetCommands::Result::Done; }},
        // 4 and 5 do not take part in subset 1 of set 2: the move gives it to them, and its undo takes it back.
        {"move at a subset two lack", 2, 1, 0, {3, 4, 5}, [] { EditCommands::MoveSelection(VECTOR3(0, 1, 0));
                                                             return SetCommands::Result::Done; }},
        {"mirror at a subset one lacks", 2, 1, 2, {2, 4}, [] { EditCommands::MirrorSelection(1);
                                                             return SetCommands::Result::Done; }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        SetUp();
        ExpectUndoAndRedoRestore(command);
    }
}

// Merging subset 1 of set 2 into subset 0 (deleting it, removing performer 3 from it, or cropping the others out
// of it) reshapes performer 3's curve in subset 0, and so does undoing a split of subset 0: undo and redo give
// back the curve as it was, not a straight line.
TEST_F(SetCommandsTest, UndoGivesBackTheCurveBeforeAMergedSubset)
{
    const std::vector<Command> commands = {
        {"delete subset 1 of set 2", 2, 1, 0, {}, SetCommands::DeleteSet},
        {"crop one on subset 1 of set 2", 2, 1, 0, {1}, SetCommands::CropSelectedFromSubset},
        {"remove the curved one from subset 1 of set 2", 2, 1, 0, {3}, SetCommands::RemoveSelectedFromSubset},
        {"insert a subset at count 2 of set 2", 2, 0, 2, {}, SetCommands::InsertSubset},
        {"add a set at count 2 of set 2", 2, 0, 2, {}, SetCommands::AddSet},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        SetUp();
        Curve(3, 2, 0);
        ExpectUndoAndRedoRestore(command);
    }
}

TEST_F(SetCommandsTest, AddingMovesToTheNewSetAndDeletingGivesTheCountsToTheSetBefore)
{
    At(3, 0, 0);
    SetCommands::AddSet();
    EXPECT_EQ(sets->GetNumberOfSets(), 4);
    EXPECT_EQ(sets->GetCurrentSet(), 4);
    At(1, 0, 3);
    SetCommands::AddSet();  // split set 1 at count 3
    EXPECT_EQ(sets->GetNumberOfSets(), 5);
    EXPECT_EQ(sets->GetCountsForSet(1), 3);
    EXPECT_EQ(sets->GetCountsForSet(2), 5);
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 0);

    SetCommands::DeleteSet();  // set 2 (5 counts) goes, set 1 takes its counts
    EXPECT_EQ(sets->GetNumberOfSets(), 4);
    EXPECT_EQ(sets->GetCountsForSet(1), 8);
}

// Add at the start of a set puts the new set right after it: the set keeps its subsets, counts, tempo and
// notes, the next set keeps its own first subset, and the performers hold in the new set the picture the set
// leads to. The help text says so.
TEST_F(SetCommandsTest, AddingAtTheStartOfASetPutsAnEmptySetAfterItAndLeavesItAsItWas)
{
    const VECTOR3 set3 = P(1)->GetPosition(3, 0);
    for (int set : {1, 2}) {
        SCOPED_TRACE(set);
        SetUp();
        sets->SetTempo(100, 1);
        sets->SetTempo(150, 2);
        sets->SetTempo(180, 3);
        sets->GetSubset(2, 0)->SetNotes("set 2 begins");
        sets->GetSubset(3, 0)->SetNotes("set 3 begins");
        const int subsets = sets->GetDrillSetAt(set)->GetNumberOfSubsets();
        const int counts = sets->GetCountsForSet(set);
        const double tempo = sets->GetTempo(set);
        const VECTOR3 next = P(1)->GetPosition(set + 1, 0);
        At(set, 0, 0);
        ASSERT_EQ(SetCommands::AddSet(), SetCommands::Result::Done);
        EXPECT_EQ(sets->GetNumberOfSets(), 4);
        EXPECT_EQ(sets->GetCurrentSet(), set + 1);
        EXPECT_EQ(sets->GetDrillSetAt(set)->GetNumberOfSubsets(), subsets);
        EXPECT_EQ(sets->GetCountsForSet(set), counts);
        EXPECT_DOUBLE_EQ(sets->GetTempo(set), tempo);
        // The new set: one empty subset of the set's counts and tempo, the performers standing where the set
        // took them.
        EXPECT_EQ(sets->GetDrillSetAt(set + 1)->GetNumberOfSubsets(), 1);
        EXPECT_EQ(sets->GetSubset(set + 1, 0)->GetNotes(), "");
        EXPECT_EQ(sets->GetCountsForSet(set + 1), counts);
        EXPECT_DOUBLE_EQ(sets->GetTempo(set + 1), tempo);
        EXPECT_EQ(P(1)->GetPosition(set + 1, 0), next);
        EXPECT_EQ(P(1)->GetPosition(set + 2, 0), next);
        EXPECT_EQ(sets->GetSubset(set + 2, 0)->GetNotes(), wxString::Format("set %d begins", set + 1));
        EXPECT_DOUBLE_EQ(sets->GetTempo(set + 2), set == 1 ? 150 : 180);
    }
    EXPECT_EQ(P(1)->GetPosition(4, 0), set3);
    const auto& items = MenuItems();
    const auto add = std::find_if(items.begin(), items.end(), [](const MenuItemSpec& item) {
        return item.id == CMD_ADD_SET;
    });
    ASSERT_NE(add, items.end());
    EXPECT_STREQ(add->help, "Add a set after the current set");
}

// Services whose open tool will not close, or restricts the rest of the program.
class StubbornTool : public qvt::ProgramServices {
public:
    bool restrict = false;
    bool SetTool(int) override { return false; }
    int GetCurrentToolId() const override { return 820; }
    bool IsFunctionalityRestricted() const override { return restrict; }
};

TEST_F(SetCommandsTest, RefusedCommandsChangeNothingAndLeaveNothingToUndo)
{
    StubbornTool tool;
    struct Refusal {
        const char* name;
        std::function<void()> prepare;
        std::function<SetCommands::Result()> run;
    };
    const std::vector<Refusal> refusals = {
        {"delete while the tool will not close", [] {}, SetCommands::DeleteSet},
        {"delete while the tool restricts", [&tool] { tool.restrict = true; }, SetCommands::DeleteSet},
        {"prepend while the tool restricts", [&tool] { tool.restrict = true; }, SetCommands::PrependSet},
        {"delete the only set",
         [this] {
             sets->SetCurrentSetAndCount(1, 0);
             qvt::undo::DeleteSet(3, 0, true, true);
             qvt::undo::DeleteSet(2, 0, true, true);
         },
         SetCommands::DeleteSet},
        {"insert a subset where one begins", [this] { At(2, 1, 0); }, SetCommands::InsertSubset},
        {"remove without a selection", [this] { At(2, 1, 0); }, SetCommands::RemoveSelectedFromSubset},
        {"crop without a selection", [this] { At(2, 1, 0); }, SetCommands::CropSelectedFromSubset},
        {"convert set 1 to a subset", [this] { At(1, 0, 0); }, SetCommands::ConvertSetToSubset},
        {"convert subset 0 to a set", [this] { At(2, 0, 0); }, SetCommands::ConvertSubsetToSet},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        SetUp();
        tool.restrict = false;
        At(2, 0, 0);
        refusal.prepare();
        std::unique_ptr<qvt::ScopedProgramServices> installed;
        if (std::string(refusal.name).find("tool") != std::string::npos)
            installed = std::make_unique<qvt::ScopedProgramServices>(tool);
        UndoSingleton::GetInstance()->ClearAll();
        const std::string before = Snapshot();
        EXPECT_NE(refusal.run(), SetCommands::Result::Done);
        EXPECT_EQ(Differences(Snapshot(), before), "");
        EXPECT_FALSE(UndoSingleton::GetInstance()->CanUndo());
    }
    // A split beyond the set's last count lies in no subset: nothing is renumbered.
    SetUp();
    const std::string before = Snapshot();
    EXPECT_FALSE(qvt::undo::InsertSubsetAt(1, 0, 20));
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

// Services with a tool open that closes when asked.
class OpenTool : public qvt::ProgramServices {
public:
    int closes = 0;
    bool SetTool(int) override { return ++closes, true; }
    int GetCurrentToolId() const override { return 820; }
};

// Delete and Convert to Subset join a set to the one before it: when the two together would pass what a set
// holds, the user is told which sets (as numbered on the page), how many counts and the limit, and nothing
// changes, nor is the open tool closed.
TEST_F(SetCommandsTest, AJoinPastWhatASetHoldsIsRefusedWithAMessage)
{
    for (const auto run : {SetCommands::DeleteSet, SetCommands::ConvertSetToSubset}) {
        SetUp();
        sets->SetFirstSetNumber(5);
        sets->SetCountsForSet(1, DrillSet::kMostCounts - 7);  // with set 2's 8 counts, one past the limit
        At(2, 0, 0);
        UndoSingleton::GetInstance()->ClearAll();
        const std::string before = Snapshot();
        OpenTool tool;
        qvt::ScopedProgramServices installed(tool);
        qvt::platform::ScriptedPrompt prompt;
        qvt::platform::ScopedPrompt scoped(prompt);

        EXPECT_EQ(run(), SetCommands::Result::Refused);
        ASSERT_EQ(prompt.Questions().size(), 1u);
        EXPECT_EQ(prompt.Questions()[0].message,
                  "Set 6 cannot join set 5: together they would have 32768 counts, more than the 32767 a set can "
                  "hold. Nothing was changed.");
        EXPECT_EQ(Differences(Snapshot(), before), "");
        EXPECT_FALSE(UndoSingleton::GetInstance()->CanUndo());
        EXPECT_EQ(tool.closes, 0);
    }
}

TEST_F(SetCommandsTest, EnableRulesFollowTheMomentAndTheSelection)
{
    struct Case {
        int set, subset, countInSubset;
        bool selected;
        std::vector<std::pair<int, bool>> expected;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, false,
         {{CMD_NEXT_SET, true}, {CMD_PREVIOUS_SET, false}, {CMD_PREVIOUS_COUNT, false}, {CMD_NEXT_COUNT, true},
          {CMD_CONVERT_TO_SUBSET, false}, {CMD_CONVERT_TO_SET, false}}},
        {1, 0, 2, false, {{CMD_PREVIOUS_COUNT, true}, {CMD_PREVIOUS_SET, false}}},
        {2, 0, 0, true,
         {{CMD_CONVERT_TO_SUBSET, true}, {CMD_REMOVE_SELECTED_FROM_SUBSET, false}, {CMD_PREVIOUS_SET, true}}},
        {2, 0, 2, false, {{CMD_CONVERT_TO_SUBSET, false}}},
        {2, 1, 0, true,
         {{CMD_CONVERT_TO_SET, true}, {CMD_REMOVE_SELECTED_FROM_SUBSET, true}, {CMD_CROP_SELECTED_FROM_SUBSET, true},
          {CMD_CONVERT_TO_SUBSET, false}}},
        {2, 1, 0, false, {{CMD_REMOVE_SELECTED_FROM_SUBSET, false}, {CMD_CROP_SELECTED_FROM_SUBSET, false}}},
        {2, 1, 1, true, {{CMD_CONVERT_TO_SET, false}, {CMD_REMOVE_SELECTED_FROM_SUBSET, false}}},
        {3, 0, 0, false,
         {{CMD_NEXT_SET, false}, {CMD_NEXT_COUNT, false}, {CMD_CONVERT_TO_SUBSET, false}, {CMD_ADD_SET, true},
          {CMD_DELETE_SET, true}}},
    };
    for (const Case& c : cases) {
        At(c.set, c.subset, c.countInSubset);
        Select(c.selected ? std::vector<int>{1} : std::vector<int>{});
        for (const auto& [id, enabled] : c.expected)
            EXPECT_EQ(SetCommands::IsEnabled(id), enabled)
                << "id " << id << " at set " << c.set << " subset " << c.subset << " count " << c.countInSubset;
    }
}

TEST_F(SetCommandsTest, MovingTheMomentWalksSubsetsAndDisplayedSetNumbers)
{
    At(2, 0, 3);
    SetCommands::NextSet();
    int subset = -1;
    EXPECT_EQ(sets->GetCurrentSet(&subset), 2);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(sets->GetCurrentCountInSubset(), 0);
    SetCommands::NextSet();
    EXPECT_EQ(sets->GetCurrentSet(&subset), 3);
    SetCommands::PreviousSet();
    EXPECT_EQ(sets->GetCurrentSet(&subset), 2);
    EXPECT_EQ(subset, 1);
    SetCommands::GoToEnd();
    EXPECT_EQ(sets->GetCurrentSet(), 3);
    SetCommands::GoToStart();
    EXPECT_EQ(sets->GetCurrentSet(), 1);

    sets->SetFirstSetNumber(5);
    SetCommands::GoToDisplayedSet(6);
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    SetCommands::GoToDisplayedSet(9);  // beyond the drill: stays
    EXPECT_EQ(sets->GetCurrentSet(), 2);
}

}  // namespace
