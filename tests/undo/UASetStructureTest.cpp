// Undo of the drill's time structure: converting sets and subsets, adding sets at a count or at count 0,
// inserting and deleting subsets, deleting sets, moving a subset's start, prepending a set, removing performers
// from a subset and changing a subset's content. Each edit is done the way its command does it.

#include "undo/UAAddSet.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAMoveSubset.h"
#include "undo/UAPrependSet.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/StructureEdits.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoFixture.h"

#include "support/TestLog.h"

#include <functional>

using qvt::test::UndoFixture;

namespace {

struct StructureEdit {
    const char* name;
    std::function<std::unique_ptr<UndoAction>(UndoFixture&, DrillSetListSingleton&)> apply;
};

} // namespace

class UASetStructureTest : public UndoFixture {
protected:
    void Check(const StructureEdit& edit)
    {
        SCOPED_TRACE(edit.name);
        SetUp();
        const std::string before = Snapshot();
        std::unique_ptr<UndoAction> action = edit.apply(*this, *sets);
        const std::string after = Snapshot();
        ASSERT_NE(before, after) << "the edit changed nothing";
        RoundTrip(std::move(action), before, after);
    }
};

TEST_F(UASetStructureTest, EachStructureEditUndoesAndRedoesExactly)
{
    const std::vector<StructureEdit> edits = {
        {"convert set 2 to a subset",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(2, 0);
             auto action = std::make_unique<UAConvertSetToSubset>(1, s.GetDrillSetAt(1)->GetNumberOfSubsets(), true, false, nullptr);
             s.ConvertSetToSubset(-1, false);
             return action;
         }},
        {"convert subset 1 of set 2 to a set",
         [](UndoFixture& f, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetSubsetAndCount(2, 1, 0);
             auto action = std::make_unique<UAConvertSetToSubset>(3, 0, false, s.GetSubset(2, 1)->IsHalt(),
                                                     f.list->GetPerformersWithSubset(2, 1));
             s.ConvertSubsetToSet(-1, -1);
             return action;
         }},
        {"add a set at count 3 of set 1",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(1, 3);
             auto action = std::make_unique<UAInsertSetAtCount>(1, 0, 3, true);
             EXPECT_TRUE(qvt::undo::InsertSubsetAt(1, 0, 3));
             action->AddConvertUndo();
             s.ConvertSubsetToSet(-1, -1);
             return action;
         }},
        {"insert a subset at count 5 of set 1",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(1, 5);
             auto action = std::make_unique<UACreateSubset>(1, 1, 5, true);
             EXPECT_TRUE(qvt::undo::InsertSubsetAt(1, 0, 5));
             return action;
         }},
        {"delete subset 1 of set 2",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetSubsetAndCount(2, 1, 0);
             auto action = std::make_unique<UACreateSubset>(2, 1, 4, false);
             qvt::undo::DeleteSet(2, 1, true, true);
             return action;
         }},
        {"delete set 2",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(2, 0);
             auto action = std::make_unique<UADeleteSet>(2, s.GetCountsForSet(2), 0, false, true);
             qvt::undo::DeleteSet(2, 0, true, true);
             return action;
         }},
        {"delete the last set",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(3, 0);
             auto action = std::make_unique<UADeleteSet>(3, s.GetCountsForSet(3), 0, false, true);
             qvt::undo::DeleteSet(3, 0, true, true);
             return action;
         }},
        {"add a set at count 0 of set 2",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(2, 0);
             auto action = std::make_unique<UADeleteSet>(2, -1, 0, true, false);
             DrillSetListSingleton::GetInstance()->AddDefaultSet();
             return action;
         }},
        {"add a set at the last set",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(3, 0);
             auto action = std::make_unique<UADeleteSet>(s.GetNumberOfSets() + 1, -1, 0, true, false);
             DrillSetListSingleton::GetInstance()->AddDefaultSet();
             return action;
         }},
        {"move the start of subset 1 of set 2",
         [](UndoFixture& f, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             auto action = std::make_unique<UAMoveSubset>(2, 1, s.GetCountInSet(2, 1, 0));
             s.MoveSubsetStart(6, 2, 1);
             f.list->MoveSubsetStart(6, 2, 1);
             return action;
         }},
        {"prepend a set",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             auto action = std::make_unique<UAPrependSet>();
             s.SetCurrentSetAndCount(1, 0);
             s.PrependSet();
             return action;
         }},
        {"remove two from subset 1 of set 2",
         [](UndoFixture& f, DrillSetListSingleton&) -> std::unique_ptr<UndoAction> {
             auto group = f.GroupOf({1, 2});
             auto action = std::make_unique<UARemoveFromSubset>(2, 1, group.get(), true);
             f.list->RemoveFromSubset(group.get(), 2, 1);
             return action;
         }},
        {"subset content: notes, zoom and a text box",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             Subset* subset = s.GetSubset(1, 0);
             auto action = std::make_unique<UASubsetChange>(*subset, 1, 0);
             subset->SetNotes("tighten the arc");
             subset->SetPrintUserScale(0.25, 0.3);
             subset->SetPrintOrigin(VECTOR2(12, -4));
             subset->AddTextCtrl(DrillTextCtrlObj(true));
             return action;
         }},
    };
    for (const StructureEdit& edit : edits)
        Check(edit);
}

