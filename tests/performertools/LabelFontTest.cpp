// Choosing the label font: the font dialog is answered by a modal-dialog hook, as a user would answer it.

#include "performerlist/PerformerListFixture.h"
#include "performertools/PerformerLabels.h"
#include "support/FontDialogAnswer.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace {

using qvt::test::FontDialogAnswer;
using qvt::test::PerformerListFixture;

// Runs ChooseLabelFont against a performer list with a known font and checks the list's font and
// the undo history afterwards. A FontDialogAnswer has to exist before the call, since it supplies
// the button and font and notes what the dialog was opened with. The two fonts differ in size and
// weight, 11 normal against 19 bold, so a check can tell which one is in force.
class LabelFontTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        // A fresh history makes the expected counts of 1 and 0 exact.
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

TEST_F(LabelFontTest, OkTakesTheChosenFontAsOneUndoStep)
{
    FontDialogAnswer answer(wxID_OK, chosen);
    qvt::performertools::ChooseLabelFont(nullptr);

    EXPECT_EQ(answer.shown, 1);
    // The dialog opens on the list's present font.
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

TEST_F(LabelFontTest, CancelChangesNothing)
{
    // The answer still carries a different font, so taking it despite Cancel would show.
    FontDialogAnswer answer(wxID_CANCEL, chosen);
    qvt::performertools::ChooseLabelFont(nullptr);

    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(list->GetLabelFont().GetPointSize(), 11);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);
}

} // namespace
