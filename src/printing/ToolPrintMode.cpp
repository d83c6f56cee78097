/*
 * Lets the user set how drill pages look on paper and send a range of them to print, preview or
 * PDF. The tool holds the page range and makes the edits, while the panel builds the controls and
 * turns their events into calls on the tool, most of them followed by a refresh through the host.
 * Edits to a page's view, the field colours or the outline go through an EditCommit in a fixed
 * order: stage, write the live object, then push or amend. UpdateToolDisplay brings the controls
 * back in line with the model and stores the page range that the print handlers use later, so it
 * has to run after a range change.
 */
#include "printing/ToolPrintMode.h"

#include "edits/EditCommit.h"
#include "edits/PageEdits.h"
#include "edits/PrintPageEdits.h"
#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "printing/PrintCommands.h"
#include "printing/PrintMenu.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"
#include "views/DrillPanel.h"

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

namespace qvt::printing {

namespace {

// One entry per colour picker, in the order of the labels in the panel's Modify section. Each code
// is also its picker's window id, which is how OnColour knows the colour to change. ResetColours
// stages exactly these codes, so a colour added to the panel has to be added here too.
constexpr int kColourCodes[4] = {411, 412, 413, 425};

// The current set's current subset, with its place.
Subset* CurrentSubset(int& set, int& subset)
{
    // Both out parameters are filled here, so callers can stage the edit under the same set and
    // subset they are about to write. The result may be null, and each caller tests it first.
    set = Sets().GetCurrentSet(&subset);
    return Sets().GetSubset(set, subset);
}

}  // namespace

// Null while the tool has no host, so callers must check before using the page.
DrillPanel* DrillPageOf(const Tool& tool)
{
    return tool.GetHost() ? tool.GetHost()->GetDrillPage() : nullptr;
}

// ---- The tool ------------------------------------------------------------------------------------------------------

ToolPrintMode::ToolPrintMode(bool keepRange) : Tool(false)
{
    // Unless the caller keeps the existing range, it starts as the whole drill. The lower bound of
    // 1 matters for an empty drill: with 0 sets the end is still set 1, the same as the start,
    // rather than set 0.
    TimeRange& range = m_range.Get();
    range.SetSnapToSets(true);
    if (!keepRange) {
        range.SetStart(SetSubsetCount(1, 0, 0));
        range.SetEnd(SetSubsetCount(std::max(1, Sets().GetNumberOfSets()), 0, 0));
    }
    range.SetLocked(false);
    Sets().UpdateTimeline();
    RefreshTimelineRange();
}

ToolPrintMode::~ToolPrintMode() = default;

ToolPanel* ToolPrintMode::CreatePanel(wxWindow* parent)
{
    // The panel's constructor already fills its controls through its reference to the tool, before
    // SetPanel and SetTool link the two.
    auto* panel = new ToolPMPanel(parent, *this);
    SetPanel(panel);
    panel->SetTool(this);
    UpdateToolDisplay();
    return panel;
}

void ToolPrintMode::FitToPage(DrillPanel* page)
{
    int set = 1;
    int subset = 0;
    Subset* live = CurrentSubset(set, subset);
    if (!live)
        return;
    edits::EditCommit commit(_("Fit to Page").utf8_string());
    edits::StageSubsetPage(commit, set, subset);
    live->SetPrintUserScale(DrillPanel::FitScale(), DrillPanel::FitScale());
    // Centring comes before the push, so a change it makes to the page falls within the same
    // commit as the new scale. Without a page just the scale is set.
    if (page)
        page->CenterField();
    commit.Push();
}

// With no current subset this returns a default-constructed PageView, so callers get a usable
// value rather than an error.
PageView ToolPrintMode::GetCurrentView()
{
    int set = 1;
    int subset = 0;
    PageView view;
    if (const Subset* live = CurrentSubset(set, subset)) {
        view.origin = live->GetPrintOrigin();
        view.scale = live->GetPrintUserScale();
    }
    return view;
}

void ToolPrintMode::PasteView(const PageView& view)
{
    int set = 1;
    int subset = 0;
    Subset* live = CurrentSubset(set, subset);
    if (!live)
        return;
    edits::EditCommit commit(_("Paste View").utf8_string());
    edits::StageSubsetPage(commit, set, subset);
    live->SetPrintOrigin(view.origin);
    live->SetPrintUserScale(view.scale.first, view.scale.second);
    commit.Push();
}

void ToolPrintMode::SetAllPageViews()
{
    // Read once: writing into the source page itself changes nothing. The current subsets stay as they are.
    const PageView view = GetCurrentView();
    edits::EditCommit commit(_("Set All Page Views").utf8_string());
    // Sets count from 1 and subsets from 0, hence the different loop bounds. A drill of 3 sets
    // visits sets 1 to 3, and a set with 2 subsets visits 0 and 1.
    for (int set = 1; set <= Sets().GetNumberOfSets(); ++set) {
        DrillSet* drillSet = Sets().GetDrillSetAt(set);
        for (int subset = 0; subset < drillSet->GetNumberOfSubsets(); ++subset) {
            Subset* target = drillSet->GetSubset(subset);
            // Pages that already have exactly this origin and scale, the source page among them,
            // are not staged, so the commit holds just the pages that change.
            if (target->GetPrintOrigin() == view.origin && target->GetPrintUserScale() == view.scale)
                continue;
            edits::StageSubsetPage(commit, set, subset);
            target->SetPrintOrigin(view.origin);
            target->SetPrintUserScale(view.scale.first, view.scale.second);
        }
    }
    commit.Push();
}

void ToolPrintMode::SetFieldColour(int code, const wxColour& colour)
{
    // Choosing the colour already in use makes no commit.
    if (Gui::GetInstance()->GetColour(code) == colour)
        return;
    edits::EditCommit commit(_("Print Colour").utf8_string());
    edits::StageFieldColour(commit, code);
    Gui::GetInstance()->SetColour(code, colour);
    commit.Push();
}

void ToolPrintMode::ResetColours()
{
    edits::EditCommit commit(_("Reset Colors").utf8_string());
    for (int code : kColourCodes)
        edits::StageFieldColour(commit, code);
    Gui::GetInstance()->ResetPrintColours();
    commit.Push();
}

void ToolPrintMode::SetOutlineThickness(int thickness)
{
    Gui* gui = Gui::GetInstance();
    if (gui->GetLineWidth() == thickness)
        return;
    // The commit is a member so that successive slider steps share it. Going from 3 to 4 to 5
    // creates it at the first step, and the second step stages and amends the same object instead
    // of pushing another edit.
    if (!m_outlineCommit)
        m_outlineCommit = std::make_unique<edits::EditCommit>(_("Outline Thickness").utf8_string());
    edits::StageOutlineThickness(*m_outlineCommit);
    gui->SetLineWidth(thickness);
    m_outlineCommit->Amend();
}

// ---- The panel ---------------------------------------------------------------------------------------------------

ToolPMPanel::ToolPMPanel(wxWindow* parent, ToolPrintMode& tool) : ToolPanel(parent, false, true), m_tool(tool)
{
    const int border = wxALL | wxALIGN_CENTER_HORIZONTAL;
    // The id is passed on to the handler with the event; OnButtonTool depends on that to tell its
    // three buttons apart.
    auto button = [this](wxSizer& sizer, int id, const wxString& label, void (ToolPMPanel::*handler)(wxCommandEvent&)) {
        auto* control = new myPropertiesButton(this, id, label);
        control->Bind(wxEVT_BUTTON, handler, this);
        sizer.Add(control, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
        return control;
    };
    auto label = [this](wxSizer& sizer, const wxString& text) {
        auto* control = new myStaticText(this, wxID_ANY, text);
        sizer.Add(control, 0, wxALL, 5);
        return control;
    };

    CreateSection0(_("Tools"));
    wxBoxSizer& tools = *GetSectionSizer(0);
    button(tools, kFitToPage, _("Fit to Page"), &ToolPMPanel::OnButtonFitToPage);
    button(tools, kSetAllPageViews, _("Set All Page Views"), &ToolPMPanel::OnButtonSetAllPageViews);
    m_lockPageView = new mySkinCheckBox(this, wxID_ANY, _("Lock Page View"));
    m_lockPageView->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPMPanel::OnCheckLockPageView), nullptr, this);
    tools.Add(m_lockPageView, 0, border, 5);
    button(tools, wxID_ANY, _("Copy View"), &ToolPMPanel::OnButtonCopyView);
    m_pasteView = button(tools, wxID_ANY, _("Paste View"), &ToolPMPanel::OnButtonPasteView);
    // Nothing has been copied yet; OnButtonCopyView enables the button.
    m_pasteView->Enable(false);
    button(tools, TOOL_PRINT_TEXT_BOXES, _("Text Box Tool"), &ToolPMPanel::OnButtonTool);
    button(tools, TOOL_PRINT_ARROWS, _("Arrow Tool"), &ToolPMPanel::OnButtonTool);
    button(tools, TOOL_PRINT_DOT_SHEETS, _("Dot Sheet Tool"), &ToolPMPanel::OnButtonTool);

