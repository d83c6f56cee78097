#pragma once
// The one dialog for texts from the web service, in two forms: the release notes (a newer version offered, Yes and
// No; or the version just installed, OK) and a notification (Dismiss, Remind Me Later and its link's View; or, from
// the history, Dismiss alone). The content shows in a web view as a page made by PrepareHtmlContent, with scripts
// off and stripped; the view loads its own page only: every other navigation is vetoed, and a link to an http or
// https address goes to the user's browser. With both texts a button switches to the plain text; with no web view
// the plain text shows.

#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxWebView;
class wxWebViewEvent;

namespace qvt::webui {

class DialogVersionUpdate : public wxDialog {
public:
    // How the notification form was closed (GetUserChoice).
    enum Choice { kDismiss = 0, kRemindLater = 1, kClosed = 2 };
    // The kind every notification is shown with (kept with the dialog, read by nothing).
    static constexpr int kNotificationKind = 1;

    // The release-notes form.
    DialogVersionUpdate(wxWindow* parent, const wxString& version, const wxString& html, const wxString& plain,
                        wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style,
                        bool isNewVersion, const wxString& message);
    // The notification form.
    DialogVersionUpdate(wxWindow* parent, const wxString& title, const wxString& html, const wxString& plain,
                        int notificationId, int kind, bool showDismiss, bool showRemindLater,
                        const wxString& linkUrl, const wxString& linkText, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style);

    int GetUserChoice() const { return m_userChoice; }
    bool IsShowingHtml() const { return m_showingHtml; }
    wxWebView* GetWebView() const { return m_webView; }
    wxButton* GetToggleButton() const { return m_toggleButton; }
    wxStaticText* GetPlainLabel() const { return m_plainLabel; }
    // Whether the view has loaded the page last given to it (true without a view).
    bool IsPageLoaded() const { return !m_webView || m_pageLoaded; }

    void OnButtonToggleHtml(wxCommandEvent& event);
    void OnWebViewNavigationRequest(wxWebViewEvent& event);
    // A link address asked for from the page: http and https go to the browser; nothing loads in the view.
    void OnWebViewNewWindow(wxWebViewEvent& event);

private:
    enum class Form { ReleaseNotes, Notification };

    void Build(const wxString& heading, const wxString& message, const wxSize& size);
    void AddContent(wxSizer* sizer);
    void AddButtons(wxSizer* sizer);
    wxButton* AddButton(wxSizer* row, wxWindowID id, const wxString& label);
    // Loads the page made of the HTML text (or the plain text) into the view.
    void LoadPage();
    void OnView(wxCommandEvent& event);

    Form m_form;
    wxWebView* m_webView = nullptr;
    wxButton* m_toggleButton = nullptr;
    wxStaticText* m_plainLabel = nullptr;
    bool m_isNewVersion = false;
    int m_kind = 0;
    int m_notificationId = 0;
    int m_userChoice = kClosed;
    bool m_showDismiss = false;
    bool m_showRemindLater = false;
    wxString m_version;
    wxString m_linkUrl;
    wxString m_linkText;
    wxString m_html;
    wxString m_plain;
    bool m_showingHtml = true;
    // Loads of the view's own page not yet seen by the navigation handler: only these pass it.
    int m_ownPageLoads = 0;
    bool m_pageLoaded = false;
};

}  // namespace qvt::webui
