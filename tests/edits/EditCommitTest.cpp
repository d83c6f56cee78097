// A commit: pushed as one labelled step however many actions it staged, amended while its step is the newest,
// and dropped (what it staged undone, the stack untouched) when let go unpushed.

#include "edits/EditCommit.h"

#include "edits/History.h"
#include "undo/UndoSingleton.h"
#include "undo/UndoTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qvt::edits::EditCommit;
using qvt::test::SwapIntAction;

// Checks how commits and an undo stack work together by watching two plain ints, which the tests
// change only through staged swap actions. Staging takes effect at once, so the values show an
// edit before it is pushed, and undoing it must bring back the starting 1 and 2. Most cases go
// through the singleton stack that Stack() returns, while one gives the commit a separate history.
// A commit stays usable after Push, which is what lets further changes be staged and amended.
class EditCommitTest : public ::testing::Test {
protected:
    // Sets the value through a staged action, as an edit does.
    void Change(EditCommit& commit, int& value, int to) { commit.Stage(std::make_unique<SwapIntAction>(value, to)); }
    UndoSingleton& Stack() { return *UndoSingleton::GetInstance(); }

    int a = 1;
    int b = 2;
};

TEST_F(EditCommitTest, APushedCommitIsOneLabelledStepThatUndoesAndRedoesWhole)
{
    EditCommit commit("Move Performers");
    Change(commit, a, 10);
    Change(commit, b, 20);
    // Staging a twice makes the undo order matter: this action keeps 10 and the first keeps 1, so
    // undoing oldest first would end with a at 10.
    Change(commit, a, 11);
    ASSERT_TRUE(commit.Push());
    EXPECT_FALSE(commit.HasStaged());
    ASSERT_EQ(Stack().GetUndoCount(), 1);
    EXPECT_EQ(Stack().GetUndoAt(0)->GetLabel(), "Move Performers");
    EXPECT_TRUE(commit.IsNewestStep());

    Stack().Undo();
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(1, 2)) << "newest first: a goes 11, 10, 1";
    Stack().Redo();
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(11, 20));
    EXPECT_FALSE(EditCommit("Nothing").Push()) << "an empty commit pushes nothing";
    EXPECT_EQ(Stack().GetUndoCount(), 1);
}

TEST_F(EditCommitTest, ACommitLetGoUnpushedUndoesWhatItStagedAndLeavesTheStackAlone)
{
    {
        EditCommit earlier("Earlier");
        Change(earlier, b, 5);
        earlier.Push();
    }
    // Leaves a redo step behind, with b back at 2, so that the abandoned commit below has
    // something it could wrongly clear.
    Stack().Undo();
    ASSERT_TRUE(Stack().CanRedo());
    {
        EditCommit abandoned("Abandoned");
        Change(abandoned, a, 7);
        Change(abandoned, a, 8);
        EXPECT_EQ(a, 8);
    }
    EXPECT_EQ(a, 1);
    EXPECT_EQ(Stack().GetUndoCount(), 0);
    EXPECT_TRUE(Stack().CanRedo()) << "a dropped commit is no new edit: the redo step stays";

    EditCommit cancelled("Cancelled");
    Change(cancelled, b, 9);
    cancelled.Drop();
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(cancelled.Push());
}

TEST_F(EditCommitTest, AnAmendJoinsTheNewestStepOrElseBecomesAStepOfItsOwn)
{
    struct Case {
        const char* between;  // what happens between the push and the amend
        int steps;            // undo steps afterwards
    };
    // Untouched, the amend joins the drag's step: 1. After another edit, the stack holds Drag,
    // Other and the amend's own step: 3. After an undo, the drag's step is no longer on the undo
    // side, so the amend adds a new one and clears the redo: 1.
    const Case cases[] = {{"nothing", 1}, {"another edit", 3}, {"an undo", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        Stack().ClearAll();
        a = 1;
        b = 2;
        EditCommit drag("Drag");
        Change(drag, a, 3);
        drag.Push();
        if (std::string(c.between) == "another edit") {
            EditCommit other("Other");
            Change(other, b, 4);
            other.Push();
        } else if (std::string(c.between) == "an undo") {
            Stack().Undo();
            ASSERT_EQ(a, 1);
        }
        Change(drag, a, 5);
        EXPECT_TRUE(drag.Amend());
        EXPECT_EQ(Stack().GetUndoCount(), c.steps);
        EXPECT_FALSE(Stack().CanRedo());
        while (Stack().CanUndo())
            Stack().Undo();
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(1, 2));
    }
}

TEST_F(EditCommitTest, AnAmendedStepIsNoLongerTheSavedOne)
{
    EditCommit edit("Edit");
    Change(edit, a, 3);
    edit.Push();
    // The saved point stands at a = 3. Amending makes the step run from 1 to 4 as a whole, so
    // neither undo nor redo can stop at 3 again.
    Stack().SetSaved(true);
    Change(edit, a, 4);
    edit.Amend();
    EXPECT_FALSE(Stack().IsSaved());
    EXPECT_FALSE(Stack().IsSavedPointReachable());
}

TEST_F(EditCommitTest, ACommitOnAHistoryOfItsOwnLeavesTheDrillsAlone)
{
    qvt::edits::History editor;
    EditCommit commit("Editor", editor.GetStack());
    Change(commit, a, 6);
    commit.Push();
    EXPECT_TRUE(editor.CanUndo());
    EXPECT_FALSE(qvt::edits::History::OfDrill().CanUndo());
    editor.Undo();
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(editor.CanRedo());
}

// An edit that turned out to change nothing is let go without the swap back: what it staged is forgotten.
TEST_F(EditCommitTest, ADiscardedCommitForgetsWithoutUndoing)
{
    EditCommit nothing("Nothing");
    Change(nothing, a, 4);
    // Unlike Drop, this leaves a at 4 with no step that could restore 1.
    nothing.Discard();
    EXPECT_FALSE(nothing.HasStaged());
    EXPECT_EQ(a, 4);
    EXPECT_FALSE(nothing.Push());
    EXPECT_EQ(Stack().GetUndoCount(), 0);
}

}  // namespace