    CreateSection1(_("Print"));
    wxBoxSizer& print = *GetSectionSizer(1);
    label(print, _("Print Pages:"));
    auto* instruction = new myStaticText(this, wxID_ANY, RangeInstruction(), wxDefaultPosition, wxDefaultSize,
                                         wxALIGN_CENTRE_HORIZONTAL);
    instruction->SetFont(instruction->GetFont().Bold());
    print.Add(instruction, 0, border, 5);
    label(print, _("Begin Set:"));
    // Placeholder text, replaced by UpdateToolDisplay at the end of this constructor.
    m_beginSet = label(print, _("Set - Subset"));
    label(print, _("End Set:"));
    m_endSet = label(print, _("Set - Subset"));
    label(print, _("Page Range:"));
    m_pageRange = new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxTE_READONLY);
    print.Add(m_pageRange, 0, border, 5);
    // The three handlers need the same signature, because the braced list requires all its pairs
    // to be of one type.
    for (auto [text, handler] : {std::pair{_("Print"), &ToolPMPanel::OnButtonPrint},
                                 std::pair{_("Save PDF"), &ToolPMPanel::OnButtonPrintPdf},
                                 std::pair{_("Preview"), &ToolPMPanel::OnButtonPreview}}) {
        auto* half = new myPropertiesButtonHalf(this, wxID_ANY, text);
        half->Bind(wxEVT_BUTTON, handler, this);
        print.Add(half, 0, border, 5);
    }

    CreateSection2(_("Modify"));
    wxBoxSizer& modify = *GetSectionSizer(2);
    const wxString colourLabels[4] = {_("Yardline Color:"), _("Major Grid Color:"), _("Minor Grid Color:"),
                                      _("Field Numbers Color:")};
    for (int i = 0; i < 4; ++i) {
        label(modify, colourLabels[i]);
        // Black is just a starting value; UpdateToolDisplay sets the real colour.
        m_colours[i] = new wxColourPickerCtrl(this, kColourCodes[i], *wxBLACK);
        m_colours[i]->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolPMPanel::OnColour, this);
        modify.Add(m_colours[i], 0, border, 5);
    }
    button(modify, wxID_ANY, _("Reset Colors"), &ToolPMPanel::OnButtonResetColors);
    label(modify, _("Make Performers Black:"));
    m_colorAll = new mySkinCheckBox(this, wxID_ANY, _("Color All"));
    m_colorAll->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPMPanel::OnCheckColorAll), nullptr, this);
    modify.Add(m_colorAll, 0, border, 5);
    label(modify, _("Outline Thickness:"));
    m_outline = new mySkinSliderHorz(this, wxID_ANY, 11, 15, wxDefaultPosition, wxSize(132, -1));
    m_outline->Bind(wxEVT_SLIDER, &ToolPMPanel::OnSliderOutlineThickness, this);
    modify.Add(m_outline, 0, border, 5);

    LayoutSections();
    // Must follow the creation of all the controls, since it writes to them without null checks.
    UpdateToolDisplay();
    if (DrillPanel* page = prv_DrillPage())
        page->ShowNotesCtrl(true);
}

