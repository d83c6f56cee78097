/*
 * Runs undo and redo of text boxes and props through the shared undo stack and checks the drill
 * after each step. A test builds its state, creates an action, makes the edit by hand, then calls
 * Undo and Redo. The order matters: actions for a change or a deletion are built while the old
 * state still stands, and those for something added once it exists. The stack, the performer list
 * and the set list are singletons, so the fixture destroys them around each test and nothing
 * carries over.
 */
#include "undo/UADrillTextCtrl.h"
#include "undo/UAChangeProp.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UANewProp.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/Prop.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "sets/Subset.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace {

class PageUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears instances that an earlier test in the same process may have left behind.
        TearDown();
        sets = DrillSetListSingleton::GetInstance();
        // Two passes because the tests place boxes in sets 1 and 2, and the copy test needs both.
        for (int i = 0; i < 2; ++i)
            sets->AddNewSet(8, -1, false, true);
        undo = UndoSingleton::GetInstance();
    }
    void TearDown() override
    {
        // The stack goes first, so its actions are destroyed while the performers and sets still
        // exist.
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    // Returns the box held by subset 0 of the set, not the local one, so a test can edit it in
    // place. The corner (4, 6) and the font field size 0.5 are what the tests look for after an
    // undo.
    DrillTextCtrlObj& AddBox(int set, const wxString& text)
    {
        DrillTextCtrlObj box(true);
        box.SetCorners(VECTOR2(1, 2), VECTOR2(4, 6));
        box.SetFontFieldSize(0.5f);
        box.SetContent(text);
        return sets->GetSubset(set, 0)->AddTextCtrl(box);
    }

    DrillSetListSingleton* sets = nullptr;
    UndoSingleton* undo = nullptr;
};

// Only red varies, so a test can tell props apart by the x of their colour.
std::unique_ptr<Prop> ColouredProp(float red)
{
    auto prop = std::make_unique<Prop>();
    prop->SetColour(VECTOR3(red, 0.5f, 0.5f));
    return prop;
}

} // namespace

TEST_F(PageUndoTest, ADeletedTextBoxComesBackWithItsIdTextAndFrame)
{
    DrillTextCtrlObj& box = AddBox(1, "Hold");
    // Taken before the deletion: box must not be used once its element is gone, so later lookups
    // go by id.
    const int id = box.GetId();
    // Built while the box still exists. The two flags follow the case: true, true for this
    // deletion, false, false for a content change, true, false for an added box.
    undo->AddAction(std::make_unique<UADrillTextCtrl>(box, 1, 0, true, true));
    sets->GetSubset(1, 0)->DeleteTextCtrl(id);

    undo->Undo();
    const DrillTextCtrlObj* back = sets->GetSubset(1, 0)->GetTextCtrl(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), "Hold");
    EXPECT_EQ(back->GetFrame().maxCorner, VECTOR2(4, 6));
    EXPECT_FLOAT_EQ(back->GetFontFieldSize(), 0.5f);
    undo->Redo();
    EXPECT_EQ(sets->GetSubset(1, 0)->GetTextCtrl(id), nullptr);
}

