/*
 * Shows the welcome page, where the user starts a new show, opens an existing one or goes to the
 * website. Starting a show sends a page-changing event, whose handler creates the selections, and
 * then turns to the next page. Opening one ends the wizard through the same event as the Close
 * button. The recent choice and m_recentPaths are filled side by side, so the position of an entry
 * finds its path. A timer repaints the buttons for as long as the page is visible.
 */
#include "wizard/WizardStart.h"

#include "drillfile/DrillDocument.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/AppVersion.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageFile.h"
#include "foundation/Misc.h"
#include "platform/Browser.h"
#include "tools/ToolHost.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"
#include "wizard/Wizard.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <memory>

namespace {

constexpr int kNewShowId = 0;
constexpr int kLoadId = 1;
constexpr int kLoadSelectedId = 2;
constexpr int kOnlineId = 5;
constexpr int kAutoOpenId = 7;
constexpr int kRepaintMs = 500;
const char* const kMakersSite = "https://www.quorvant.com/";

wxStaticBitmap* WizardImage(wxWindow* parent, const char* file)
{
    return new wxStaticBitmap(parent, wxID_ANY, qvt::ReadResourceBitmap(wxString("bitmaps/Wizard/") + file),
                              wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
}

// The welcome banner with its title and subtitle in the user's language, centred on the panel right of the dot
// arc, each made smaller where the language's words are wider than the panel.
wxBitmap WelcomeBanner()
{
    const wxBitmap plain = qvt::ReadResourceBitmap("bitmaps/Wizard/wizWelcome.gif");
    // An image that could not be read is returned as it is, since an invalid bitmap cannot be
    // converted.
    if (!plain.IsOk())
        return plain;
    wxImage image = plain.ConvertToImage();
    {
        // The context draws into the image and is sure to have written its result only once it is
        // destroyed. The inner block ends its life before the image is turned into a bitmap.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc)
            return plain;
        // With this centre and width a line of text stays between x = 112 and x = 452.
        constexpr double kCentreX = 282.0, kWidest = 340.0;
        const struct {
            wxString text;
            double centreY, pixels;
            int flags;
            wxColour colour;
        } lines[] = {{_("Welcome to Quorvant"), 30.0, 22.0, wxFONTFLAG_BOLD, wxColour(0xE8, 0xEB, 0xF0)},
                     {_("Set up a new show in five steps"), 54.0, 12.0, wxFONTFLAG_DEFAULT, wxColour(0x9A, 0xA3, 0xAF)}};
        for (const auto& line : lines) {
            double width = 0, height = 0;
            double pixels = line.pixels;
            // The first pass measures at the wanted size and the second at the reduced one. A
            // title 425 wide at 22 pixels is scaled by 340/425 to 17.6 and measured again, so
            // width and height belong to the font that is drawn.
            for (int attempt = 0; attempt < 2; ++attempt) {
                gc->SetFont(gc->CreateFont(pixels, "DejaVu Sans", line.flags, line.colour));
                gc->GetTextExtent(line.text, &width, &height);
                if (width <= kWidest)
                    break;
                pixels *= kWidest / width;
            }
            gc->DrawText(line.text, kCentreX - width / 2.0, line.centreY - height / 2.0);
        }
    }
    return wxBitmap(image);
}

}  // namespace

// The page owns the timer and receives its events. The recent list is filled before the handlers
// are bound, and the timer starts last, when all the buttons it repaints exist.
WizardStart::WizardStart(wxWizard* parent) : myWizardPageSimple(parent, false), m_timer(this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticBitmap(this, wxID_ANY, WelcomeBanner(), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
               0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto button = [this](int id) {
        return new myQuorvantButton(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW,
                                    "wxSkinButton");
    };
    // Puts a control in the left grid column, moved right by the given number of pixels: 0 for New
    // Show, 110 for the other three. Each call must be followed by something for the right column,
    // or the following rows change sides.
    auto leftCell = [&grid](wxWindow* control, int spacer, int border) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(spacer, 0, 1);
        row->Add(control, 0, border, 5);
        grid->Add(row, 0, wxEXPAND);
    };
    auto rightText = [this, &grid](const char* text) {
        grid->Add(MakeLabel(wxGetTranslation(text), 290, 11, 0), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    };
    m_newShow = button(kNewShowId);
    m_load = button(kLoadId);
    m_loadSelected = button(kLoadSelectedId);
    m_loadSelected->SetToolTip(_("Load the selected Production"));
    m_online = button(kOnlineId);

    leftCell(m_newShow, 0, wxALL);
    rightText(wxTRANSLATE("Start a New Show"));
    leftCell(m_load, 110, wxALL);
    rightText(wxTRANSLATE("Load a Production"));
    leftCell(m_loadSelected, 110, wxALL);
    auto* recentColumn = new wxBoxSizer(wxVERTICAL);
    recentColumn->Add(MakeLabel(_("Load a recent Production:"), 350, 11, 0), 0, wxALL, 2);
    m_recent = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(275, -1), 0, nullptr, 0,
                            wxDefaultValidator, "choice");
    recentColumn->Add(m_recent, 0, wxALL, 2);
    auto* autoRow = new wxBoxSizer(wxHORIZONTAL);
    m_autoOpen = new mySkinCheckBox(this, kAutoOpenId, wxEmptyString);
    autoRow->Add(m_autoOpen, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 2);
    myStaticText* autoText = MakeLabel(_("Auto-open latest production"), 290, 11, 0);
    autoText->SetWrapWidth(200);
    autoRow->Add(autoText, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 2);
    recentColumn->Add(autoRow, 0);
    grid->Add(recentColumn, 0, wxALL, 5);
    leftCell(m_online, 110, wxLEFT | wxRIGHT);
    rightText(wxTRANSLATE("Visit us Online"));
    sizer->Add(grid, 4, wxEXPAND | wxALL, 5);

    sizer->Add(WizardImage(this, "wizDivider.gif"), 0, wxALIGN_CENTRE_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(WizardImage(this, "logoSmall.gif"), 0, wxALIGN_BOTTOM | wxALL, 5);
    bottom->AddStretchSpacer(1);
    auto* closeColumn = new wxBoxSizer(wxVERTICAL);
    closeColumn->AddStretchSpacer(1);
    // Carries kCancelId, the id that prv_CloseWizard uses when it imitates a click on this button.
    m_cancelButton = new myPropertiesButtonHalf(this, kCancelId, _("Close"));
    closeColumn->Add(m_cancelButton, 0, wxALIGN_RIGHT | wxALL, 5);
    closeColumn->Add(MakeLabel(_("Version ") + qvt::app::GetVersionString(), -1, 8, wxALIGN_RIGHT), 0,
                     wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 5);
    bottom->Add(closeColumn, 0, wxEXPAND);
    sizer->Add(bottom, 1, wxEXPAND);

    // Label and path are appended together. Sorting the choice or adding to only one of the two
    // would make OnButtonLoadSelected open the wrong file.
    for (const Recent& recent : RecentEntries()) {
        m_recent->Append(recent.label);
        m_recentPaths.push_back(recent.path);
    }
    m_autoOpen->SetValue(GlobalSettings::GetInstance()->GetAutoOpenLatest());
    // The first entry is preselected, so the load button works without opening the list. With no
    // usable entry both controls are disabled.
    if (m_recent->GetCount() > 0) {
        m_recent->SetSelection(0);
    } else {
        m_recent->Disable();
        m_loadSelected->Disable();
    }
    SetMaxSize(wxSize(490, 360));
    SetSizer(sizer);
    Layout();

    Bind(wxEVT_BUTTON, &WizardStart::OnButtonNewShow, this, kNewShowId);
    Bind(wxEVT_BUTTON, &WizardStart::OnButtonLoadProduction, this, kLoadId);
    Bind(wxEVT_BUTTON, &WizardStart::OnButtonLoadSelected, this, kLoadSelectedId);
    Bind(wxEVT_BUTTON, &WizardStart::OnButtonVisitOnline, this, kOnlineId);
    Bind(wxEVT_CHECKBOX, &WizardStart::OnCheckAutoOpen, this, kAutoOpenId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizardStart::OnWizardPageChanging, this);
    Bind(wxEVT_TIMER, &WizardStart::OnTimer, this);
    m_timer.Start(kRepaintMs);
}

WizardStart::~WizardStart()
{
    // No tick may arrive while the page is being taken apart, because the handler touches the
    // buttons.
    m_timer.Stop();
}

// The configured address counts only if it begins with https in lower case followed by the usual
// separator. An empty setting or another scheme gives the built-in address.
wxString WizardStart::WebsiteAddress()
{
    const wxString setting = qvt::misc::ReadConfigString("WEBSITE_URL");
    return setting.StartsWith("https://") ? setting : wxString(kMakersSite);
}

// Skips empty slots and files that no longer exist, so the result can be shorter than
// kMaxRecentFiles and its positions are not the slot numbers of the settings. The label is the
// file name without its folder, followed by the time of opening when a valid one is recorded.
std::vector<WizardStart::Recent> WizardStart::RecentEntries()
{
    std::vector<Recent> entries;
    const AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    for (unsigned int i = 0; i < AdministrationSettings::kMaxRecentFiles; ++i) {
        const wxString path = admin->GetRecentFilePath(i);
        if (path.empty() || !wxFileExists(path))
            continue;
        wxString label = wxFileName(path).GetFullName();
        const wxDateTime opened = admin->GetRecentFileDate(i);
        if (opened.IsValid())
            label += " (" + opened.Format("%Y-%m-%d %H:%M:%S") + ")";
        entries.push_back({path, label});
    }
    return entries;
}

void WizardStart::OnButtonNewShow(wxCommandEvent&)
{
    // Asked first, so that a refusal leaves the page and the selections untouched.
    if (!GetWizard().GetHost().AskToSaveChanges())
        return;
    // Sent before the page is turned, so that OnWizardPageChanging has created the selections by
    // the time the next page reads them. A handler may also veto the event, and then the page
    // stays.
    wxWizardEvent changing(wxEVT_WIZARD_PAGE_CHANGING, GetWizard().GetId(), true, this);
    changing.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changing);
    if (changing.IsAllowed() && GetNext())
        GetWizard().ShowPage(GetNext(), true);
    GetWizard().Refresh();
}

void WizardStart::OnButtonLoadProduction(wxCommandEvent&)
{
    Refresh();
    // The wizard closes only when a production was opened. Otherwise the user is back on this page
    // with all choices still open.
    if (GetWizard().GetHost().OpenFromDialog())
        prv_CloseWizard();
}

void WizardStart::OnButtonLoadSelected(wxCommandEvent&)
{
    const int selected = m_recent->GetSelection();
    // Covers an empty choice as well as an index with no matching path.
    if (selected == wxNOT_FOUND || selected >= static_cast<int>(m_recentPaths.size()))
        return;
    ToolHost& host = GetWizard().GetHost();
    // The question comes before the document is replaced. A refusal leaves both the document and
    // the wizard as they are.
    if (!host.AskToSaveChanges())
        return;
    host.GetDocument().OpenFile(m_recentPaths[static_cast<size_t>(selected)]);
    prv_CloseWizard();
}

void WizardStart::OnButtonVisitOnline(wxCommandEvent&)
{
    qvt::platform::OpenInBrowser(WebsiteAddress());
}

void WizardStart::OnCheckAutoOpen(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetAutoOpenLatest(m_autoOpen->GetValue());
    Refresh();
    // Saved at once, so the setting is kept whichever way the wizard ends.
    settings->Save();
}

void WizardStart::OnWizardPageChanging(wxWizardEvent& event)
{
    GetWizard().CreateSelections();
    // Lets the event go on to any other handler, which would otherwise not see it.
    event.Skip();
}

void WizardStart::OnTimer(wxTimerEvent&)
{
    // The timer runs for the whole life of the page, so ticks that come while another step is
    // showing are ignored here.
    if (IsShown())
        prv_Repaint();
}

void WizardStart::prv_Repaint()
{
    // Only the buttons are repainted, and without erasing their background, which avoids flicker
    // twice a second.
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_newShow, m_load, m_loadSelected, m_online,
                                                             m_cancelButton})
        window->Refresh(false);
}

// Sends the event that a click on Close would send, so whatever handles kCancelId does the closing
// and there is one way out. Callers finish their loading first.
void WizardStart::prv_CloseWizard()
{
    wxCommandEvent cancel(wxEVT_BUTTON, kCancelId);
    cancel.SetEventObject(m_cancelButton);
    GetEventHandler()->ProcessEvent(cancel);
}
