// Undo of where performers stand and how they move: moves (with labels and places on forms), path edits and
// smoothing over a range.

#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASmoothPaths.h"
#include "undo/UndoFixture.h"

using qvt::test::UndoFixture;

class UAPerformerPositionTest : public UndoFixture {
protected:
    // What a drag of performers does: every one moves by the offset and leaves its form.
    void Drag(const std::vector<int>& numbers, const VECTOR3& offset, int set, int subset)
    {
        auto group = GroupOf(numbers);
        list->DetachFromForms(group.get(), set, subset);
        for (int n : numbers) {
            P(n)->MoveBy(offset, set, subset);
            P(n)->SetLabel(VECTOR2(-1, 0), 55.0f, set, subset);
        }
    }
};

TEST_F(UAPerformerPositionTest, DragOffTheFormUndoesAndRedoes)
{
    const std::string before = Snapshot();
    auto group = GroupOf({1, 3, 5});
    auto action = std::make_unique<UAMovePerformer>(1, 0, group.get());
    Drag({1, 3, 5}, VECTOR3(0, 3, 0), 1, 0);
    const std::string after = Snapshot();
    ASSERT_NE(before, after);
    RoundTrip(std::move(action), before, after);

    // Back on the form after the undo, on their own dots.
    EXPECT_EQ(line->GetDotIndexOfPerformer("3"), 2);
    std::string formName;
    EXPECT_EQ(P(3)->GetFormName(formName, 1, 0), line->GetName());
}

TEST_F(UAPerformerPositionTest, DragInALaterSubsetGivesThePerformersThatSubsetBack)
{
    const std::string before = Snapshot();
    auto group = GroupOf({1, 2});
    auto action = std::make_unique<UAMovePerformer>(2, 1, group.get());
    Drag({1, 2}, VECTOR3(1, 1, 0), 2, 1);
    RoundTrip(std::move(action), before, Snapshot());
    EXPECT_EQ(P(2)->GetPosition(2, 1), VECTOR3(4, 6, 0));
}

TEST_F(UAPerformerPositionTest, UndoSkipsPerformersDeletedSinceTheMove)
{
    auto group = GroupOf({1, 2});
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAMovePerformer>(3, 0, group.get()));
    Drag({1, 2}, VECTOR3(5, 5, 0), 3, 0);
    list->DeletePerformer("1");
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(P(2)->GetPosition(3, 0), VECTOR3(3, 8, 0));
}

TEST_F(UAPerformerPositionTest, PathEditKeepsTheSubsetsFormsAndLabels)
{
    // A path edit in set 2: new subset starts and a hold at the start of the set.
    const std::string before = Snapshot();
    auto group = GroupOf({1, 2, 3, 4, 5});
    auto action = std::make_unique<UAChangePath>(2, 1, group.get());
    for (int n : {1, 2, 3}) {
        P(n)->SetPosition(VECTOR3(-3.0f * n, 7, 0), 2, 1);
        P(n)->SetSubholdStart(2, 0, 2);
    }
    const std::string after = Snapshot();
    ASSERT_NE(before, after);
    RoundTrip(std::move(action), before, after);

    // Twice more: an edit undone and redone twice ends with the edited paths.
    UndoSingleton::GetInstance()->Redo();
    UndoSingleton::GetInstance()->Undo();
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(Differences(Snapshot(), after), "");
}

// A path edit in the second subset of set 2 undone and redone, the performers selected: the step shows that
// subset, and the performers stand at its start with the selection's scale box and rotate handle about them
// there. The step put them where the set starts instead, a row short of the subset, and placed the handles
// about that row while the views drew the performers at the subset's start.
TEST_F(UAPerformerPositionTest, APathEditUndoneInALaterSubsetLeavesTheSelectionsHandlesOnThePerformers)
{
    Select({1, 2, 3});
    auto group = GroupOf({1, 2, 3});
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAChangePath>(2, 1, group.get()));
    for (int n : {1, 2, 3})
        P(n)->SetPosition(VECTOR3(2.0f * n, 7, 0), 2, 1);

    for (const auto& [redo, row] : {std::pair{false, 6.0f}, std::pair{true, 7.0f}}) {
        SCOPED_TRACE(redo ? "redone" : "undone");
        redo ? UndoSingleton::GetInstance()->Redo() : UndoSingleton::GetInstance()->Undo();
        int subset = -1;
        ASSERT_EQ(sets->GetCurrentSet(&subset), 2);
        ASSERT_EQ(subset, 1);
        for (int n : {1, 2, 3})
            EXPECT_EQ(P(n)->GetCurrentPosition().GetPosition(), VECTOR3(2.0f * n, row, 0)) << n;
        EXPECT_EQ(list->GetExpandWidget().GetMinCorner(), VECTOR2(2, row));
        EXPECT_EQ(list->GetExpandWidget().GetMaxCorner(), VECTOR2(6, row));
        EXPECT_EQ(list->GetRotateWidget().GetCenter(), VECTOR2(4, row));
    }
}