TEST_F(PageUndoTest, AContentChangeSwapsOneBoxAndLeavesTheOthers)
{
    DrillTextCtrlObj& changed = AddBox(1, "Before");
    DrillTextCtrlObj& other = AddBox(1, "Other");
    undo->AddAction(std::make_unique<UADrillTextCtrl>(changed, SetSubsetCount(1, 0, 0), false, false));
    changed.SetContent("");
    changed.SetCorners(VECTOR2(0, 0), VECTOR2(9, 9));
    changed.SetFont(wxFont(wxFontInfo(30).Bold()));

    // Undo has to write into the same live box, since the checks read it through the reference
    // taken before.
    undo->Undo();
    EXPECT_EQ(changed.GetText(), "Before");
    EXPECT_EQ(changed.GetFrame().maxCorner, VECTOR2(4, 6));
    EXPECT_NE(changed.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(other.GetText(), "Other");
    undo->Redo();
    EXPECT_EQ(changed.GetText(), "") << "an emptied text is swapped back too";
    EXPECT_EQ(changed.GetFrame().maxCorner, VECTOR2(9, 9));
    EXPECT_EQ(changed.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(PageUndoTest, ABoxCopiedIntoSeveralSubsetsGoesInOneStep)
{
    DrillTextCtrlObj& box = AddBox(1, "Everywhere");
    auto group = std::make_unique<UAMultipleUndos>();
    for (int set = 1; set <= 2; ++set) {
        DrillTextCtrlObj copy(true);
        copy.CopyFrom(box, true);
        // The id comes from the stored copy, so the action below is built from the box in the
        // subset and not from the local one.
        const int id = sets->GetSubset(set, 0)->AddTextCtrl(copy).GetId();
        group->AddUndo(std::make_unique<UADrillTextCtrl>(*sets->GetSubset(set, 0)->GetTextCtrl(id), SetSubsetCount(set, 0, 0),
                                           true, false));
    }
    undo->AddAction(std::move(group));
    undo->Undo();
    // Set 1 held the source box, which is outside the group, and its copy, so one is left; set 2
    // held only its copy and ends empty.
    EXPECT_EQ(sets->GetSubset(1, 0)->GetTextCtrls().size(), 1u);
    EXPECT_EQ(sets->GetSubset(2, 0)->GetTextCtrls().size(), 0u);
    undo->Redo();
    EXPECT_EQ(sets->GetSubset(2, 0)->GetTextCtrls().front().GetText(), "Everywhere");
}

TEST_F(PageUndoTest, ANewPropLeavesAndComesBackUnderItsNumberOrANewOneWhenTaken)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    // Performers are named by number: this one is "1", and the next, whose prop is followed, is
    // "2".
    list->AddPerformer(3, 3, "James");
    auto performer = list->AddPerformer(0, 0, "James");
    performer->SetProp(ColouredProp(0.25f));
    undo->AddAction(std::make_unique<UANewProp>(*performer->GetProp(), performer->GetName()));

    undo->Undo();
    EXPECT_EQ(list->FindPerformer("2"), nullptr);
    undo->Redo();
    auto again = list->FindPerformer("2");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetProp(), nullptr);
    EXPECT_FLOAT_EQ(static_cast<Prop*>(again->GetProp())->GetColour().x, 0.25f);

    // Its number taken meanwhile (a counter read back from a file), it comes back under a new one, which the next
    // undo follows.
    undo->Undo();
    // With the counter back at 1 the next performer is "2" again, so the name is in use when Redo
    // runs.
    list->SetTotalPerformersCreated(1);
    list->AddPerformer(5, 5, "James");
    undo->Redo();
    again = list->FindPerformer("3");
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetProp(), nullptr);
    EXPECT_EQ(again->GetTag(), "3");
    // The performer now called "2" must not be given the prop of the earlier one.
    EXPECT_FALSE(list->FindPerformer("2")->GetProp());
    undo->Undo();
    EXPECT_EQ(list->FindPerformer("3"), nullptr);
    // Left are "1" and the "2" added after the counter was set back; the undo took "3" alone.
    EXPECT_EQ(list->GetNumberOfPerformers(), 2);
}

TEST_F(PageUndoTest, ColoursOfSeveralPropsComeBackInOneStep)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    auto group = std::make_unique<UAMultipleUndos>();
    std::vector<std::shared_ptr<Performer>> props;
    for (int i = 0; i < 3; ++i) {
        auto performer = list->AddPerformer(i, 0, "James");
        performer->SetProp(ColouredProp(0.1f * (i + 1)));
        // Each action is built before the colours are overwritten, so the group can go on the
        // stack after the edit. The reds 0.1, 0.2 and 0.3 differ, so a colour given back to the
        // wrong prop would show.
        group->AddUndo(std::make_unique<UAChangeProp>(performer->GetName(), *performer->GetProp()));
        props.push_back(performer);
    }
    for (auto& performer : props)
        static_cast<Prop*>(performer->GetProp())->SetColour(VECTOR3(1, 1, 1));
    undo->AddAction(std::move(group));
    undo->Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(static_cast<Prop*>(props[i]->GetProp())->GetColour().x, 0.1f * (i + 1));
    undo->Redo();
    EXPECT_FLOAT_EQ(static_cast<Prop*>(props[0]->GetProp())->GetColour().x, 1.0f);
}
