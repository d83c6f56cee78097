// Edit > Hide and Edit > Show All: each one step of the drill's history, nothing recorded when there is nothing
// to hide or show, and the list's flag of hidden performers follows every step, undo and redo included; the
// hidden performers leave the selection.

#include "edits/PerformerEdits.h"

#include "edits/History.h"
#include "performerlist/PerformerListFixture.h"
#include "undo/UndoFixture.h"
#include "sets/Subset.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PerformerEditsTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        BuildSets({{8}});
        for (int i = 0; i < 4; ++i)
            list->AddPerformer(2.0f * i, 0.0f, "Pat");
        list->ClearSelection();
    }
    std::string Visible() const
    {
        std::string names;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            if (performer->IsVisible())
                names += performer->GetName();
        return names;
    }
    qvt::edits::History& History() { return qvt::edits::History::OfDrill(); }
};

TEST_F(PerformerEditsTest, HideAndShowAllAreOneStepEachAndUndoWhole)
{
    EXPECT_FALSE(qvt::edits::HideSelectedPerformers()) << "nothing selected";
    EXPECT_FALSE(qvt::edits::ShowAllPerformers()) << "nobody hidden";
    EXPECT_FALSE(History().CanUndo());

    list->SelectPerformer("2", false);
    list->SelectPerformer("4", false);
    ASSERT_TRUE(qvt::edits::HideSelectedPerformers());
    EXPECT_EQ(Visible(), "13");
    EXPECT_TRUE(list->HasHiddenPerformers());
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);
    EXPECT_EQ(list->GetSelection(false), nullptr) << "the hidden performers leave the selection";

    ASSERT_TRUE(qvt::edits::ShowAllPerformers());
    EXPECT_EQ(Visible(), "1234");
    EXPECT_FALSE(list->HasHiddenPerformers());
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 2);

    History().Undo();
    EXPECT_EQ(Visible(), "13") << "undoing Show All hides the two again";
    EXPECT_TRUE(list->HasHiddenPerformers());
    History().Undo();
    EXPECT_EQ(Visible(), "1234");
    EXPECT_FALSE(list->HasHiddenPerformers());
    History().Redo();
    EXPECT_EQ(Visible(), "13");
    EXPECT_TRUE(list->HasHiddenPerformers());
}

// A drag of the selection at a subset: the performers that do not take part in it (4 and 5 at set 2's second
// subset) are given it for the move, and the move's undo takes it from them again; a press that moves nobody
// records nothing and leaves the drill as it was.
class SelectionDragTest : public qvt::test::UndoFixture {};

TEST_F(SelectionDragTest, AtASubsetItsUndoTakesTheSubsetBackAndAPressChangesNothing)
{
    for (const bool moved : {true, false}) {
        SCOPED_TRACE(moved ? "dragged" : "pressed");
        SetUp();
        sets->SetCurrentSetSubsetAndCount(2, 1, 0);
        list->ClearSelection();
        for (const char* name : {"3", "4"})
            list->SelectPerformer(name, false);
        const std::string before = Snapshot();
        {
            qvt::edits::SelectionDrag drag;
            if (moved)
                for (int n : {3, 4})
                    P(n)->SetPosition(P(n)->GetPosition(2, 1) + VECTOR3(1, 0, 0), 2, 1);
            EXPECT_EQ(drag.End(), moved);
        }
        EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), moved ? 1 : 0);
        if (!moved) {
            EXPECT_EQ(Differences(Snapshot(), before), "");
            continue;
        }
        EXPECT_TRUE(P(4)->HasSubset(2, 1));
        const std::string after = Snapshot();
        UndoSingleton::GetInstance()->Undo();
        EXPECT_FALSE(P(4)->HasSubset(2, 1));
        EXPECT_EQ(Differences(Snapshot(), before), "") << "after undo";
        UndoSingleton::GetInstance()->Redo();
        EXPECT_EQ(Differences(Snapshot(), after), "") << "after redo";
    }
}

// Notes are typed without steps of their own. Undoing a revert of the selection put every subset it walked back as
// it was before it, so the notes typed on those pages since were lost.
class RevertEditsTest : public qvt::test::UndoFixture {};

TEST_F(RevertEditsTest, UndoingARevertKeepsTheNotesTypedSince)
{
    sets->SetCurrentSetAndCount(2, 0);
    list->ClearSelection();
    list->SelectPerformer("3", false);
    ASSERT_TRUE(qvt::edits::RevertSelection(1, 0, true));
    const std::vector<Subset*> pages = {sets->GetSubset(1, 0), sets->GetSubset(2, 0)};
    for (Subset* page : pages)
        page->SetNotes("Horns up on 3");
    UndoSingleton* undo = UndoSingleton::GetInstance();
    undo->Undo();
    for (Subset* page : pages)
        EXPECT_EQ(page->GetNotes(), "Horns up on 3") << "undone";
    undo->Redo();
    for (Subset* page : pages)
        EXPECT_EQ(page->GetNotes(), "Horns up on 3") << "redone";
}

}  // namespace
