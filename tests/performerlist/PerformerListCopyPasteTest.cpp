// Copying and pasting positions, reverting the selection to another moment and switching performers, each with
// its undo.

#include "undo/UARevert.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoFixture.h"

#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "support/TestLog.h"

using qvt::test::LogCapture;
using qvt::test::UndoFixture;

// Runs copy and paste, revert and switch on the fixture's drill and compares Snapshot() texts
// taken before the edit, after it, after undo and after redo. Paste puts its own step on the undo
// stack, so its tests go straight to Undo(). Revert and switch leave that to the caller: the tests
// build a UARevert or UASwitchPerformers while the list still holds the old state, then make the
// edit, then check the action with RoundTrip() or add it themselves. The current moment matters
// throughout, because a revert writes to it and a switch starts from it.
class PerformerListCopyPasteTest : public UndoFixture {
protected:
    // Clears first, so the selection is exactly the given numbers whatever an earlier step left.
    // An empty vector therefore means that nobody is selected, which the paste cases use.
    void Select(const std::vector<int>& numbers)
    {
        list->ClearSelection();
        for (int n : numbers)
            list->SelectPerformer(std::to_string(n), false);
    }

    // Performs a switch the way the tool does and checks its undo and redo.
    std::string SwitchWithUndo(const std::vector<int>& numbers, int rotation, int targetSet, int targetSubset)
    {
        auto group = GroupOf(numbers);
        const std::string before = Snapshot();
        // Built before the list is changed, with the current moment as the start of the switch and
        // count 0 of the target as its end.
        auto action = std::make_unique<UASwitchPerformers>(sets->GetCurrentSetSubsetCount(),
                                              SetSubsetCount(targetSet, 0, targetSubset), group.get(), rotation);
        list->SwitchPerformers(group.get(), rotation, targetSet, targetSubset);
        const std::string after = Snapshot();
        RoundTrip(std::move(action), before, after);
        // Leaves the switch applied and its step on the stack, so callers can look at the switched
        // positions, and one Undo() by the caller leads back to the state before.
        UndoSingleton::GetInstance()->Redo();
        return after;
    }
};

TEST_F(PerformerListCopyPasteTest, PasteWritesTheCopiedPositionsOffTheFormsAndUndoes)
{
    auto group = GroupOf({1, 3});
    list->CopyPerformerPositions(group.get(), 3, 0);
    // A copy of the clipboard, not a reference, so the size compared at the end is the one from
    // before the first paste.
    const auto clipboard = list->GetCopyClipboard();
    Select({1, 3});
    const std::string before = Snapshot();
    list->PastePerformerPositions(1, 0);
    const std::string after = Snapshot();

    EXPECT_EQ(P(3)->GetPosition(1, 0), VECTOR3(5, 8, 0));
    // -1 means that no dot of the form belongs to the performer any more: a pasted position
    // replaces the one the form gave.
    EXPECT_EQ(line->GetDotIndexOfPerformer("3"), -1);
    std::string formName;
    EXPECT_EQ(P(3)->GetFormName(formName, 1, 0), "");
    EXPECT_EQ(line->GetDotIndexOfPerformer("2"), 1) << "performers not pasted stay on the form";
    // No action was added by the test, so this one step comes from the paste itself and covers
    // both performers.
    ASSERT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);

    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "");
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(Differences(Snapshot(), after), "");

    // Pasting again writes the same positions; the clipboard is left as it was.
    list->PastePerformerPositions(1, 0);
    EXPECT_EQ(Differences(Snapshot(), after), "");
    EXPECT_EQ(list->GetCopyClipboard().size(), clipboard.size());
}

