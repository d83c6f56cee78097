// Choosing the label font: the font dialog is answered by a modal-dialog hook, as a user would answer it.

#include "performerlist/PerformerListFixture.h"
#include "support/FontDialogAnswer.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace {

using qvt::test::FontDialogAnswer;
using qvt::test::PerformerListFixture;

class PerformerListLabelFontTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        UndoSingleton::DestroyInstance();
        original = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        list->SetLabelFont(original);
        chosen = wxFont(wxFontInfo(19).Family(wxFONTFAMILY_ROMAN).Bold());
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListFixture::TearDown();
    }

    wxFont original;
    wxFont chosen;
};

// A new list's label font is bold 24-point type of the fixed-width family, as it was when it was asked for in pixels
// and then set to 24 points.
TEST_F(PerformerListFixture, NewListsLabelFontIsBold24PointFixedWidth)
{
    wxFont asBefore(wxSize(0, 24), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    asBefore.SetPointSize(24);
    EXPECT_EQ(list->GetLabelFont().GetNativeFontInfoDesc(), asBefore.GetNativeFontInfoDesc());
    EXPECT_TRUE(list->GetLabelFont() == asBefore);
}

TEST_F(PerformerListLabelFontTest, OkTakesTheChosenFontAsOneUndoStep)
{
    FontDialogAnswer answer(wxID_OK, chosen);
    list->ChooseLabelFont(nullptr);

    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(answer.initial.GetPointSize(), 11);
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 19);
    EXPECT_EQ(list->GetLabelFont().GetWeight(), wxFONTWEIGHT_BOLD);
    ASSERT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);

    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 11);
    EXPECT_EQ(list->GetLabelFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 19);
}

TEST_F(PerformerListLabelFontTest, CancelChangesNothing)
{
    FontDialogAnswer answer(wxID_CANCEL, chosen);
    list->ChooseLabelFont(nullptr);

    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 11);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);
}

} // namespace
