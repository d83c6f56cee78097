/*
 * Builds a modal dialog around a text from the web service, in one of two forms fixed at
 * construction, and collects the user's answer. Both constructors store their arguments and hand
 * over to Build, which stacks heading, content and buttons in one sizer. A web view and a plain
 * label share the content area, with one of them hidden. Each page the dialog loads itself is
 * counted in m_ownPageLoads beforehand, and the navigation handler spends one count per load it
 * lets through. The answer leaves as the modal result or, for notifications, through m_userChoice.
 */
#include "webui/DialogVersionUpdate.h"

#include "platform/Browser.h"
#include "web/HtmlSafety.h"
#include "web/MarkdownHtml.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/webview.h>

#include <dlfcn.h>

namespace qvt::webui {

namespace {

const wxColour kBackground(248, 249, 250);
const wxColour kHeadingColour(44, 62, 80);
const wxColour kMessageColour(52, 73, 94);
const wxColour kHintColour(128, 128, 128);
constexpr int kWebViewHeight = 500;
constexpr int kPlainWrap = 800;

wxStaticText* MakeLabel(wxWindow* parent, const wxString& text, int points, bool bold, const wxColour& colour,
                        long style = 0)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style);
    wxFontInfo font(points);
    label->SetFont(wxFont(bold ? font.Bold() : font));
    label->SetForegroundColour(colour);
    return label;
}

// Turns scripts off in the view's engine (WebKitGTK here), which the toolkit offers no call for. The engine's
// functions are looked up in the process, so that nothing more is linked; a view of another engine keeps the page
// stripped of scripts alone.
void TurnScriptsOff(wxWebView* view)
{
    using GetSettings = void* (*)(void*);
    using SetEnable = void (*)(void*, int);
    // Looked up once, on the first call; dlsym gives null for a name that no loaded library
    // exports. MakeWebView calls this after creating the view, so an engine library the view
    // brings in is already loaded.
    static const auto getSettings = reinterpret_cast<GetSettings>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings"));
    static const auto setJavaScript =
        reinterpret_cast<SetEnable>(dlsym(RTLD_DEFAULT, "webkit_settings_set_enable_javascript"));
    void* native = view->GetNativeBackend();
    if (!getSettings || !setJavaScript || !native) {
        wxLogDebug("DialogVersionUpdate - scripts stay stripped only: no WebKit settings");
        return;
    }
    // MakeWebView gets here before it returns the view, so scripts are off before LoadPage hands
    // over any text.
    if (void* settings = getSettings(native))
        setJavaScript(settings, 0);
}

// Falls back to the default backend both when Edge is not available and when creating its view
// gives null. Returns null when neither works, which AddContent must handle. The view is a child
// of parent, which destroys it.
wxWebView* MakeWebView(wxWindow* parent)
{
    wxLogDebug("DialogVersionUpdate::OnButtonToggleHtml - Edge backend check");
    wxWebView* view = nullptr;
    if (wxWebView::IsBackendAvailable(wxWebViewBackendEdge))
        view = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition, wxDefaultSize,
                              wxWebViewBackendEdge, 0, "wxWebView");
    if (!view) {
        wxLogDebug("DialogVersionUpdate::OnButtonToggleHtml - Edge backend not available, using default backend");
        if (wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
            view = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition, wxDefaultSize,
                                  wxWebViewBackendDefault, 0, "wxWebView");
    }
    if (view)
        TurnScriptsOff(view);
    else
        wxLogWarning("DialogVersionUpdate - no web view; the plain text is shown");
    return view;
}

// LoadPage gives SetPage an empty base address, so an empty address counts as the dialog's own
// too. The match is exact: about:blank#part is not an own page.
bool IsOwnPageAddress(const wxString& url)
{
    return url.empty() || url == "about:blank";
}

}  // namespace

DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString& version, const wxString& html,
                                         const wxString& plain, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style, bool isNewVersion,
                                         const wxString& message)
    : wxDialog(parent, id, title.empty() ? wxGetTranslation("Quorvant Drill Designer") : title, pos, size, style,
               "dialog"),
      m_form(Form::ReleaseNotes),
      m_isNewVersion(isNewVersion),
      m_version(version),
      m_html(html),
      m_plain(plain)
{
    const wxString heading = isNewVersion ? wxGetTranslation("A new version of Quorvant is available") + " (v" +
                                                version + ")"
                                          : wxGetTranslation("You have just installed Quorvant version ") + version;
    Build(heading, message, size);
}

// The title is both window caption and heading. When it is empty only the caption gets a default;
// the heading stays blank.
DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString& title, const wxString& html,
                                         const wxString& plain, int notificationId, int kind, bool showDismiss,
                                         bool showRemindLater, const wxString& linkUrl, const wxString& linkText,
                                         wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxGetTranslation("Quorvant Notification") : title, pos, size, style,
               "dialog"),
      m_form(Form::Notification),
      m_kind(kind),
      m_notificationId(notificationId),
      m_showDismiss(showDismiss),
      m_showRemindLater(showRemindLater),
      m_linkUrl(linkUrl),
      m_linkText(linkText),
      m_html(html),
      m_plain(plain)
{
    Build(title, wxString(), size);
}