// The paste moves the performers on the clipboard, whoever is selected when it is made (the selection of the
// copy is often let go before the paste): its step records and puts back those performers, and at a subset the
// pasted performers lack, they take it, as a drag gives it.
TEST_F(PerformerListCopyPasteTest, PasteUndoesThePastedPerformersWhateverIsSelected)
{
    struct Case {
        std::vector<int> selected;
        int set;
        int subset;
    };
    // The clipboard holds 1 and 4 in each case. The selections are nobody, a performer who is not
    // pasted, one of the two, and a mix of pasted and not pasted, so a step that recorded the
    // selection would miss somebody.
    const Case cases[] = {
        {{}, 1, 0}, {{2}, 1, 0}, {{1}, 1, 0}, {{1, 3}, 1, 0}, {{}, 2, 1}, {{2}, 2, 1}, {{4}, 2, 1},
    };
    for (const Case& c : cases) {
        // Called by hand to give each case a fresh drill. Without it the second case would start
        // from the first one's pasted positions, and its count of undo steps would not be 1.
        SetUp();
        const std::string label = "selected " + std::to_string(c.selected.size()) + " at set " +
                                  std::to_string(c.set) + "." + std::to_string(c.subset);
        list->CopyPerformerPositions(GroupOf({1, 4}).get(), 3, 0);
        Select(c.selected);
        const std::string before = Snapshot();
        list->PastePerformerPositions(c.set, c.subset);
        const std::string after = Snapshot();

        EXPECT_EQ(P(1)->GetPosition(c.set, c.subset), VECTOR3(1, 8, 0)) << label;
        EXPECT_EQ(P(4)->GetPosition(c.set, c.subset), VECTOR3(7, 8, 0)) << label;
        EXPECT_EQ(P(2)->GetPosition(c.set, c.subset), c.subset ? VECTOR3(4, 6, 0) : VECTOR3(2, 0, 0))
            << label << ": a performer not on the clipboard stays";
        ASSERT_EQ(UndoSteps(), 1) << label;
        UndoSingleton::GetInstance()->Undo();
        EXPECT_EQ(Differences(Snapshot(), before), "") << label << " after undo";
        UndoSingleton::GetInstance()->Redo();
        EXPECT_EQ(Differences(Snapshot(), after), "") << label << " after redo";
    }
}

// A copy at a subset takes each performer where the field shows it at the subset's start: one that does not take
// part in the subset (4 and 5 at set 2's second subset) stands halfway along its path from set 2 to set 3, and
// was copied, and pasted, at its set's start.
TEST_F(PerformerListCopyPasteTest, CopyAtASubsetTakesWherePerformersStandThere)
{
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    list->CopyPerformerPositions(GroupOf({2, 4, 5}).get(), 2, 1);
    // Performer 2 has its own record at the subset. Performer 4 ends at (7, 8, 0) in set 3, so
    // halfway at (6.5, 6, 0) belongs to a start of (6, 4, 0), and that start is what must not be
    // copied.
    const struct {
        int number;
        VECTOR3 shown;
    } cases[] = {{2, VECTOR3(4, 6, 0)}, {4, VECTOR3(6.5f, 6, 0)}, {5, VECTOR3(8.5f, 6, 0)}};
    for (const auto& c : cases) {
        // The subset starts at count 4 of set 2. Checking the drawn position first tells a wrong
        // expectation in the table from a wrong copy.
        EXPECT_EQ(P(c.number)->GetPositionAtCount(2, 4), c.shown) << c.number << " as the field shows it";
        EXPECT_EQ(list->GetCopyClipboard().at(std::to_string(c.number)).position, c.shown) << c.number;
    }
    list->PastePerformerPositions(1, 0);
    for (const auto& c : cases)
        EXPECT_EQ(P(c.number)->GetPosition(1, 0), c.shown) << c.number << " pasted";
}

TEST_F(PerformerListCopyPasteTest, CopyResolvesTheMomentAndPasteSkipsMissingPerformers)
{
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    auto group = GroupOf({2, 5});
    // Set -1 asks for the current moment, and the subset passed with it is then ignored: the copy
    // is made at 2.1, where performer 2 stands at (4, 6, 0).
    list->CopyPerformerPositions(group.get(), -1, 7);
    ASSERT_EQ(list->GetCopyClipboard().size(), 2u);
    EXPECT_EQ(list->GetCopyClipboard().at("2").position, VECTOR3(4, 6, 0)) << "the current subset, not 7";

    // Deleting after the copy leaves the entry of 5 on the clipboard. The paste must log it and
    // still go on to move performer 2.
    list->DeletePerformer("5");
    LogCapture log;
    list->PastePerformerPositions(3, 0);
    EXPECT_TRUE(log.Contains("PLS::PastePerformerPositions - performer doesn't exist: 5", wxLOG_Warning));
    EXPECT_EQ(P(2)->GetPosition(3, 0), VECTOR3(4, 6, 0));
}

