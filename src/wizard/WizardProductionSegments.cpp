/*
 * Keeps a scrolled table with one row per production in step with the count spin. A change of the
 * spin resizes the segment list and then adds or removes rows at the end, so the earlier rows keep
 * what was typed in them. Row i stands for segment i, and leaving the page copies the rows across
 * by that index after checking the titles.
 */
#include "wizard/WizardProductionSegments.h"

#include "foundation/Misc.h"
#include "platform/FontHeight.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "setdata/ProductionSegment.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinScrolledWindow.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/ProductionTitles.h"

#include <wx/intl.h>
#include <wx/sizer.h>

namespace {

constexpr int kCountId = 10;
// Title fields take ids upwards from here, 100 to 199 at the largest count, which keeps them clear
// of kCountId.
constexpr int kFirstTitleId = 100;
constexpr int kMostProductions = 100;

}  // namespace

WizardProductionSegments::WizardProductionSegments(wxWizard* parent) : myWizardPageSimple(parent, true)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(MakeTitle(_("Productions")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->SetMinSize(490, 22);
    countRow->Add(MakeLabel(_("Number of Productions in Show"), 310, 11, wxALIGN_RIGHT), 0, wxALL, 5);
    m_count = new mySpinCtrl(this, kCountId, "1", wxDefaultPosition, wxSize(60, 20), wxSP_ARROW_KEYS, 1,
                             kMostProductions, 1);
    countRow->Add(m_count, 0, wxALL, 5);
    sizer->Add(countRow, 0, wxALL, 5);

    m_rowsArea = new mySkinScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(490, 150),
                                          wxVSCROLL | wxSUNKEN_BORDER);
    m_rowsArea->SetMinSize(wxSize(490, 150));
    m_rowsArea->SetScrollRate(5, 5);
    m_grid = new wxFlexGridSizer(3, 0, 0);
    auto header = [this](const char* text, int width) {
        auto* label = new myStaticText(m_rowsArea, wxID_ANY, wxGetTranslation(text), wxDefaultPosition,
                                       wxSize(width, -1), wxALIGN_CENTRE_HORIZONTAL);
        label->SetFont(qvt::platform::WithPixelHeight(
            wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true), 11));
        m_grid->Add(label, 0, wxALL, 5);
    };
    header(wxTRANSLATE("Title of Production"), 190);
    header(wxTRANSLATE("Choose Audio File"), 150);
    // An empty header cell above the Browse buttons. Without it the first production would start
    // in the header's third column and every later cell would be shifted.
    m_grid->Add(new myStaticText(m_rowsArea, wxID_ANY, wxEmptyString));
    m_rowsArea->SetSizer(m_grid);
    // Matches the spin's starting value of 1, for which no spin event arrives. The grid must
    // already exist, as the row is added to it.
    AddProductionRow(0);
    sizer->Add(m_rowsArea, 1, wxEXPAND | wxALL, 5);

    SetInstructions({wxTRANSLATE("Step 2:"), wxTRANSLATE("Choose the number of Segments in your Show "),
                     wxTRANSLATE("Generally 1 song per Production "),
                     wxTRANSLATE("Then give the Production a Name and an Audio file.")});
    AddButtonBar(sizer);
    SetSizer(sizer);
    Layout();
    Bind(wxEVT_SPINCTRL, &WizardProductionSegments::OnSpinProductions, this, kCountId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizardProductionSegments::OnPageChanging, this);
}