ToolPMPanel::~ToolPMPanel()
{
    // Disconnect has to name the same event, handler and sink as the Connect calls in the
    // constructor, or it finds nothing to remove. The check boxes still exist here, as wxWindow
    // destroys its children later, in its own destructor.
    m_lockPageView->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPMPanel::OnCheckLockPageView), nullptr, this);
    m_colorAll->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPMPanel::OnCheckColorAll), nullptr, this);
}

void ToolPMPanel::prv_RefreshViews()
{
    if (ToolHost* host = m_tool.GetHost())
        host->RefreshDisplay();
}

DrillPanel* ToolPMPanel::prv_DrillPage() const
{
    return DrillPageOf(m_tool);
}

void ToolPMPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    // Print, preview and PDF read this stored copy rather than asking the tool again.
    m_pages = m_tool.GetPages();
    m_beginSet->SetLabel(m_pages.beginLabel);
    m_endSet->SetLabel(m_pages.endLabel);
    // ChangeValue, unlike SetValue, sends no text event.
    m_pageRange->ChangeValue(m_pages.RangeText());
    if (const DrillPanel* page = prv_DrillPage())
        m_lockPageView->SetValue(page->IsLocked());
    for (int i = 0; i < 4; ++i)
        m_colours[i]->SetColour(Gui::GetInstance()->GetColour(kColourCodes[i]));
    m_colorAll->SetValue(GlobalSettings::GetInstance()->GetPrintColourAllPerformers());
    // The slider position is the line width less one, and OnSliderOutlineThickness adds it back.
    // Width 1 shows as 0 and width 16 as 15; anything wider also shows as 15, without the width
    // itself being changed.
    m_outline->SetValue(std::clamp(Gui::GetInstance()->GetLineWidth() - 1, 0, 15));
    Refresh(false);
}

