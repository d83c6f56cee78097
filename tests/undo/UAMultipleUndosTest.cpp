// A group of actions undoes last-to-first and redoes first-to-last, and owns its children.

#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"
#include "undo/UndoTestSupport.h"

#include <gtest/gtest.h>

using qvt::test::TaggedAction;

namespace {

using Journal = std::vector<std::string>;

TEST(UAMultipleUndosTest, UndoesInReverseAndRedoesInRecordingOrder)
{
    Journal handled;
    UndoSingleton stack;
    auto group = std::make_unique<UAMultipleUndos>(std::make_unique<TaggedAction>("A", handled));
    group->AddUndo(std::make_unique<TaggedAction>("B", handled));
    // A null child is dropped and not counted, so A, B and C make three.
    group->AddUndo(nullptr);
    group->AddUndo(std::make_unique<TaggedAction>("C", handled));
    EXPECT_EQ(group->GetNumberOfUndos(), 3);
    stack.AddAction(std::move(group));

    stack.Undo();
    EXPECT_EQ(handled, (Journal{"C", "B", "A"}));
    stack.Redo();
    // The journal keeps growing: the first three entries are from the undo, the last three from
    // the redo.
    EXPECT_EQ(handled, (Journal{"C", "B", "A", "A", "B", "C"}));
    // Emptied so that the second undo is checked alone: the direction has to turn round again
    // after a redo.
    handled.clear();
    stack.Undo();
    EXPECT_EQ(handled, (Journal{"C", "B", "A"}));
}

TEST(UAMultipleUndosTest, NullFirstChildStartsEmptyAndChildrenDieWithTheGroup)
{
    Journal handled, deleted;
    {
        UAMultipleUndos empty(nullptr);
        EXPECT_EQ(empty.GetNumberOfUndos(), 0);
        empty.HandleUndo();  // nothing to replay

        UAMultipleUndos group(std::make_unique<TaggedAction>("A", handled, &deleted));
        group.AddUndo(std::make_unique<TaggedAction>("B", handled, &deleted));
        EXPECT_EQ(group.GetUndoAt(0)->GetName(), "UndoAction");
        // Index 2 is one past the last of two children and gives null.
        EXPECT_EQ(group.GetUndoAt(2), nullptr);
    }
    // Leaving the block destroyed the group without replaying it: both children were deleted,
    // first to last, and neither was handled.
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(deleted, (Journal{"A", "B"}));
}

} // namespace