void DialogVersionUpdate::Build(const wxString& heading, const wxString& message, const wxSize& size)
{
    SetBackgroundColour(kBackground);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(15);
    sizer->Add(MakeLabel(this, heading, 18, true, kHeadingColour, wxALIGN_CENTRE_HORIZONTAL), 0,
               wxALIGN_CENTER_HORIZONTAL | wxALL, 15);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    sizer->AddSpacer(10);
    if (m_form == Form::ReleaseNotes && !message.empty()) {
        sizer->Add(MakeLabel(this, message, 14, false, kMessageColour), 0, wxLEFT | wxRIGHT | wxTOP, 20);
        sizer->AddSpacer(10);
    }
    AddContent(sizer);
    sizer->AddSpacer(15);
    // The hint depends on the Dismiss button alone, so it also shows when a notification is opened
    // from the history.
    if (m_form == Form::Notification && m_showDismiss) {
        sizer->Add(MakeLabel(this,
                             wxGetTranslation("You can see this notification again at Help -> Notification History"),
                             wxNORMAL_FONT->GetPointSize(), false, kHintColour),
                   0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
        sizer->AddSpacer(5);
    }
    AddButtons(sizer);
    SetSizer(sizer);
    Layout();
    Fit();
    // A size given wins over the fitted one, and the dialog is centred in it; the default keeps the fitted size.
    if (size != wxDefaultSize) {
        SetSize(size);
        Centre(wxBOTH);
    }
}

// When both texts are empty, the view, the label and the toggle button all stay null, and so do
// their getters. Otherwise the label is always made, the view when a backend works, and the toggle
// button only with a view and both texts.
void DialogVersionUpdate::AddContent(wxSizer* sizer)
{
    if (m_html.empty() && m_plain.empty()) {
        const wxString none = m_form == Form::ReleaseNotes ? wxGetTranslation("No release notes available.")
                                                           : wxGetTranslation("No content available.");
        sizer->Add(MakeLabel(this, none, wxNORMAL_FONT->GetPointSize(), false, kMessageColour), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALL, 20);
        return;
    }
    if (m_form == Form::ReleaseNotes) {
        sizer->Add(MakeLabel(this, wxGetTranslation("Release Notes:"), 15, true, kMessageColour), 0,
                   wxLEFT | wxRIGHT | wxTOP, 20);
        sizer->AddSpacer(5);
    }
    // Must be set before LoadPage adds its own load: 1 for the start address and 1 for the page
    // make 2.
    m_ownPageLoads = 1;  // the view's first address, about:blank
    m_webView = MakeWebView(this);
    // Without a web view the plain text shows; a text given as HTML alone shows as it came.
    m_plainLabel = MakeLabel(this, m_plain.empty() ? m_html : m_plain, 12, false, kMessageColour);
    m_plainLabel->Wrap(kPlainWrap);
    if (m_webView) {
        // The width of -1 leaves the width to the sizer, while the height gives Fit something to
        // measure.
        m_webView->SetMinSize(wxSize(-1, kWebViewHeight));
        m_webView->Bind(wxEVT_WEBVIEW_NAVIGATING, &DialogVersionUpdate::OnWebViewNavigationRequest, this);
        m_webView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &DialogVersionUpdate::OnWebViewNewWindow, this);
        m_webView->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
            m_pageLoaded = true;
            event.Skip();
        });
        LoadPage();
        sizer->Add(m_webView, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
        m_plainLabel->Hide();
    } else {
        // The field starts as true, so it is cleared here for IsShowingHtml to match the screen.
        m_showingHtml = false;
    }
    // A sizer gives no room to a hidden window, so the view and the label can both have proportion
    // 1: whichever is shown takes the space.
    sizer->Add(m_plainLabel, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
    if (m_webView && !m_html.empty() && !m_plain.empty()) {
        sizer->AddSpacer(10);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddStretchSpacer();
        m_toggleButton = new wxButton(this, wxID_ANY, wxGetTranslation("Show Plain Text"));
        m_toggleButton->Bind(wxEVT_BUTTON, &DialogVersionUpdate::OnButtonToggleHtml, this);
        row->Add(m_toggleButton, 0, wxALL, 5);
        row->AddStretchSpacer();
        sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    }
}

wxButton* DialogVersionUpdate::AddButton(wxSizer* row, wxWindowID id, const wxString& label)
{
    auto* button = new wxButton(this, id, label);
    row->Add(button, 0, wxALL, 5);
    return button;
}