TEST_F(UASetStructureTest, SubsetChangeKeepsThePerformersOnTheForms)
{
    auto action = std::make_unique<UASubsetChange>(*sets->GetSubset(1, 0), 1, 0);
    sets->GetSubset(1, 0)->SetNotes("changed");
    UndoSingleton::GetInstance()->AddAction(std::move(action));
    UndoSingleton::GetInstance()->Undo();

    std::shared_ptr<Form> form = sets->GetSubset(1, 0)->GetForm("Form 1 Set 1 Subset 0");
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < kPerformers; ++i)
        EXPECT_EQ(form->GetDotIndexOfPerformer(std::to_string(i + 1)), i);
    // The restored form is the live one: deleting it takes its performers off.
    EXPECT_TRUE(form->GetNotifyPerformerOnDelete());
}

// The members of the subset's groups keep the groups' names by their own lists (saved with them) through a change of
// the subset, its undo and redo, and the step leaving the history: the copies of the subset the step keeps and swaps
// through took the names away as they were replaced or went, though the live groups still held the performers.
TEST_F(UASetStructureTest, SubsetChangeLeavesTheMembersOfItsGroupsListingThem)
{
    Subset* subset = sets->GetSubset(1, 0);
    for (int number : {1, 2})
        subset->GetPerformerGroups().AddPerformerToGroup(P(number), "Block");
    const auto listed = [this](int number) { return P(number)->HasGroupName("Block"); };
    ASSERT_TRUE(listed(1) && listed(2));
    UndoSingleton* undo = UndoSingleton::GetInstance();
    undo->AddAction(std::make_unique<UASubsetChange>(*subset, 1, 0));
    subset->SetNotes("changed");
    const std::pair<const char*, void (UndoSingleton::*)()> steps[] = {
        {"undone", &UndoSingleton::Undo}, {"redone", &UndoSingleton::Redo}, {"undone again", &UndoSingleton::Undo}};
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        (undo->*step)();
        EXPECT_TRUE(listed(1) && listed(2));
    }
    undo->ClearAll();
    EXPECT_TRUE(listed(1) && listed(2)) << "the history gone";
    EXPECT_TRUE(subset->GetPerformerGroups().GetGroup("Block")->GetShouldPop());
    subset->GetPerformerGroups().DeleteGroup("Block", false);
    EXPECT_FALSE(listed(1) || listed(2)) << "the live group still takes its name with it";
}

