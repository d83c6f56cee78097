#include "platform/Prompt.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <string>

using qvt::platform::DialogPrompt;
using qvt::platform::GetPrompt;
using qvt::platform::ScopedPrompt;
using qvt::platform::ScriptedPrompt;

TEST(PromptTest, ScriptedAnswersComeInOrderAndRunOutAsCancel)
{
    ScriptedPrompt prompt;
    prompt.AnswerMessageBox(wxYES);
    prompt.AnswerMessageBox(wxNO);
    prompt.AnswerFileDialog("/drills/a.drl");
    {
        ScopedPrompt installed(prompt);
        ASSERT_EQ(&GetPrompt(), &prompt);
        EXPECT_EQ(GetPrompt().MessageBox("Save?", "Quorvant", wxYES_NO), wxYES);
        EXPECT_EQ(GetPrompt().SaveFile("Save as", "/drills", "a.drl", "*.drl"), "/drills/a.drl");
        EXPECT_EQ(GetPrompt().MessageBox("Again?", "Quorvant", wxYES_NO), wxNO);
        EXPECT_TRUE(prompt.AllAnswersUsed());
        EXPECT_EQ(prompt.Unanswered(), 0);

        EXPECT_EQ(GetPrompt().MessageBox("More?", "Quorvant", wxYES_NO | wxCANCEL), wxCANCEL);
        EXPECT_EQ(GetPrompt().OpenFile("Open", "", "", "*.*"), "");
        EXPECT_EQ(prompt.Unanswered(), 2);
    }
    EXPECT_NE(&GetPrompt(), &prompt);

    const auto& asked = prompt.Questions();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[1].kind, ScriptedPrompt::Kind::SaveFile);
    EXPECT_EQ(asked[1].folder, "/drills");
    EXPECT_EQ(asked[1].file, "a.drl");
    EXPECT_EQ(asked[3].style, wxYES_NO | wxCANCEL);
}

namespace {

// The toolkit's message dialog that is showing, if any.
GtkDialog* ShownMessageDialog()
{
    GtkDialog* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at && !shown; at = at->next)
        if (GTK_IS_MESSAGE_DIALOG(at->data) && gtk_widget_get_visible(GTK_WIDGET(at->data)))
            shown = GTK_DIALOG(at->data);
    g_list_free(windows);
    return shown;
}

// A button's text as shown: a stock button shows its stock item's label.
std::string ShownLabel(GtkButton* button)
{
    const gchar* label = gtk_button_get_label(button);
    if (!label)
        return std::string();
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkStockItem item;
    if (gtk_button_get_use_stock(button) && gtk_stock_lookup(label, &item))
        label = item.label;
    G_GNUC_END_IGNORE_DEPRECATIONS
    return label;
}

wxString g_assertion;

void KeepAssertion(const wxString&, int, const wxString&, const wxString& condition, const wxString& message)
{
    g_assertion = condition + ": " + message;
}

}  // namespace

// A question with Yes and Cancel, such as the show manager's missing production, shows those two buttons: the
// toolkit adds a No to any question with a Yes, which would do what Cancel does.
TEST(PromptTest, AYesCancelQuestionShowsOnlyYesAndCancel)
{
    struct Case {
        int press;  // the button pressed: GTK_RESPONSE_OK for the question's affirmative button, else CANCEL
        int answer;
    };
    for (const Case& c : {Case{GTK_RESPONSE_OK, wxYES}, Case{GTK_RESPONSE_CANCEL, wxCANCEL}}) {
        bool shown = false, hasNo = true, hasCancel = false;
        std::string affirmative;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkDialog* dialog = ShownMessageDialog();
            if (!dialog)
                return;
            poll.Stop();
            shown = true;
            hasNo = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_NO) != nullptr;
            hasCancel = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_CANCEL) != nullptr;
            GtkWidget* yes = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_YES);
            int yesResponse = GTK_RESPONSE_YES;
            if (!yes) {
                yes = gtk_dialog_get_widget_for_response(dialog, GTK_RESPONSE_OK);
                yesResponse = GTK_RESPONSE_OK;
            }
            if (yes && GTK_IS_BUTTON(yes))
                affirmative = ShownLabel(GTK_BUTTON(yes));
            gtk_dialog_response(dialog, c.press == GTK_RESPONSE_OK ? yesResponse : GTK_RESPONSE_CANCEL);
        });
        poll.Start(20);
        g_assertion.clear();
        const wxAssertHandler_t previous = wxSetAssertHandler(KeepAssertion);
        DialogPrompt dialogs;
        const int answer = dialogs.MessageBox("Find it now?", "Quorvant", wxYES | wxCANCEL | wxICON_INFORMATION);
        wxSetAssertHandler(previous);
        poll.Stop();

        EXPECT_TRUE(g_assertion.empty()) << g_assertion;
        ASSERT_TRUE(shown);
        EXPECT_FALSE(hasNo);
        EXPECT_TRUE(hasCancel);
        EXPECT_NE(affirmative.find("Yes"), std::string::npos) << affirmative;
        EXPECT_EQ(answer, c.answer);
    }
}