// Appends one production as exactly three grid items: number with title, audio field, Browse
// button. OnSpinProductions relies on that number when it removes a row. The index must equal the
// current row count, because the row goes to the back of m_rows; index 0 is shown as 1 and titled
// "Song1".
void WizardProductionSegments::AddProductionRow(int index)
{
    const wxFont font =
        qvt::platform::WithPixelHeight(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD), 11);
    Row row{};
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* number = new myStaticText(m_rowsArea, wxID_ANY, wxString::Format("%d", index + 1));
    number->SetFont(font);
    row.number = number;
    titleRow->Add(number, 0, wxALL, 5);
    row.title = new QvtTextCtrl(m_rowsArea, kFirstTitleId + index, _("Song") + wxString::Format("%d", index + 1),
                                wxDefaultPosition, wxSize(180, -1));
    titleRow->Add(row.title, 0, wxALL, 5);
    m_grid->Add(titleRow, 1, wxEXPAND | wxALL, 5);
    row.audio = new QvtTextCtrl(m_rowsArea, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
    m_grid->Add(row.audio, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* browse = new myPropertiesButtonHalf(m_rowsArea, wxID_ANY, _("Browse"));
    // The index is captured by value and stays right for the life of the row, since rows are only
    // ever removed from the end.
    browse->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) { OnButtonBrowse(index); });
    row.browse = browse;
    m_grid->Add(browse, 0, wxALL, 5);
    m_rows.push_back(row);
    m_rowsArea->Layout();
}

void WizardProductionSegments::OnSpinProductions(wxSpinEvent&)
{
    ProductionInfo& production = GetSelections().GetProduction();
    const int wanted = m_count->GetValue();
    production.SetNumberOfSegments(wanted);
    // Going from 5 to 3 drops row 4 and then row 3, with whatever was typed in them.
    while (GetRowCount() > wanted) {
        const Row row = m_rows.back();
        m_rows.pop_back();
        // The row's cells are the last three items of the grid. The last index is worked out anew
        // each time because every removal shortens the grid.
        for (int item = 0; item < 3; ++item)
            m_grid->Remove(static_cast<int>(m_grid->GetItemCount()) - 1);
        // Removing a sizer item takes it out of the layout but leaves its windows alive, so they
        // are destroyed here. There are four windows for three items because number and title
        // share a nested sizer.
        for (wxWindow* window : {row.number, static_cast<wxWindow*>(row.title), static_cast<wxWindow*>(row.audio),
                                 row.browse})
            window->Destroy();
    }
    while (GetRowCount() < wanted)
        AddProductionRow(GetRowCount());
    // Recomputes the scrollable area for the new number of rows, so that rows beyond the visible
    // height can be scrolled to.
    m_rowsArea->FitInside();
    m_rowsArea->Layout();
}

void WizardProductionSegments::OnButtonBrowse(int index)
{
    if (index < 0 || index >= GetRowCount())
        return;
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose a music file to open"), qvt::misc::GetMusicDir(true), wxString(),
        _("MP3 (*.mp3)|*.mp3|WAV (*.wav)|*.wav|All Files (*.*)|*.*"));
    // An empty path means that no file was chosen, and the row keeps its text. Whether the file
    // exists is checked only when the page is left.
    if (!path.empty())
        m_rows[static_cast<size_t>(index)].audio->ChangeValue(path);
}

// Runs for Back as well as Next, since the direction is not looked at.
void WizardProductionSegments::OnPageChanging(wxWizardEvent& event)
{
    ProductionInfo& production = GetSelections().GetProduction();
    std::vector<wxString> titles;
    for (const Row& row : m_rows)
        titles.push_back(row.title->GetValue());
    const ProductionTitles::Check check = ProductionTitles::First(titles);
    // A negative row means that all titles passed. If row 2 of 5 is refused, stored is 2 and only
    // rows 0 and 1 are written.
    const int stored = check.row < 0 ? GetRowCount() : check.row;
    for (int i = 0; i < stored; ++i) {
        ProductionSegment* segment = production.GetSegment(i);
        if (!segment)
            continue;
        segment->SetTitle(titles[static_cast<size_t>(i)]);
        // The row's text as it stands: a name cleared (or one that names no file) after an earlier Next takes the
        // music it named then away again.
        const wxString music = m_rows[static_cast<size_t>(i)].audio->GetValue();
        segment->SetMusicPath(!music.empty() && wxFileExists(music) ? music : wxString());
    }
    // Comes after the storing loop, so the accepted rows are kept even though the veto holds the
    // wizard on this page.
    if (check.refusal != ProductionTitles::Refusal::None) {
        ShowMessage(ProductionTitles::Message(check.refusal));
        event.Veto();
    }
}
