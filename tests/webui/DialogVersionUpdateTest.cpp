/*
 * Checks the dialogs for web answers by building them and reading their child windows, without
 * running them modally. Button captions tell the forms of DialogVersionUpdate apart, and its
 * handlers are called directly with hand-made events. The browser and the message box are replaced
 * through the platform layer, so addresses and questions can be recorded. WebDialogs gets its
 * parent window from a callback, and the last tests cover both a parent that is gone and one that
 * exists.
 */
#include "webui/DialogVersionUpdate.h"
#include "webui/NotificationHistoryDialog.h"
#include "webui/WebDialogs.h"

#include "platform/Browser.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <string>
#include <vector>

namespace qvt::webui {
namespace {

const wxSize kSize(900, 700);
constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// The captions of the dialog's buttons, in order, the default one marked with '*'.
std::string Buttons(const wxDialog& dialog)
{
    // Only direct children are visited, so a button placed inside a nested panel would not be
    // listed.
    std::string captions;
    for (const wxWindow* child : dialog.GetChildren())
        if (const auto* button = dynamic_cast<const wxButton*>(child)) {
            // The toggle depends on a web view engine being there; leaving it out keeps the
            // expected captions the same on every machine.
            if (button->GetLabel() == "Show Plain Text" || button->GetLabel() == "Show HTML")
                continue;
            captions += (captions.empty() ? "" : ",") + button->GetLabel().ToStdString();
            if (dialog.GetDefaultItem() == button)
                captions += "*";
        }
    return captions;
}

TEST(DialogVersionUpdate, EachFormHasItsButtons)
{
    // The flag after the style makes this an offer that asks a question; without it, the dialog
    // below has a single OK button.
    DialogVersionUpdate offer(nullptr, "2.3.07", "<p>n</p>", "", wxID_ANY, "Quorvant New Version Available v2.3.07",
                              wxDefaultPosition, kSize, kStyle, true, "Would you like to download it now?");
    EXPECT_EQ(Buttons(offer), "No,Yes*");
    DialogVersionUpdate installed(nullptr, "2.2.00", "", "", wxID_ANY, "", wxDefaultPosition, kSize, kStyle, false, "");
    EXPECT_EQ(Buttons(installed), "OK*");
    // An empty title falls back to the program's name here, and to "Quorvant Notification" in the
    // notification form.
    EXPECT_EQ(installed.GetTitle(), "Quorvant Drill Designer");

    struct Case { bool dismiss, remind; const char* url; const char* text; const char* buttons; };
    // The link button needs an address and both flags: the fourth case has an address but loses
    // the button along with the reminder. Its caption is the link text, or "View" when that is
    // empty. Link text without an address gives no button, and a note that cannot be dismissed has
    // just OK.
    const Case cases[] = {
        {true, true, "https://q.org", "", "Dismiss,Remind Me Later,View*"},
        {true, true, "https://q.org", "Read more", "Dismiss,Remind Me Later,Read more*"},
        {true, true, "", "Read more", "Dismiss,Remind Me Later"},
        {true, false, "https://q.org", "Read more", "Dismiss"},
        {false, false, "https://q.org", "", "OK*"},
    };
    for (const Case& c : cases) {
        DialogVersionUpdate note(nullptr, "Title", "", "text", 3, 1, c.dismiss, c.remind, c.url, c.text, wxID_ANY,
                                 wxDefaultPosition, kSize, kStyle);
        EXPECT_EQ(Buttons(note), c.buttons);
        // The choice before any button is pressed, so a dialog that goes away without one counts
        // as closed.
        EXPECT_EQ(note.GetUserChoice(), DialogVersionUpdate::kClosed);
    }
    DialogVersionUpdate untitled(nullptr, "", "", "", 0, 1, true, true, "", "", wxID_ANY, wxDefaultPosition, kSize,
                                 kStyle);
    EXPECT_EQ(untitled.GetTitle(), "Quorvant Notification");
}

TEST(DialogVersionUpdate, BothTextsSwitchBetweenPageAndPlainText)
{
    DialogVersionUpdate both(nullptr, "2.2.00", "<p>html</p>", "plain", wxID_ANY, "", wxDefaultPosition, kSize,
                             kStyle, false, "");
    // Without an engine there is no page to switch to, so the rest of the test has nothing to
    // check.
    if (!both.GetWebView())
        GTEST_SKIP() << "no web view engine";
    ASSERT_NE(both.GetToggleButton(), nullptr);
    EXPECT_TRUE(both.IsShowingHtml());
    wxCommandEvent toggle(wxEVT_BUTTON);
    both.OnButtonToggleHtml(toggle);
    EXPECT_FALSE(both.IsShowingHtml());
    // The caption names the form that the next press brings, not the one now on display.
    EXPECT_EQ(both.GetToggleButton()->GetLabel(), "Show HTML");
    EXPECT_EQ(both.GetPlainLabel()->GetLabel(), "plain");
    both.OnButtonToggleHtml(toggle);
    EXPECT_EQ(both.GetToggleButton()->GetLabel(), "Show Plain Text");

    DialogVersionUpdate plainOnly(nullptr, "2.2.00", "", "plain", wxID_ANY, "", wxDefaultPosition, kSize, kStyle,
                                  false, "");
    // With no HTML there is nothing to switch to, and the separate plain label stays hidden even
    // though plain text was given.
    EXPECT_EQ(plainOnly.GetToggleButton(), nullptr);
    EXPECT_FALSE(plainOnly.GetPlainLabel()->IsShown());
}

TEST(DialogVersionUpdate, LinksLeaveTheViewAndOnlyWebAddressesReachTheBrowser)
{
    DialogVersionUpdate note(nullptr, "Title", "<a href='https://q.org/a'>a</a>", "", 1, 1, true, true, "", "",
                             wxID_ANY, wxDefaultPosition, kSize, kStyle);
    std::vector<wxString> browsed;
    // Takes the place of the real browser; returning true reports the address as opened.
    platform::SetBrowserOpener([&](const wxString& url) {
        browsed.push_back(url);
        return true;
    });
    for (const char* url : {"https://q.org/a", "http://q.org/b", "javascript:steal()", "file:///etc/passwd",
                            "data:text/html,x", "quorvant://run"}) {
        wxWebViewEvent navigating(wxEVT_WEBVIEW_NAVIGATING, wxID_ANY, url, "");
        note.OnWebViewNavigationRequest(navigating);
        // Web addresses are vetoed too: they open in the browser while the view keeps its page.
        // The other schemes are vetoed and go nowhere.
        EXPECT_FALSE(navigating.IsAllowed()) << url;
    }
    EXPECT_EQ(browsed, std::vector<wxString>({"https://q.org/a", "http://q.org/b"}));
}

TEST(NotificationHistoryDialog, RowsShowTheRecordsAsReceivedAndViewNeedsASelection)
{
    web::Notification first;
    // The rows are built from the texts as received, so the test fills titleText and actionText
    // and not the display title.
    first.titleText = "Drums";
    first.publishDateUtc = "2025-03-01T14:05:09Z";
    first.actionText = "VIEWED";
    first.id = 12;
    web::Notification second;
    second.titleText = "null";
    second.actionText = "null";
    NotificationHistoryDialog dialog(nullptr, {first, second});
    wxListCtrl* list = dialog.GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), "Drums");
    EXPECT_EQ(list->GetItemText(0, 1), "2025-03-01T14:05:09Z");
    EXPECT_EQ(list->GetItemText(0, 2), "Viewed");
    // The item data carries the record's id, not its row number.
    EXPECT_EQ(list->GetItemData(0), 12);
    EXPECT_EQ(list->GetItemText(1, 0), "null");
    EXPECT_EQ(list->GetItemText(1, 2), "Null");
    EXPECT_FALSE(dialog.GetViewButton()->IsEnabled());
    // The selection is made in code, and the dialog must still notice it and enable the button.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(dialog.GetViewButton()->IsEnabled());
}

