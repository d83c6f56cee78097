#include "platform/Prompt.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <wx/filename.h>
#include <wx/ffile.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>

using qvt::platform::DialogPrompt;
using qvt::platform::WithChosenTypeExtension;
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

// The toolkit's dialog of the type (a GTK type) that is showing, if any.
GtkWidget* ShownDialog(GType type)
{
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at && !shown; at = at->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(at->data, type) && gtk_widget_get_visible(GTK_WIDGET(at->data)))
            shown = GTK_WIDGET(at->data);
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
            GtkWidget* widget = ShownDialog(GTK_TYPE_MESSAGE_DIALOG);
            if (!widget)
                return;
            GtkDialog* dialog = GTK_DIALOG(widget);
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

TEST(PromptTest, ANameTypedWithoutExtensionTakesTheChosenType)
{
    const wxString drills = "Drill Files (*.drl)|*.drl|Drill Archives (*.drlx)|*.drlx|All Files (*.*)|*.*";
    struct Case {
        const char* typed;
        const char* wildcard;
        int type;
        const char* saved;
    };
    const Case cases[] = {
        {"/d/Opener", drills.c_str(), 1, "/d/Opener.drlx"},
        {"/d/Opener", drills.c_str(), 0, "/d/Opener.drl"},
        {"/d/Opener", drills.c_str(), 2, "/d/Opener"},            // all files: as typed
        {"/d/Opener.drl", drills.c_str(), 1, "/d/Opener.drl"},    // an extension typed stands
        {"/d/Opener", drills.c_str(), -1, "/d/Opener"},           // no type known
        {"/d/Opener", drills.c_str(), 7, "/d/Opener"},            // no such type
        {"/d/Opener", "Pictures|*.png;*.jpg", 0, "/d/Opener"},     // more than one extension
        {"/d.v2/Opener", "PDF Files (*.pdf)|*.pdf", 0, "/d.v2/Opener.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithChosenTypeExtension(c.typed, c.wildcard, c.type), c.saved) << c.typed << " " << c.type;
}

namespace {

// Answers the toolkit's save dialog, once it shows, with the name typed and the type chosen (by its place in the
// dialog's list of types), then presses Save until the dialog takes it: the chooser refuses a press while it is
// still reading the folder.
class SaveDialogAnswer {
public:
    SaveDialogAnswer(std::string name, int type) : m_name(std::move(name)), m_type(type)
    {
        m_poll.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Answer(); });
        m_poll.Start(50);
    }
    bool Answered() const { return m_answered; }

private:
    void Answer()
    {
        GtkWidget* shown = ShownDialog(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (!shown)
            return;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(shown);
        if (!m_answered) {
            GSList* filters = gtk_file_chooser_list_filters(chooser);
            if (GSList* chosen = g_slist_nth(filters, static_cast<guint>(m_type)))
                gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(chosen->data));
            g_slist_free(filters);
            gtk_file_chooser_set_current_name(chooser, m_name.c_str());
            m_answered = true;
            return;
        }
        GtkWidget* save = gtk_dialog_get_widget_for_response(GTK_DIALOG(shown), GTK_RESPONSE_ACCEPT);
        if (save && GTK_IS_BUTTON(save))
            gtk_button_clicked(GTK_BUTTON(save));
    }

    std::string m_name;
    int m_type;
    wxTimer m_poll;
    bool m_answered = false;
};

}  // namespace

// The save dialog itself: a drill named without an extension under "Drill Archives" is saved as an archive, and a
// file that only the added extension names is asked about before it is replaced.
TEST(PromptTest, TheSaveDialogGivesTheChosenTypesExtensionAndAsksBeforeReplacing)
{
    const wxString folder = wxFileName::CreateTempFileName("quorvant-save");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString wildcard = "Drill Files (*.drl)|*.drl|Drill Archives (*.drlx)|*.drlx|All Files (*.*)|*.*";
    DialogPrompt dialogs;
    {
        SaveDialogAnswer answer("Opener", 1);
        EXPECT_EQ(dialogs.SaveFile("Save Drill As", folder, wxString(), wildcard), folder + "/Opener.drlx");
        EXPECT_TRUE(answer.Answered());
    }
    // A second file of that beginning keeps the dialog from completing the name typed to the first.
    wxFFile(folder + "/Opener.drlx", "w").Write("kept");
    wxFFile(folder + "/Opener-old.drlx", "w").Write("kept");
    for (const int keep : {wxNO, wxYES}) {
        ScriptedPrompt prompt;
        ScopedPrompt installed(prompt);
        prompt.AnswerMessageBox(keep);
        SaveDialogAnswer answer("Opener", 1);
        const wxString saved = dialogs.SaveFile("Save Drill As", folder, wxString(), wildcard);
        ASSERT_EQ(prompt.Questions().size(), 1u);
        EXPECT_NE(prompt.Questions()[0].message.Find("Opener.drlx"), wxNOT_FOUND);
        EXPECT_EQ(saved, keep == wxYES ? folder + "/Opener.drlx" : wxString()) << "kept the file: nothing chosen";
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