TEST_F(PerformerListCopyPasteTest, RevertUndoesAndRedoes)
{
    // The revert writes to the current moment, so this has to be set before the action and the
    // revert read it.
    sets->SetCurrentSetAndCount(3, 0);
    Select({1, 4});
    const std::string before = Snapshot();
    auto selection = GroupOf({1, 4});
    auto action = std::make_unique<UARevert>(SetSubsetCount(1, 0, 0), sets->GetCurrentSetSubsetCount(), selection.get(), false);
    list->RevertSelectionTo(1, 0, false);
    const std::string after = Snapshot();
    EXPECT_EQ(P(4)->GetPosition(3, 0), P(4)->GetPosition(1, 0));
    RoundTrip(std::move(action), before, after);
}

TEST_F(PerformerListCopyPasteTest, RevertCapturesTheWalkTowardsTheSourceWithoutTheSource)
{
    auto group = GroupOf({1});
    struct Case {
        SetSubsetCount source;
        SetSubsetCount target;
        bool stepThrough;
        // Pairs of set and subset in the order of the walk, which starts at the target.
        std::vector<std::pair<int, int>> captured;
    };
    // From target 3.0 back to source 1.0 the walk takes 3.0, 2.1 and 2.0 and stops before 1.0,
    // since the source is read and not changed. Forward from 1.0 it takes 1.0, 2.0 and 2.1.
    // Without stepping, or with source and target equal, the target alone is captured.
    const Case cases[] = {
        {{1, 0, 0}, {3, 0, 0}, false, {{3, 0}}},
        {{1, 0, 0}, {3, 0, 0}, true, {{3, 0}, {2, 1}, {2, 0}}},
        {{3, 0, 0}, {1, 0, 0}, true, {{1, 0}, {2, 0}, {2, 1}}},
        {{2, 0, 0}, {2, 0, 0}, true, {{2, 0}}},
    };
    for (const Case& c : cases) {
        UARevert revert(c.source, c.target, group.get(), c.stepThrough);
        std::vector<std::pair<int, int>> captured;
        for (const SetSubsetCount& moment : revert.GetCapturedMoments())
            captured.emplace_back(moment.GetSet(), moment.GetSubset());
        EXPECT_EQ(captured, c.captured) << c.source.GetSet() << " -> " << c.target.GetSet() << " " << c.stepThrough;
    }
}