TEST(WebDialogs, NoDialogOpensOnAWindowThatHasGone)
{
    WebDialogs dialogs([]() -> wxWindow* { return nullptr; });
    // False here and kNotShown below tell the caller that nothing was seen, so it must not store
    // anything as seen.
    EXPECT_FALSE(dialogs.ShowInstalledNotes("2.2.00", "<p>notes</p>", ""));
    EXPECT_EQ(dialogs.ShowNotification(web::Notification()), web::WebWindows::kNotShown);
    dialogs.ShowHistory(web::NotificationList());  // returns at once: nothing to show it on
    platform::ScriptedPrompt prompt;
    // Message boxes go to the scripted prompt from here on, so a box opened without a parent would
    // show up among its questions.
    platform::ScopedPrompt scoped(prompt);
    dialogs.ShowHistoryFailure("Couldn't connect to server");
    EXPECT_TRUE(prompt.Questions().empty());
}

TEST(WebDialogs, AHistoryThatCouldNotBeFetchedIsToldWithItsReason)
{
    // On the heap because wxWidgets deletes top-level windows itself after Destroy, once pending
    // events are handled.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    WebDialogs dialogs([frame]() -> wxWindow* { return frame; });
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped(prompt);
    // The answer must be in place before the call, as the box is asked for inside it.
    prompt.AnswerMessageBox(wxOK);
    dialogs.ShowHistoryFailure("Couldn't connect to server");
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0].caption, "Notification History");
    EXPECT_EQ(prompt.Questions()[0].message,
              "The notification history could not be fetched:\nCouldn't connect to server");
    // The style is a set of bits, so only the error icon is tested and other flags may be present.
    EXPECT_TRUE(prompt.Questions()[0].style & wxICON_ERROR);
    frame->Destroy();
}

}  // namespace
}  // namespace qvt::webui
