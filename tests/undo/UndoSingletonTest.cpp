// The bounded undo and redo stacks and their saved point.

#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"
#include "undo/UndoTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using qvt::test::SwapIntAction;
using qvt::test::TaggedAction;

namespace {

using Journal = std::vector<std::string>;

// A live value edited through the stack, and the value it had when last saved.
struct Model {
    UndoSingleton stack;
    int live = 0;
    int savedValue = 0;
    // Goes up with each Edit() and is not wound back by an undo, so no two edits made through
    // Edit() carry the same number.
    int next = 1;

    void Edit() { stack.AddAction(std::make_unique<SwapIntAction>(live, next++)); }
    void Edits(int n)
    {
        for (int i = 0; i < n; ++i)
            Edit();
    }
    // The stack's saved mark and the copied value must be taken together, because the tests
    // compare one against the other.
    void Save()
    {
        stack.SetSaved(true);
        savedValue = live;
    }
};

TEST(UndoSingletonTest, TheHundredAndFirstActionTrimsTheOldest)
{
    Journal handled, deleted;
    UndoSingleton stack;
    for (int i = 0; i < 101; ++i)
        stack.AddAction(std::make_unique<TaggedAction>(std::to_string(i), handled, &deleted));

    // Action 0 was dropped, and deleted, when the 101st came in. The 100 left sit at indexes 0 to
    // 99, so -1 and 100 both give null.
    EXPECT_EQ(stack.GetUndoCount(), UndoSingleton::kMaxUndos);
    EXPECT_EQ(deleted, Journal{"0"});
    ASSERT_NE(stack.GetUndoAt(0), nullptr);
    EXPECT_EQ(stack.GetUndoAt(-1), nullptr);
    EXPECT_EQ(stack.GetUndoAt(100), nullptr);

    // Only the first 100 calls find a step; the other 50 must do nothing. The last one handled is
    // "1", as "0" is gone.
    for (int i = 0; i < 150; ++i)
        stack.Undo();
    EXPECT_EQ(handled.size(), 100u);
    EXPECT_EQ(handled.back(), "1");
    EXPECT_EQ(stack.GetRedoCount(), 100);
}

TEST(UndoSingletonTest, TrimmingMovesTheSavedDepthDown)
{
    Model m;
    m.Edits(3);
    m.Save();
    m.Edits(98);  // 101 actions in all
    EXPECT_EQ(m.stack.GetUndoCount(), 100);
    // The save was made at depth 3. Trimming the oldest action shifts every remaining one down by
    // one, so the same state is now at depth 2, and reverting undoes 98 steps to reach it.
    EXPECT_EQ(m.stack.GetSavedDepth(), 2);

    m.stack.RevertToSaved();
    EXPECT_TRUE(m.stack.IsSaved());
    EXPECT_EQ(m.stack.GetUndoCount(), 2);
    EXPECT_EQ(m.live, m.savedValue);
}

// With the save at depth 0, the first trim removes the only step leading back to it. Depth 0 can
// still be reached afterwards, but it then holds the state after the first edit, so the depth
// alone must not count as saved.
TEST(UndoSingletonTest, TrimmingTheSavedPointAwayNeverReportsSaved)
{
    Model m;  // saved at depth 0, as after opening a drill
    m.Edits(101);
    EXPECT_FALSE(m.stack.IsSavedPointReachable());

    for (int i = 0; i < 100; ++i)
        m.stack.Undo();
    EXPECT_EQ(m.stack.GetUndoCount(), 0);
    EXPECT_NE(m.live, m.savedValue);  // the first edit cannot be undone any more
    EXPECT_FALSE(m.stack.IsSaved());
    m.stack.RevertToSaved();  // ends, changing nothing
    EXPECT_EQ(m.stack.GetRedoCount(), 100);
}

TEST(UndoSingletonTest, ANewActionClearsRedoAndKeepsAReachableSavedDepth)
{
    Journal handled, deleted;
    UndoSingleton stack;
    for (const char* tag : {"A", "B", "C", "D"})
        stack.AddAction(std::make_unique<TaggedAction>(tag, handled, &deleted));
    // Saved at depth 4, with D on top. Two undos and a redo leave A, B and C to undo and D to
    // redo.
    stack.SetSaved(true);
    stack.Undo();
    stack.Undo();
    stack.Redo();
    EXPECT_EQ(stack.GetRedoCount(), 1);

    // E takes D's place, so the depth is 4 again but the saved state, which included D, can no
    // longer be reached.
    stack.AddAction(std::make_unique<TaggedAction>("E", handled, &deleted));
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_EQ(deleted, Journal{"D"});
    EXPECT_EQ(stack.GetSavedDepth(), UndoSingleton::kUnreachable);

    // Saved below the current depth: clearing redo keeps the saved depth.
    UndoSingleton other;
    other.AddAction(std::make_unique<TaggedAction>("X", handled));
    other.SetSaved(true);
    other.AddAction(std::make_unique<TaggedAction>("Y", handled));
    other.Undo();
    other.AddAction(std::make_unique<TaggedAction>("Z", handled));
    // Only Y, above the saved depth of 1, was thrown away. X is still there, so undoing Z arrives
    // at the saved state.
    EXPECT_EQ(other.GetSavedDepth(), 1);
    other.Undo();
    EXPECT_TRUE(other.IsSaved());
}

TEST(UndoSingletonTest, SavedPointFollowsUndoRedoAndNewActions)
{
    Model m;
    m.Edits(3);
    m.Save();

    m.stack.Undo();
    EXPECT_FALSE(m.stack.IsSaved());
    m.stack.Redo();
    EXPECT_TRUE(m.stack.IsSaved());

    m.Edit();
    EXPECT_FALSE(m.stack.IsSaved());
    m.stack.Undo();
    EXPECT_TRUE(m.stack.IsSaved());
    EXPECT_EQ(m.live, m.savedValue);

    // Empty stacks change nothing but the saved flag is recomputed.
    UndoSingleton empty;
    // Clearing the flag does not move the saved depth, which is still 0. The empty undo compares
    // it with the current depth, also 0, and reports saved again.
    empty.SetSaved(false);
    empty.Undo();
    EXPECT_TRUE(empty.IsSaved());
    empty.SetSaved(false);
    empty.Redo();
    EXPECT_TRUE(empty.IsSaved());
}

TEST(UndoSingletonTest, UndoBelowTheSavedPointThenANewActionLosesTheSavedPoint)
{
    Model m;
    m.Edits(3);
    m.Save();
    m.stack.Undo();
    m.stack.Undo();
    m.Edits(2);  // depth 3 again, but not the saved state

    EXPECT_EQ(m.stack.GetUndoCount(), 3);
    EXPECT_NE(m.live, m.savedValue);
    EXPECT_FALSE(m.stack.IsSaved());
    // Leaving depth 3 and coming back makes the stack work out its saved state afresh, which must
    // not mistake this depth for the old saved one.
    m.stack.Undo();
    m.stack.Redo();
    EXPECT_FALSE(m.stack.IsSaved());

    m.stack.Undo();
    m.stack.RevertToSaved();  // must end without reaching anything
    EXPECT_EQ(m.stack.GetUndoCount(), 2);

    // A new save sets a new reachable point at the current depth of 2, so losing the old one is
    // not permanent.
    m.Save();
    EXPECT_TRUE(m.stack.IsSavedPointReachable());
    EXPECT_TRUE(m.stack.IsSaved());
}

TEST(UndoSingletonTest, RevertToSavedUndoesOrRedoesToTheSavedDepth)
{
    Model m;
    m.Edits(5);
    m.stack.Undo();
    m.stack.Undo();
    m.Save();  // depth 3, two redo steps remain

    // Reverting from above: depth 5 goes back to 3 by two undos. The second half starts from depth
    // 1 and gets to 3 by two redos.
    m.stack.Redo();
    m.stack.Redo();
    m.stack.RevertToSaved();
    EXPECT_EQ(m.stack.GetUndoCount(), 3);
    EXPECT_TRUE(m.stack.IsSaved());

    m.stack.Undo();
    m.stack.Undo();
    m.stack.RevertToSaved();
    EXPECT_EQ(m.stack.GetUndoCount(), 3);
    EXPECT_EQ(m.live, m.savedValue);
}

TEST(UndoSingletonTest, ClearAllEmptiesBothStacksAndMarksSaved)
{
    Journal handled, deleted;
    UndoSingleton stack;
    for (const char* tag : {"A", "B", "C"})
        stack.AddAction(std::make_unique<TaggedAction>(tag, handled, &deleted));
    stack.Undo();
    stack.ClearAll();
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_FALSE(stack.CanRedo());
    EXPECT_TRUE(stack.IsSaved());
    EXPECT_EQ(stack.GetSavedDepth(), 0);
    // Two actions were waiting to be undone and one to be redone; clearing deletes those on both
    // stacks.
    EXPECT_EQ(deleted.size(), 3u);
}

// Whatever the user does, the stack may only say "saved" when the data equals what was saved.
TEST(UndoSingletonTest, SavedNeverClaimedForDifferentData)
{
    // The fixed seed makes every run draw the same steps, so a failure comes back at the step
    // number it reports.
    std::mt19937 random(20240613);
    Model m;
    for (int step = 0; step < 20000; ++step) {
        // Out of a hundred draws, 45 edit, 25 undo, 20 redo, 7 save and 3 revert: 44 is an edit,
        // 45 an undo, 96 a save and 97 a revert.
        const unsigned choice = random() % 100;
        if (choice < 45)
            m.Edit();
        else if (choice < 70)
            m.stack.Undo();
        else if (choice < 90)
            m.stack.Redo();
        else if (choice < 97)
            m.Save();
        else
            m.stack.RevertToSaved();
        ASSERT_LE(m.stack.GetUndoCount(), UndoSingleton::kMaxUndos);
        // Checked one way only: a stack that says it is saved must hold the saved value, but one
        // that says it is not proves nothing about the value.
        if (m.stack.IsSaved()) {
            ASSERT_EQ(m.live, m.savedValue) << "step " << step;
        }
    }
}

// What is worked out from the data (a drawing kept between frames) is kept while the revision stands: every way
// the data can change through the stack gives a new one, and what changes nothing keeps it.
TEST(UndoSingletonTest, TheRevisionChangesWithEveryChangeOfTheData)
{
    Model model;
    model.Edits(2);
    UndoSingleton other;
    // The steps run in order on one model and lean on each other: the redo needs the undo before
    // it, and the amendment needs the group just added as the newest action.
    const struct {
        const char* step;
        std::function<void()> run;
        bool changes;
    } steps[] = {
        {"edit", [&] { model.Edit(); }, true},
        {"undo", [&] { model.stack.Undo(); }, true},
        {"redo", [&] { model.stack.Redo(); }, true},
        {"save", [&] { model.Save(); }, false},
        {"redo with nothing to redo", [&] { model.stack.Redo(); }, false},
        {"group", [&] { model.stack.AddAction(std::make_unique<UAMultipleUndos>()); }, true},
        {"amend the group", [&] {
             // The newest action is at the highest index. A failed ASSERT here leaves only the
             // lambda, and the loop goes on with the next step.
             auto* group = model.stack.GetUndoAt(model.stack.GetUndoCount() - 1);
             ASSERT_TRUE(model.stack.AmendNewest(group, std::make_unique<SwapIntAction>(model.live, 99)));
         }, true},
        {"amend what is not the newest group", [&] {
             EXPECT_FALSE(model.stack.AmendNewest(nullptr, std::make_unique<SwapIntAction>(model.live, 7)));
         }, false},
        {"change outside the history", [&] { model.stack.MarkChangedOutsideHistory(); }, true},
        {"exchange with another stack", [&] { model.stack.Swap(other); }, true},
        {"empty", [&] { model.stack.ClearAll(); }, true},
        {"undo with nothing to undo", [&] { model.stack.Undo(); }, false},
    };
    for (const auto& step : steps) {
        const std::uint64_t before = model.stack.GetRevision();
        step.run();
        EXPECT_EQ(model.stack.GetRevision() != before, step.changes) << step.step;
        // The two stacks must not share a revision, even after exchanging contents, or something
        // kept for one could be taken as valid for the other. The exchange leaves this stack
        // empty, yet clearing it still counts as a change.
        EXPECT_NE(model.stack.GetRevision(), other.GetRevision()) << step.step;
    }
}

TEST(UndoSingletonTest, GlobalInstanceIsCreatedOnceAndDestroyed)
{
    UndoSingleton* first = UndoSingleton::GetInstance();
    EXPECT_EQ(UndoSingleton::GetInstance(), first);
    UndoSingleton::DestroyInstance();
    // The second call finds no instance and must do nothing.
    UndoSingleton::DestroyInstance();
    UndoSingleton* second = UndoSingleton::GetInstance();
    // Tested by its state and not its address, since a new object may be given the memory of the
    // old one.
    EXPECT_TRUE(second->IsSaved());
    UndoSingleton::DestroyInstance();
}

} // namespace