TEST_F(PerformerListCopyPasteTest, UndoingARevertTakesBackTheSubsetsItGave)
{
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    Select({4, 5});
    // The test rests on performer 4 having no record at 2.1: the revert has to create it, and the
    // undo has to remove the record and not merely restore a position.
    ASSERT_FALSE(P(4)->HasSubset(2, 1));
    const std::string before = Snapshot();
    auto selection = GroupOf({4, 5});
    UndoSingleton::GetInstance()->AddAction(
        std::make_unique<UARevert>(SetSubsetCount(1, 0, 0), sets->GetCurrentSetSubsetCount(), selection.get(), true));
    list->RevertSelectionTo(1, 0, true);
    EXPECT_TRUE(P(4)->HasSubset(2, 1));

    UndoSingleton::GetInstance()->Undo();
    EXPECT_FALSE(P(4)->HasSubset(2, 1));
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

TEST_F(PerformerListCopyPasteTest, RevertToTheCurrentMomentOrWithoutSelectionDoesNothing)
{
    // Two separate reasons to do nothing: first another moment with nobody selected, then a
    // selection with the moment the list is already at.
    const std::string unselected = Snapshot();
    list->RevertSelectionTo(2, 0, true);
    EXPECT_EQ(Differences(Snapshot(), unselected), "");
    Select({1});
    const std::string before = Snapshot();
    list->RevertSelectionTo(1, 0, true);
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

TEST_F(PerformerListCopyPasteTest, SwitchRotatesPathsAndDotsAndUndoesWithTheComplement)
{
    // Read before the switch, since afterwards these calls return the exchanged positions.
    const VECTOR3 start1 = P(1)->GetPosition(2, 0);
    const VECTOR3 start2 = P(2)->GetPosition(2, 0);
    const VECTOR3 start3 = P(3)->GetPosition(2, 0);
    SwitchWithUndo({1, 2, 3}, 1, 3, 0);
    // Performer 1 walks performer 2's path, 2 walks 3's and 3 walks 1's; on the form each takes the next one's
    // dot.
    EXPECT_EQ(P(1)->GetPosition(2, 0), start2);
    EXPECT_EQ(P(2)->GetPosition(2, 0), start3);
    EXPECT_EQ(P(3)->GetPosition(2, 0), start1);
    EXPECT_EQ(line->GetDotIndexOfPerformer("1"), 1);
    EXPECT_EQ(line->GetDotIndexOfPerformer("2"), 2);
    EXPECT_EQ(line->GetDotIndexOfPerformer("3"), 0);
}

TEST_F(PerformerListCopyPasteTest, RotationsOfTheWholeGroupChangeNothingAndLargerOnesWrap)
{
    const std::string before = Snapshot();
    // Multiples of the group size 3 bring each performer back to its own path, so the state after
    // the switch equals the one before and the next round can start without an undo.
    for (int rotation : {0, 3, 6}) {
        SCOPED_TRACE(rotation);
        EXPECT_EQ(SwitchWithUndo({1, 2, 3}, rotation, 3, 0), before);
    }

    // 7 among 3 turns by 1, and the undo turns back by 2.
    const std::string byOne = SwitchWithUndo({1, 2, 3}, 1, 3, 0);
    // Goes back to the starting state, so that the switch by 7 below starts where the switch by 1
    // did and the two results can be compared.
    UndoSingleton::GetInstance()->Undo();
    ASSERT_EQ(Snapshot(), before);
    UASwitchPerformers wide(sets->GetCurrentSetSubsetCount(), SetSubsetCount(3, 0, 0), GroupOf({1, 2, 3}).get(), 7);
    EXPECT_EQ(wide.GetRotation(), 1);
    EXPECT_EQ(SwitchWithUndo({1, 2, 3}, 7, 3, 0), byOne);
}

TEST_F(PerformerListCopyPasteTest, TwoPerformersSwitchedTwiceAreBackWhereTheyStarted)
{
    const std::string before = Snapshot();
    // Both without a subset of their own in set 2, so the switch gives neither one.
    SwitchWithUndo({4, 5}, 1, 3, 0);
    EXPECT_EQ(line->GetDotIndexOfPerformer("4"), 4);
    EXPECT_EQ(line->GetDotIndexOfPerformer("5"), 3);
    auto group = GroupOf({4, 5});
    // With two performers a rotation by 1 is its own inverse, so a second switch in the same
    // direction must restore the first state without any undo.
    list->SwitchPerformers(group.get(), 1, 3, 0);
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

TEST_F(PerformerListCopyPasteTest, SwitchAtTheCurrentMomentExchangesOnlyStartPoints)
{
    // Start and target of the switch are now the same moment, 2.0, so the exchange covers that one
    // position and the end of performer 1's path in set 3 stays its own.
    sets->SetCurrentSetAndCount(2, 0);
    const VECTOR3 start1 = P(1)->GetPosition(2, 0);
    const VECTOR3 start5 = P(5)->GetPosition(2, 0);
    const VECTOR3 end1 = P(1)->GetPosition(3, 0);
    SwitchWithUndo({1, 5}, 1, 2, 0);
    EXPECT_EQ(P(1)->GetPosition(2, 0), start5);
    EXPECT_EQ(P(5)->GetPosition(2, 0), start1);
    EXPECT_EQ(P(1)->GetPosition(3, 0), end1);
}