TEST_F(UAPerformerPositionTest, SmoothingCapturesEverySubsetBeforeTheEnd)
{
    auto group = GroupOf({1, 2, 3, 4, 5});
    UASmoothPaths smooth(SetSubsetCount(2, 0, 0), SetSubsetCount(3, 0, 0), group.get());
    const UAMultipleUndos& paths = smooth.GetPaths();
    ASSERT_EQ(paths.GetNumberOfUndos(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* path = dynamic_cast<UAChangePath*>(paths.GetUndoAt(i));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetSet(), 2);
        EXPECT_EQ(path->GetSubset(), i);
    }

    const std::string before = Snapshot();
    UndoSingleton::GetInstance()->AddAction(
        std::make_unique<UASmoothPaths>(SetSubsetCount(2, 0, 0), SetSubsetCount(3, 0, 0), group.get()));
    for (int n = 1; n <= kPerformers; ++n)
        P(n)->SetPosition(VECTOR3(1, 1, 0), 2, n <= 3 ? 1 : 0);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

TEST_F(UAPerformerPositionTest, DropOnAnInvalidFormUndoesTheFormWithThePositions)
{
    sets->SetCurrentSetAndCount(3, 0);
    auto target = std::make_shared<FormLine>();
    target->SetName("Form 2 Set 3 Subset 0");
    target->SetPoint(VECTOR2(0, 10), 0);
    target->SetPoint(VECTOR2(4, 10), 1);
    target->SetComplete(true);
    target->SetDropTarget();
    sets->GetSubset(3, 0)->GetForms().push_back(target);
    const std::string before = Snapshot();

    // The pick records the move; the release on the invalid form completes it.
    auto group = GroupOf({1, 2});
    auto action = std::make_unique<UAMovePerformer>(3, 0, group.get());
    Drag({1, 2}, VECTOR3(0, 2, 0), 3, 0);
    action->SetChangeForm(target);
    target->InsertGroup(group.get());
    action->SetNewDotData(group.get());
    ASSERT_TRUE(action->HasChangeForm());
    ASSERT_NE(action->FindRecord(2), nullptr);
    ASSERT_EQ(action->FindRecord(2)->newDotIndex, 1);
    const std::string after = Snapshot();
    RoundTrip(std::move(action), before, after);
    EXPECT_EQ(target->GetDotIndexOfPerformer("1"), -1);
}

TEST_F(UAPerformerPositionTest, PerformersFromTwoFormsGoBackEachToItsOwnDot)
{
    // Performers 4 and 5 stand on a second line, in the other order.
    auto second = std::make_shared<FormLine>();
    second->SetName("Form 2 Set 1 Subset 0");
    second->SetPoint(VECTOR2(0, 4), 0);
    second->SetPoint(VECTOR2(4, 4), 1);
    second->SetComplete(true);
    second->SetNumberOfDots(2);
    sets->GetSubset(1, 0)->GetForms().push_back(second);
    auto pair = GroupOf({4, 5});
    list->DetachFromForms(pair.get(), 1, 0);
    second->PutPerformerOnDot("5", 0);
    second->PutPerformerOnDot("4", 1);
    const std::string before = Snapshot();

    auto group = GroupOf({5, 1, 4, 2, 3});
    auto action = std::make_unique<UAMovePerformer>(1, 0, group.get());
    ASSERT_EQ(action->GetRecords().size(), 5u);
    Drag({1, 2, 3, 4, 5}, VECTOR3(1, 1, 0), 1, 0);
    RoundTrip(std::move(action), before, Snapshot());

    EXPECT_EQ(second->GetDotIndexOfPerformer("5"), 0);
    EXPECT_EQ(second->GetDotIndexOfPerformer("4"), 1);
    EXPECT_EQ(line->GetDotIndexOfPerformer("2"), 1);
    EXPECT_EQ(line->GetDotIndexOfPerformer("4"), -1);
}
