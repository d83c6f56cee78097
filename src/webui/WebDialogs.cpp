/*
 * Shows the web service's answers as modal dialogs and turns what the user did into return values.
 * The methods that need a parent call m_mainWindow afresh each time and show nothing when it gives
 * null. Since the dialogs are modal, each method returns only after the user has closed its
 * dialog.
 */
#include "webui/WebDialogs.h"

#include "platform/Browser.h"
#include "platform/Prompt.h"
#include "webui/DialogVersionUpdate.h"
#include "webui/NotificationHistoryDialog.h"

#include <wx/intl.h>

namespace qvt::webui {

namespace {
const wxSize kDialogSize(900, 700);
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
}  // namespace

WebDialogs::WebDialogs(std::function<wxWindow*()> mainWindow) : m_mainWindow(std::move(mainWindow)) {}

// Only Yes gives true; No and closing the window both count as a refusal. The null parent lets the
// offer appear before or without a main window.
bool WebDialogs::OfferUpdate(const wxString& version, const wxString& html, const wxString& plain)
{
    DialogVersionUpdate dialog(nullptr, version, html, plain, wxID_ANY,
                               wxGetTranslation("Quorvant New Version Available") + " v" + version,
                               wxDefaultPosition, kDialogSize, kDialogStyle, true,
                               wxGetTranslation("Would you like to download it now?"));
    return dialog.ShowModal() == wxID_YES;
}

// The result tells whether the notes were shown, not what the user pressed. The empty title makes
// the dialog use its default caption.
bool WebDialogs::ShowInstalledNotes(const wxString& version, const wxString& html, const wxString& plain)
{
    wxWindow* parent = m_mainWindow();
    if (!parent)
        return false;
    DialogVersionUpdate dialog(parent, version, html, plain, wxID_ANY, wxString(), wxDefaultPosition, kDialogSize,
                               kDialogStyle, false, wxString());
    dialog.ShowModal();
    return true;
}

// Returns kNotShown when there is no window, and otherwise the dialog's choice. The modal result
// is ignored because it is the same for Dismiss and Remind Me Later.
int WebDialogs::ShowNotification(const web::Notification& notification)
{
    wxWindow* parent = m_mainWindow();
    if (!parent)
        return kNotShown;
    DialogVersionUpdate dialog(parent, notification.title, notification.contentHtml, notification.contentPlain,
                               notification.id, DialogVersionUpdate::kNotificationKind, true, true, notification.linkUrl,
                               notification.linkText, wxID_ANY, wxDefaultPosition, kDialogSize, kDialogStyle);
    dialog.ShowModal();
    return dialog.GetUserChoice();
}

void WebDialogs::ShowHistory(const web::NotificationList& history)
{
    if (wxWindow* parent = m_mainWindow())
        ShowNotificationHistory(parent, history);
}

void WebDialogs::ShowHistoryFailure(const wxString& why)
{
    if (!m_mainWindow())
        return;
    platform::GetPrompt().MessageBox(wxGetTranslation("The notification history could not be fetched:") + "\n" + why,
                                     wxGetTranslation("Notification History"), wxOK | wxICON_ERROR);
}

bool WebDialogs::OpenInBrowser(const wxString& url)
{
    return platform::OpenInBrowser(url);
}

}  // namespace qvt::webui