void ToolPMPanel::OnButtonFitToPage(wxCommandEvent&)
{
    m_tool.FitToPage(prv_DrillPage());
    prv_RefreshViews();
}

void ToolPMPanel::OnButtonSetAllPageViews(wxCommandEvent&)
{
    // No refresh is needed for the page on show: it is the source of the view, so its own origin
    // and scale stay the same.
    m_tool.SetAllPageViews();
}

void ToolPMPanel::OnCheckLockPageView(wxCommandEvent&)
{
    DrillPanel* page = prv_DrillPage();
    if (!page)
        return;
    // The page's own lock decides: its icon may have changed it since the box was last set.
    page->SetLocked(!page->IsLocked());
    // Corrects the box if it had fallen out of step. If the page was locked by its icon while the
    // box was still clear, the click ticks the box but unlocks the page, and this clears the box
    // again.
    m_lockPageView->SetValue(page->IsLocked());
    page->Refresh(true);
}

void ToolPMPanel::OnButtonCopyView(wxCommandEvent&)
{
    m_copiedView = ToolPrintMode::GetCurrentView();
    m_hasCopiedView = true;
    m_pasteView->Enable(true);
    UpdateToolDisplay();
}

void ToolPMPanel::OnButtonPasteView(wxCommandEvent&)
{
    if (!m_hasCopiedView)
        return;
    m_tool.PasteView(m_copiedView);
    prv_RefreshViews();
}

void ToolPMPanel::OnButtonTool(wxCommandEvent& event)
{
    // The panel's constructor shows the notes control. It is hidden before moving to the dot-sheet
    // tool, whose live preview takes the place of the drill chart.
    if (event.GetId() == TOOL_PRINT_DOT_SHEETS)
        if (DrillPanel* page = prv_DrillPage())
            page->ShowNotesCtrl(false);
    // The cast relies on the constructor giving each of these buttons a ToolId as its window id.
    ToolSingleton::GetInstance()->PostSetTool(static_cast<ToolId>(event.GetId()));
}

void ToolPMPanel::OnButtonPrint(wxCommandEvent&)
{
    if (ToolHost* host = m_tool.GetHost())
        PrintDrillPages(*host, m_pages.first, m_pages.last);
}

void ToolPMPanel::OnButtonPreview(wxCommandEvent&)
{
    if (ToolHost* host = m_tool.GetHost())
        PreviewDrillPages(*host, m_pages.first, m_pages.last);
}

void ToolPMPanel::OnButtonPrintPdf(wxCommandEvent&)
{
    wxLogStatus("ToolPMPanel::OnButtonPrintPdf");
    const int answer = platform::GetPrompt().MessageBox(m_pages.PdfQuestion(), FullTitle(),
                                                        wxOK | wxCANCEL | wxICON_INFORMATION);
    if (answer != wxOK) {
        wxLogStatus("ToolPMPanel::OnButtonPrintPdf User canceled printing PDF");
        return;
    }
    if (ToolHost* host = m_tool.GetHost())
        PrintDrillPagesToPdf(*host, m_pages.first - 1, m_pages.last);
}

void ToolPMPanel::OnColour(wxColourPickerEvent& event)
{
    m_tool.SetFieldColour(event.GetId(), event.GetColour());
    prv_RefreshViews();
}

void ToolPMPanel::OnButtonResetColors(wxCommandEvent&)
{
    m_tool.ResetColours();
    // The pickers still show the old colours after a reset, so they are reloaded. OnColour can
    // skip this because its picker already shows the new choice.
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolPMPanel::OnCheckColorAll(wxCommandEvent& event)
{
    // Goes straight to the global settings without an EditCommit, unlike the colours and the
    // outline.
    GlobalSettings::GetInstance()->SetPrintColourAllPerformers(event.IsChecked());
    prv_RefreshViews();
}

void ToolPMPanel::OnSliderOutlineThickness(wxCommandEvent&)
{
    m_tool.SetOutlineThickness(m_outline->GetValue() + 1);
    prv_RefreshViews();
}

}  // namespace qvt::printing
