// The overwrite question of imports: the dialog's codes, and what one import makes of each answer.

#include "platform/DialogOverwrite.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/file.h>

#include <vector>

namespace {

// Feeds OverwriteQuestion scripted answers in place of a dialog, then runs DialogOverwrite by
// itself and presses its buttons, so the decisions and the codes they rest on are checked apart.
// One question object serves all the files of an import, because it has to remember a Yes to All
// from one Decide to the next.
TEST(OverwriteQuestionTest, EachAnswerDecidesTheFileAndYesToAllStopsTheQuestions)
{
    qvt::test::TempDir dir;
    const wxString existing = dir.File("a.drl");
    // The temporary wxFile closes at the end of this statement, so the file is complete on disk
    // before Decide looks for it.
    wxFile(existing, wxFile::write).Write("x");
    using D = OverwriteQuestion::Decision;
    struct Case {
        std::vector<int> answers;
        std::vector<D> decisions;  // for three files that exist, then one that does not
    };
    // A closed question (wxID_CANCEL) keeps the file, as No does.
    const Case cases[] = {
        {{wxID_YES, wxID_NO, wxID_YES}, {D::Write, D::Skip, D::Write, D::Write}},
        {{wxID_YESTOALL}, {D::Write, D::Write, D::Write, D::Write}},
        {{wxID_NO, wxID_CANCEL, wxID_YES}, {D::Skip, D::Skip, D::Write, D::Write}},
    };
    for (const Case& c : cases) {
        qvt::platform::ScriptedPrompt prompt;
        qvt::platform::ScopedPrompt installed(prompt);
        for (int answer : c.answers)
            prompt.AnswerOverwrite(answer);
        OverwriteQuestion question = OverwriteQuestion::OfShowImport();
        std::vector<D> decisions;
        for (int i = 0; i < 3; ++i)
            decisions.push_back(question.Decide(existing));
        decisions.push_back(question.Decide(dir.File("new.drl")));
        EXPECT_EQ(decisions, c.decisions);
        // Counts the questions as well as the decisions: after Yes to All one question covers
        // three existing files, and the new file never adds another.
        ASSERT_EQ(prompt.Questions().size(), c.answers.size());
        EXPECT_EQ(prompt.Questions()[0].message,
                  "The file '" + existing + "' Already Exists!\nDo you want to overwrite it?");
    }
}

TEST(OverwriteDialogTest, ButtonsEndTheDialogWithTheirCodes)
{
    for (int code : {wxID_YES, wxID_NO, wxID_YESTOALL}) {
        DialogOverwrite dialog(nullptr, "The file 'a.drl' Already Exists!\nDo you want to overwrite it?");
        EXPECT_TRUE(dialog.HasFlag(wxSTAY_ON_TOP));
        auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(code));
        ASSERT_NE(button, nullptr);
        // ShowModal does not return until the dialog ends, so the press is queued beforehand and
        // runs inside the dialog's own event loop.
        dialog.CallAfter([button] {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
        });
        EXPECT_EQ(dialog.ShowModal(), code);
    }
}

}  // namespace