// A notification with neither Dismiss nor Remind Me Later falls through to the last branch and
// gets OK, which leaves GetUserChoice at kClosed.
void DialogVersionUpdate::AddButtons(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    const auto endWith = [this](int result) { return [this, result](wxCommandEvent&) { EndModal(result); }; };
    // Both choices end with wxID_CANCEL, so the modal result cannot tell them apart; m_userChoice
    // carries the answer and is set first. Closing the window in another way leaves it at kClosed.
    const auto choose = [this](int choice) {
        return [this, choice](wxCommandEvent&) {
            m_userChoice = choice;
            EndModal(wxID_CANCEL);
        };
    };
    if (m_form == Form::ReleaseNotes && m_isNewVersion) {
        AddButton(row, wxID_NO, wxGetTranslation("No"))->Bind(wxEVT_BUTTON, endWith(wxID_NO));
        row->AddSpacer(10);
        wxButton* yes = AddButton(row, wxID_YES, wxGetTranslation("Yes"));
        yes->Bind(wxEVT_BUTTON, endWith(wxID_YES));
        yes->SetDefault();
    } else if (m_form == Form::Notification && (m_showDismiss || m_showRemindLater)) {
        if (m_showDismiss)
            AddButton(row, wxID_ANY, wxGetTranslation("Dismiss"))->Bind(wxEVT_BUTTON, choose(kDismiss));
        if (m_showDismiss && m_showRemindLater)
            row->AddSpacer(10);
        if (m_showRemindLater)
            AddButton(row, wxID_ANY, wxGetTranslation("Remind Me Later"))->Bind(wxEVT_BUTTON, choose(kRemindLater));
        // View needs both other buttons as well as a link. A notification opened from the history
        // has no Remind Me Later, so it gets no View even when its link is set.
        if (m_showDismiss && m_showRemindLater && !m_linkUrl.empty()) {
            row->AddSpacer(10);
            wxButton* view =
                AddButton(row, wxID_ANY, m_linkText.empty() ? wxGetTranslation("View") : m_linkText);
            view->Bind(wxEVT_BUTTON, &DialogVersionUpdate::OnView, this);
            view->SetDefault();
        }
    } else {
        wxButton* ok = AddButton(row, wxID_OK, wxGetTranslation("OK"));
        ok->Bind(wxEVT_BUTTON, endWith(wxID_OK));
        ok->SetDefault();
    }
    row->AddStretchSpacer();
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 20);
}

// Stripping runs on the finished page, so it also covers what PrepareHtmlContent puts in. The
// count goes up before SetPage, because the navigation handler vetoes a load that has no count
// left.
void DialogVersionUpdate::LoadPage()
{
    const wxString& text = m_html.empty() ? m_plain : m_html;
    ++m_ownPageLoads;
    m_pageLoaded = false;
    m_webView->SetPage(web::StripActiveContent(web::PrepareHtmlContent(text)), wxString());
}

// Needs the view, the label and the toggle button, which all exist once the button does. Going
// back to HTML loads the page anew and so adds one own load to the count.
void DialogVersionUpdate::OnButtonToggleHtml(wxCommandEvent&)
{
    m_showingHtml = !m_showingHtml;
    if (m_showingHtml) {
        LoadPage();
        m_toggleButton->SetLabel(wxGetTranslation("Show Plain Text"));
        m_plainLabel->Hide();
        m_webView->Show();
    } else {
        // Wrap puts line breaks into the label's text, so the text is set afresh from m_plain
        // before it is wrapped again.
        m_plainLabel->SetLabel(m_plain);
        m_plainLabel->Wrap(kPlainWrap);
        m_toggleButton->SetLabel(wxGetTranslation("Show HTML"));
        m_webView->Hide();
        m_plainLabel->Show();
    }
    Layout();
}

// After construction the count is 2, and the loads of about:blank and of the page bring it to 0.
// From then on even about:blank is vetoed, until LoadPage adds a count. A click on an https link
// is stopped in the view and opened in the browser; an address that is no web link is only logged.
void DialogVersionUpdate::OnWebViewNavigationRequest(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    wxLogDebug("DialogVersionUpdate::OnWebViewNavigationRequest - URL: %s", url);
    if (m_ownPageLoads > 0 && IsOwnPageAddress(url)) {
        --m_ownPageLoads;
        return;
    }
    event.Veto();
    if (web::IsWebLink(url))
        platform::OpenInBrowser(url);
    else
        wxLogDebug("DialogVersionUpdate::OnWebViewNavigationRequest - refused %s", url);
}

void DialogVersionUpdate::OnWebViewNewWindow(wxWebViewEvent& event)
{
    if (web::IsWebLink(event.GetURL()))
        platform::OpenInBrowser(event.GetURL());
}

// Does not end the dialog, so the user can still choose Dismiss or Remind Me Later afterwards.
void DialogVersionUpdate::OnView(wxCommandEvent&)
{
    if (!m_linkUrl.empty())
        platform::OpenInBrowser(m_linkUrl);
}

}  // namespace qvt::webui