TEST_F(UASetStructureTest, UndoingAnAddAtTheLastSetDeletesTheAddedSetWithoutAFailedSwap)
{
    sets->SetCurrentSetAndCount(3, 0);
    const std::string before = Snapshot();
    auto action = std::make_unique<UADeleteSet>(4, -1, 0, true, false);
    EXPECT_EQ(action->GetSet(), 3);
    DrillSetListSingleton::GetInstance()->AddDefaultSet();
    UndoSingleton::GetInstance()->AddAction(std::move(action));
    qvt::test::LogCapture log;
    UndoSingleton::GetInstance()->Undo();
    EXPECT_FALSE(log.Contains("UADeleteSet::HandleUndo Swaping first subsets failed", wxLOG_Error));
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

// An add at count 0 is undone by reading the whole drill back. The performers that end on that reload may still be
// members of a group kept outside the list (the rubber band keeps the performers it may still catch); such a group
// looks a member up again by name when it ends, and must not be handed the very performer that is ending.
TEST_F(UASetStructureTest, UndoingAnAddWhilePerformersAreHeldInAGroupPutsTheDrillBack)
{
    const std::unique_ptr<PerformerGroup> held = GroupOf({1, 2, 3, 4, 5});
    sets->SetCurrentSetAndCount(2, 0);
    const std::string before = Snapshot();
    auto action = std::make_unique<UAAddSet>();
    sets->AddSetAfter(2);
    const std::string after = Snapshot();
    ASSERT_NE(before, after);
    RoundTrip(std::move(action), before, after);
    for (int i = 0; i < held->GetNumberOfMembers(); ++i) {
        const std::shared_ptr<GroupableObject> member = held->GetMemberAt(i);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member, P(std::stoi(member->GetName()))) << "a member outside the drill put back";
    }
}

// The selection is no part of the drill, but a step read back whole keeps it as every other step does: the same
// performers stay selected, those of the drill read back.
TEST_F(UASetStructureTest, ReadingTheDrillBackKeepsTheSelection)
{
    Select({2, 4});
    sets->SetCurrentSetAndCount(3, 0);
    auto action = std::make_unique<UAAddSet>();
    sets->AddSetAfter(3);
    UndoSingleton::GetInstance()->AddAction(std::move(action));
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        redo ? UndoSingleton::GetInstance()->Redo() : UndoSingleton::GetInstance()->Undo();
        EXPECT_EQ(sets->GetNumberOfSets(), redo ? 4 : 3);
        const PerformerGroup* selection = list->GetSelection(true);
        ASSERT_EQ(selection->GetNumberOfMembers(), 2);
        EXPECT_EQ(selection->GetMemberAt(0), P(2));
        EXPECT_EQ(selection->GetMemberAt(1), P(4));
    }
}

// The last set has no set after it to take counts and subsets from, so its edits are undone by other paths than
// those of a set in the middle.
TEST_F(UASetStructureTest, EditsAtTheLastSetUndoAndRedoExactly)
{
    // Set 3, the last, made longer and split in two: [8, 4+4, 6+6].
    const auto splitLastSet = [](UndoFixture& f, DrillSetListSingleton& s) {
        s.SetCountsForSet(3, 12);
        s.SetCurrentSetAndCount(3, 6);
        ASSERT_TRUE(qvt::undo::InsertSubsetAt(3, 0, 6));
        for (int i = 1; i <= 2; ++i)
            f.P(i)->InsertSubset(3, 1, 6);
    };
    const std::vector<StructureEdit> edits = {
        {"convert the last set to a subset",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(3, 0);
             auto action = std::make_unique<UAConvertSetToSubset>(2, s.GetDrillSetAt(2)->GetNumberOfSubsets(), true, false, nullptr);
             s.ConvertSetToSubset(-1, false);
             return action;
         }},
        {"convert a subset of the last set to a set",
         [](UndoFixture& f, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             // Named outright: the last set's current subset is always its first.
             auto action = std::make_unique<UAConvertSetToSubset>(4, 0, false, s.GetSubset(3, 1)->IsHalt(),
                                                     f.list->GetPerformersWithSubset(3, 1));
             s.ConvertSubsetToSet(3, 1);
             return action;
         }},
        {"delete the last set after a set with subsets",
         [](UndoFixture&, DrillSetListSingleton& s) -> std::unique_ptr<UndoAction> {
             s.SetCurrentSetAndCount(3, 0);
             auto action = std::make_unique<UADeleteSet>(3, s.GetCountsForSet(3), 0, false, true);
             qvt::undo::DeleteSet(3, 0, true, true);
             return action;
         }},
    };
    for (const StructureEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        SetUp();
        splitLastSet(*this, *sets);
        const std::string before = Snapshot();
        const int setsBefore = sets->GetNumberOfSets();
        std::unique_ptr<UndoAction> action = edit.apply(*this, *sets);
        const std::string after = Snapshot();
        ASSERT_NE(before, after) << "the edit changed nothing";
        RoundTrip(std::move(action), before, after);
        EXPECT_EQ(sets->GetNumberOfSets(), setsBefore);
    }
}
