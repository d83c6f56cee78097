/*
 * Runs the dot-sheet panel and the live sheet shown in place of the drill page. Each control's
 * event leads to a setter that stores the value in the panel or the global settings and then
 * paginates or redraws as needed. The panel owns one PrintoutDotSheet, used for the page count,
 * the live sheet, printing and the PDF. It reads its options from the settings, so these must be
 * written before Paginate runs. While the panel lives, an event handler pushed onto the drill page
 * paints the current sheet.
 */
#include "printing/ToolPrintDotSheet.h"

#include "foundation/GlobalSettings.h"
#include "foundation/GridNames.h"
#include "platform/QvtTextCtrl.h"
#include "printing/DotSheetOutput.h"
#include "printing/PrintMenu.h"
#include "printing/PrintSettings.h"
#include "printing/ToolPrintMode.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/ToolHost.h"
#include "tools/myStaticText.h"
#include "views/DrillPanel.h"

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace qvt::printing {

namespace {

GlobalSettings& Settings()
{
    return *GlobalSettings::GetInstance();
}

// Ties a check box to its setting by member pointers, so reading and writing an option need no
// switch. The texts are stored untranslated: wxTRANSLATE only marks them for the catalogue, and
// wxGetTranslation looks them up when the panel is built.
struct OptionRow {
    const char* question;
    const char* box;
    void (GlobalSettings::*set)(bool);
    bool (GlobalSettings::*get)() const;
};

// The check boxes of the View section, in the order of ToolPDSPanel::Option.
const OptionRow kOptionRows[ToolPDSPanel::kOptionCount] = {
    {wxTRANSLATE("Make all text black:"), wxTRANSLATE("All Black"),
     &GlobalSettings::SetDotSheetAllBlack, &GlobalSettings::GetDotSheetAllBlack},
    {wxTRANSLATE("Show Real Names:"), wxTRANSLATE("Real Names"),
     &GlobalSettings::SetDotSheetRealNames, &GlobalSettings::GetDotSheetRealNames},
    {wxTRANSLATE("Merge subset halts:"), wxTRANSLATE("Merge"),
     &GlobalSettings::SetSkipHalts, &GlobalSettings::GetSkipHalts},
    {wxTRANSLATE("Show Step Size:"), wxTRANSLATE("Step Size"),
     &GlobalSettings::SetDotSheetStepSize, &GlobalSettings::GetDotSheetStepSize},
    {wxTRANSLATE("Use Colloquial Step Size:"), wxTRANSLATE("Colloquial Step Size"),
     &GlobalSettings::SetDotSheetColloquialStepSize, &GlobalSettings::GetDotSheetColloquialStepSize},
    {wxTRANSLATE("Use Expressive Step Size:"), wxTRANSLATE("Expressive"),
     &GlobalSettings::SetDotSheetExpressiveStepSize, &GlobalSettings::GetDotSheetExpressiveStepSize},
    {wxTRANSLATE("Show Rehearsal Mark (RM):"), wxTRANSLATE("Rehearsal Mark"),
     &GlobalSettings::SetDotSheetRehearsalMark, &GlobalSettings::GetDotSheetRehearsalMark},
    {wxTRANSLATE("Show Measures:"), wxTRANSLATE("Measures"),
     &GlobalSettings::SetDotSheetMeasures, &GlobalSettings::GetDotSheetMeasures},
    {wxTRANSLATE("Show Counts Out:"), wxTRANSLATE("Cts Out"),
     &GlobalSettings::SetDotSheetCountsOut, &GlobalSettings::GetDotSheetCountsOut},
};

// The grid names in the panel's order: each full name followed by its short form.
int GridNameAt(int row)
{
    // Even rows give the full names, odd rows the short form of the name just above. Rows 4 and 5
    // give index 2 and GRID_SHORT_SIDELINE_FRONT + 2.
    return row % 2 == 0 ? row / 2 : GRID_SHORT_SIDELINE_FRONT + row / 2;
}

}  // namespace

// ---- The tool ------------------------------------------------------------------------------------------------------

ToolPrintDotSheet::ToolPrintDotSheet() : Tool(false)
{
    // Done before the panel exists, whose constructor reads the number of sets and paginates.
    DrillSetListSingleton::GetInstance()->UpdateTimeline();
}

ToolPrintDotSheet::~ToolPrintDotSheet() = default;

ToolPanel* ToolPrintDotSheet::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolPDSPanel(parent, *this);
    SetPanel(panel);
    panel->SetTool(this);
    UpdateToolDisplay();
    return panel;
}

// ---- The preview on the drill page --------------------------------------------------------------------------------

DotSheetEventHandler::DotSheetEventHandler(wxWindow* window, PrintoutDotSheet* printout)
    : m_window(window), m_printout(printout)
{
    // A pushed handler gets events before the window's own. OnPaint and OnRightDown do not skip
    // theirs, so the page neither paints itself nor acts on a right press while the sheet is
    // shown.
    Bind(wxEVT_PAINT, &DotSheetEventHandler::OnPaint, this);
    Bind(wxEVT_RIGHT_DOWN, &DotSheetEventHandler::OnRightDown, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
        Bind(type, &DotSheetEventHandler::IgnoreEvent, this);
    Bind(wxEVT_KEY_DOWN, &DotSheetEventHandler::IgnoreEvent, this);
}

// The width of the sheet when its height fills the window. The shorter paper side is taken as the
// width, so the sheet is portrait however the paper is set up: 210 x 297 or 297 x 210 in a window
// 594 high both give 210 * 594 / 297 = 420.
int DotSheetEventHandler::PageWidth(const wxSize& window)
{
    const PageSetupMm setup = CurrentPageSetup();
    const double width = std::min(setup.paperWidth, setup.paperHeight);
    double height = std::max(setup.paperWidth, setup.paperHeight);
    // Prevents a division by zero. Paper without a size then gives width 0, for which DrawDotSheet
    // falls back to the context's own size.
    if (height <= 0.0)
        height = 1.0;
    return static_cast<int>(width * window.y / height);
}

void DotSheetEventHandler::OnPaint(wxPaintEvent&)
{
    // Draws off screen and copies the result to the window when dc goes out of scope, which avoids
    // flicker.
    wxBufferedPaintDC dc(m_window);
    const wxSize size = m_window->GetClientSize();
    const int pageWidth = PageWidth(size);
    dc.DestroyClippingRegion();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The desk background below gets the same page width, so sheet and desk agree on where the
    // paper ends.
    m_printout->DrawDotSheet(dc, m_page, wxSize(pageWidth, size.y));
    if (auto* page = dynamic_cast<DrillPanel*>(m_window))
        page->DrawDeskBackground(dc, 0, pageWidth);
}

void DotSheetEventHandler::OnRightDown(wxMouseEvent&)
{
    m_window->Refresh(true);
    // Paints at once instead of waiting for the next paint event from the queue.
    m_window->Update();
}

// ---- The panel: building -------------------------------------------------------------------------------------------

ToolPDSPanel::ToolPDSPanel(wxWindow* parent, ToolPrintDotSheet& tool)
    : ToolPanel(parent, false, true),
      m_tool(tool),
      m_printout(std::make_unique<PrintoutDotSheet>(PrintoutDotSheet::kDefaultFontSize, _("Dot Sheet")))
{
    // At least one set, so the range from set 1 never ends before it begins, even when the drill
    // has no sets.
    const int sets = std::max(1, DrillSetListSingleton::GetInstance()->GetNumberOfSets());
    m_begin = SetSubsetCount(1, 0, 0);
    m_end = SetSubsetCount(sets, 0, 0);
    // Paginated before the controls are built, because the page spin and slider take their limits
    // from m_lastPage.
    m_lastPage = m_printout->Paginate();
    m_currentPage = m_firstPage;

    prv_BuildView();
    prv_BuildPrint();
    prv_BuildGridNames();
    LayoutSections();

    Bind(wxEVT_SPINCTRL, &ToolPDSPanel::OnSpinPage, this, kPageSpin);
    Bind(wxEVT_SPINCTRL, &ToolPDSPanel::OnSpinFontSize, this, kFontSpin);
    // The range covers 24 ids. OnTextGridName turns an id back into an index and checks it against
    // GridNames::kCount.
    Bind(wxEVT_TEXT, &ToolPDSPanel::OnTextGridName, this, kFirstGridName, kFirstGridName + 23);

    if (DrillPanel* page = DrillPageOf(m_tool)) {
        m_previewWindow = page;
        // The handler keeps a plain pointer to the printout. The destructor takes it off the page
        // before m_printout, a member, is destroyed.
        m_preview = new DotSheetEventHandler(page, m_printout.get());
        page->PushEventHandler(m_preview);
        // The page's notes field is a window of its own on the page: it lay across the sheet. The page shows it
        // again when it next draws itself.
        page->ShowNotesCtrl(false);
        page->Refresh(true);
        page->Update();
    }
}

ToolPDSPanel::~ToolPDSPanel()
{
    // Disconnect finds a connection by the same event, function and sink that Connect was given,
    // so these calls must stay in step with the ones in the build methods.
    for (mySkinCheckBox* box : m_options)
        box->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPDSPanel::OnCheckOption), nullptr, this);
    m_tallypad->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPDSPanel::OnCheckTallypadNext), nullptr, this);
    m_shortForms->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPDSPanel::OnCheckShortForms), nullptr, this);
    if (m_preview && m_previewWindow) {
        // Takes the handler out of the page's chain wherever it stands and does not delete it,
        // hence the delete below. The page then paints itself again.
        m_previewWindow->RemoveEventHandler(m_preview);
        delete m_preview;
        m_previewWindow->Refresh(true);
        m_previewWindow->Update();
    }
}

void ToolPDSPanel::prv_BuildView()
{
    using tools::PanelRows;
    CreateSection0(_("View"));
    PanelRows view(*this, 0);
    m_pageSpin = new mySpinCtrl(this, kPageSpin, wxEmptyString, wxDefaultPosition, PanelRows::kSpinSize, 0,
                                m_firstPage, m_lastPage, m_currentPage);
    m_pageTotal = new myStaticText(this, wxID_ANY, wxString::Format("/ %d", m_lastPage));
    view.Field(_("Page:"), m_pageSpin, m_pageTotal);
    // The slider counts from 0, so it holds the distance from the first page: with a first page of
    // 1, page 3 stands at position 2. OnSliderPage adds the first page back.
    m_pageSlider = view.Slider(wxEmptyString, wxID_ANY, m_currentPage - m_firstPage, m_lastPage - m_firstPage);
    m_pageSlider->Bind(wxEVT_SLIDER, &ToolPDSPanel::OnSliderPage, this);

    m_fontSpin = view.Spin(_("Font Size:"), kFontSpin, PrintoutDotSheet::kMinFontSize, PrintoutDotSheet::kMaxFontSize,
                           m_fontSize);
    // Also counted from 0: size 12 stands at position 7, and the largest size, 25, at 20.
    m_fontSlider = view.Slider(wxEmptyString, wxID_ANY, m_fontSize - PrintoutDotSheet::kMinFontSize,
                               PrintoutDotSheet::kMaxFontSize - PrintoutDotSheet::kMinFontSize);
    m_fontSlider->Bind(wxEVT_SLIDER, &ToolPDSPanel::OnSliderFontSize, this);

    // The position in this list is the value stored as the dot-sheet format, so the order must not
    // change without the settings.
    m_format = view.Choice(_("Dot Sheet Format:"), wxID_ANY,
                           {_("Single Performer"), _("Multiple Performers"), _("Multiple - Halves"),
                            _("Multiple - Quarters")});
    m_format->Bind(wxEVT_CHOICE, &ToolPDSPanel::OnChoiceFormat, this);

    for (int i = 0; i < kOptionCount; ++i) {
        view.Caption(wxGetTranslation(kOptionRows[i].question));
        m_options[i] = view.Check(wxID_ANY, wxGetTranslation(kOptionRows[i].box));
        m_options[i]->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPDSPanel::OnCheckOption), nullptr, this);
    }
    view.Gap();
}

void ToolPDSPanel::prv_BuildPrint()
{
    CreateSection1(_("Print"));
    tools::PanelRows print(*this, 1);
    print.Caption(_("Print Pages:"));
    myStaticText* instruction = print.CentredCaption(RangeInstruction());
    instruction->SetFont(instruction->GetFont().Bold());
    print.Caption(_("Begin Set:"));
    // A placeholder until UpdateToolDisplay writes the range in. Print and SavePdf pass the text
    // of both labels to the confirmation.
    m_beginLabel = print.CentredCaption(_("Set - Subset"));
    print.Caption(_("End Set:"));
    m_endLabel = print.CentredCaption(_("Set - Subset"));
    // Here too the position is the stored value: 0 for all performers, 1 for the selected ones.
    m_performers = print.Choice(_("Performers to Print:"), wxID_ANY, {_("All Performers"), _("Selected Performers")});
    m_performers->Bind(wxEVT_CHOICE, &ToolPDSPanel::OnChoicePerformers, this);
    for (auto [text, handler] : {std::pair{_("Print"), &ToolPDSPanel::OnButtonPrint},
                                 std::pair{_("Save PDF"), &ToolPDSPanel::OnButtonSavePdf},
                                 std::pair{_("Preview"), &ToolPDSPanel::OnButtonPreview}})
        print.Centred(new myPropertiesButtonHalf(this, wxID_ANY, text))->Bind(wxEVT_BUTTON, handler, this);
    print.Gap();
}

void ToolPDSPanel::prv_BuildGridNames()
{
    CreateSection2(_("Grid Names"));
    tools::PanelRows names(*this, 2);
    names.Caption(_("Format for Tallypad Next:"));
    m_tallypad = names.Check(wxID_ANY, _("Tallypad Next"));
    m_tallypad->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPDSPanel::OnCheckTallypadNext), nullptr, this);
    names.Caption(_("Use Short Forms of\nGrid Names on\nDot Sheets:"));
    m_shortForms = names.Check(wxID_ANY, _("Use Short Forms"));
    m_shortForms->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPDSPanel::OnCheckShortForms), nullptr, this);
    names.Button(wxID_ANY, _("Reset Grid Names"))->Bind(wxEVT_BUTTON, &ToolPDSPanel::OnButtonResetGridNames, this);
    for (int row = 0; row < GridNames::kCount; ++row) {
        // The row only decides the place on the panel. The index decides the control's id and its
        // slot in m_gridNames, so ids do not follow the order on screen.
        const int index = GridNameAt(row);
        const wxString label = GridNames::GetPanelLabel(index);
        // Each full name a little apart from the short form before it.
        if (row % 2 == 0)
            names.Gap(tools::PanelRows::kGap * 2);
        auto* field = names.Field(label + ":", new QvtTextCtrl(this, kFirstGridName + index, wxEmptyString,
                                                               wxDefaultPosition,
                                                               wxSize(tools::PanelRows::kFieldWidth, -1)));
        field->SetToolTip(_("Enter the name to use for the ") + label);
        m_gridNames[index] = field;
    }
    names.Gap();
}

// ---- The panel: refresh ------------------------------------------------------------------------------------------

bool ToolPDSPanel::GetOption(Option option)
{
    return (Settings().*kOptionRows[option].get)();
}

// Fills the controls from the settings and the tool's range, and paginates again. It does not
// redraw the drill page, so callers that need this also call prv_RefreshViews.
void ToolPDSPanel::UpdateToolDisplay()
{
    // Holds back repainting of the panel until the method returns, so the many changes show at
    // once.
    wxWindowUpdateLocker freeze(this);
    for (int i = 0; i < kOptionCount; ++i)
        m_options[i]->SetValue(GetOption(static_cast<Option>(i)));
    // A stored value outside the list is pulled to its nearest entry: 7 selects entry 3.
    m_format->SetSelection(std::clamp(Settings().GetDotSheetFormat(), 0, 3));
    // Both options only refine the step size, so they are greyed out without it; their stored
    // values stay as they are.
    const bool steps = Settings().GetDotSheetStepSize();
    m_options[kColloquial]->Enable(steps);
    m_options[kExpressive]->Enable(steps);

    const TimeRange& range = m_tool.GetRange();
    m_begin = range.GetStart();
    m_end = range.GetEnd();
    // Range and font size must reach the printout before Paginate, whose result prv_ShowPageCount
    // then shows.
    m_printout->SetRange(m_begin, m_end);
    m_printout->SetFontSize(m_fontSize);
    m_lastPage = m_printout->Paginate();
    prv_ShowPageCount();

    m_beginLabel->SetLabel(RangeEndLabel(m_begin));
    m_endLabel->SetLabel(RangeEndLabel(m_end));
    m_performers->SetSelection(std::clamp(Settings().GetPerformersToPrint(), 0, 1));
    m_tallypad->SetValue(Settings().GetTallypadNextFormat());
    m_shortForms->SetValue(Settings().GetShortGridNames());
    // Set without a text event: a refresh is no edit of the names.
    for (int index = 0; index < GridNames::kCount; ++index)
        if (m_gridNames[index]->GetValue() != Settings().GetGridNames()[index])
            m_gridNames[index]->ChangeValue(Settings().GetGridNames()[index]);
    Refresh(false);
}

// Fits the page controls and the preview to m_lastPage, so it must follow each new pagination. The
// current page moves only when it lies past the end: if 9 pages shrink to 6, page 8 becomes page 6
// and page 4 stays.
void ToolPDSPanel::prv_ShowPageCount()
{
    const int count = m_lastPage - m_firstPage + 1;
    m_pageTotal->SetLabel(wxString::Format("/ %d", m_lastPage));
    m_pageSlider->SetMax(count - 1);
    if (m_currentPage > m_lastPage) {
        m_currentPage = m_lastPage;
        m_pageSlider->SetValue(m_currentPage - m_firstPage);
        m_pageSpin->SetValue(m_currentPage);
    }
    if (m_preview)
        m_preview->SetPage(m_currentPage);
    m_pageSpin->SetMin(m_firstPage);
    m_pageSpin->SetMax(m_lastPage);
}

// Paginates with the font size and settings in force, then redraws the panel and the views.
// Callers store a changed setting first, or the count would still follow the old one.
void ToolPDSPanel::UpdatePageCount()
{
    m_printout->SetFontSize(m_fontSize);
    m_lastPage = m_printout->Paginate();
    prv_ShowPageCount();
    Refresh();
    Update();
    prv_RefreshViews();
}

void ToolPDSPanel::prv_RefreshViews()
{
    if (ToolHost* host = m_tool.GetHost())
        host->RefreshDisplay();
    // No erasing is needed, since OnPaint clears the whole background itself.
    if (m_previewWindow)
        m_previewWindow->Refresh(false);
}

// ---- The panel: what the controls do -------------------------------------------------------------------------------

void ToolPDSPanel::ShowPage(int page)
{
    // Out-of-range pages are pulled to the first or last one. Spin and slider are both set,
    // because the change may have come from either.
    m_currentPage = std::clamp(page, m_firstPage, m_lastPage);
    m_pageSpin->SetValue(m_currentPage);
    m_pageSlider->SetValue(m_currentPage - m_firstPage);
    if (m_preview)
        m_preview->SetPage(m_currentPage);
    prv_RefreshViews();
}

void ToolPDSPanel::SetFontSize(int size)
{
    // Clamped to 5 to 25 and written to both controls, so spin and slider agree whichever was
    // used.
    m_fontSize = std::clamp(size, PrintoutDotSheet::kMinFontSize, PrintoutDotSheet::kMaxFontSize);
    m_fontSpin->SetValue(m_fontSize);
    m_fontSlider->SetValue(m_fontSize - PrintoutDotSheet::kMinFontSize);
    UpdatePageCount();
}

void ToolPDSPanel::ChooseFormat(int format)
{
    format = std::clamp(format, 0, 3);
    Settings().SetDotSheetFormat(format);
    Settings().Save();
    m_format->SetSelection(format);
    // Relies on the order of the format values: the halves and everything after them count as
    // narrow.
    const bool narrow = format >= DOT_SHEET_MULTIPLE_HALVES;
    m_shortForms->Enable(!narrow);
    // Choosing a format replaces the font size the user had set, with 9 for the narrow cards and
    // 12 for the others. SetFontSize also paginates, so the new format must already be in the
    // settings.
    SetFontSize(narrow ? 9 : 12);
    UpdateToolDisplay();
}

void ToolPDSPanel::SetOption(Option option, bool on)
{
    (Settings().*kOptionRows[option].set)(on);
    Settings().Save();
    m_options[option]->SetValue(on);
    UpdatePageCount();
    // This option decides whether the colloquial and expressive boxes are enabled, and that is
    // worked out in UpdateToolDisplay.
    if (option == kStepSize)
        UpdateToolDisplay();
}

void ToolPDSPanel::ChoosePerformers(int which)
{
    Settings().SetPerformersToPrint(std::clamp(which, 0, 1));
    Settings().Save();
    UpdateToolDisplay();
    // Needed as well, because UpdateToolDisplay paginates but leaves the drill page showing the
    // old sheet.
    prv_RefreshViews();
}

void ToolPDSPanel::SetTallypadNext(bool on)
{
    Settings().SetTallypadNextFormat(on);
    Settings().Save();
    UpdatePageCount();
    UpdateToolDisplay();
}

void ToolPDSPanel::SetShortForms(bool on)
{
    Settings().SetShortGridNames(on);
    Settings().Save();
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolPDSPanel::SetGridName(int index, const wxString& name)
{
    if (index < 0 || index >= GridNames::kCount)
        return;
    // Runs on each text event, so the settings are saved while the user types. The field is not
    // written back here.
    Settings().GetGridNames()[index] = name;
    Settings().Save();
    prv_RefreshViews();
}

void ToolPDSPanel::ResetGridNames()
{
    Settings().SetDefaultTerminology();
    UpdateToolDisplay();
    prv_RefreshViews();
    // Saved explicitly: UpdateToolDisplay fills the fields with ChangeValue, which sends no text
    // event, so SetGridName is not reached.
    Settings().Save();
}

void ToolPDSPanel::Print()
{
    wxLogStatus("ToolPDSPanel::OnButtonPrint");
    // The first argument tells the two outputs apart: true for printing, false for the PDF.
    if (!ConfirmDotSheetOutput(true, *m_printout, m_beginLabel->GetLabel(), m_endLabel->GetLabel())) {
        wxLogStatus("ToolPDSPanel::OnButtonPrint User canceled printing");
    } else {
        PrintDotSheets(this, *m_printout, m_firstPage, m_lastPage);
    }
    // After a cancel as well as a print, the printout gets the panel's range and font size again
    // and is paginated anew.
    UpdateToolDisplay();
}

void ToolPDSPanel::SavePdf()
{
    wxLogStatus("ToolPDSPanel::OnButtonSavePdf");
    if (!ConfirmDotSheetOutput(false, *m_printout, m_beginLabel->GetLabel(), m_endLabel->GetLabel())) {
        wxLogStatus("ToolPDSPanel::OnButtonPrintPdf User canceled printing PDF");
        UpdateToolDisplay();
        return;
    }
    if (SaveDotSheetPdf(*m_printout, m_firstPage, m_lastPage))
        UpdateToolDisplay();
}

void ToolPDSPanel::Preview()
{
    // Only the host and the range are handed over, not the panel's printout or its font size.
    // Without a host nothing happens.
    if (ToolHost* host = m_tool.GetHost())
        PreviewDotSheets(*host, m_begin, m_end);
}

// ---- The panel: events ---------------------------------------------------------------------------------------------

void ToolPDSPanel::OnSpinPage(wxSpinEvent&)
{
    ShowPage(m_pageSpin->GetValue());
}

void ToolPDSPanel::OnSliderPage(wxCommandEvent&)
{
    ShowPage(m_pageSlider->GetValue() + m_firstPage);
}

void ToolPDSPanel::OnSpinFontSize(wxSpinEvent&)
{
    SetFontSize(m_fontSpin->GetValue());
}

void ToolPDSPanel::OnSliderFontSize(wxCommandEvent&)
{
    // Undoes the slider's offset: position 7 is size 12.
    SetFontSize(m_fontSlider->GetValue() + PrintoutDotSheet::kMinFontSize);
}

void ToolPDSPanel::OnChoiceFormat(wxCommandEvent& event)
{
    ChooseFormat(event.GetSelection());
}

void ToolPDSPanel::OnCheckOption(wxCommandEvent& event)
{
    // The event names the control inside the skinned check box, so it is compared with
    // GetControl() and not with the wrapper.
    for (int i = 0; i < kOptionCount; ++i)
        if (event.GetEventObject() == m_options[i]->GetControl())
            SetOption(static_cast<Option>(i), m_options[i]->GetValue());
}

void ToolPDSPanel::OnCheckTallypadNext(wxCommandEvent&)
{
    SetTallypadNext(m_tallypad->GetValue());
}

void ToolPDSPanel::OnCheckShortForms(wxCommandEvent&)
{
    SetShortForms(m_shortForms->GetValue());
}

void ToolPDSPanel::OnChoicePerformers(wxCommandEvent& event)
{
    ChoosePerformers(event.GetSelection());
}

void ToolPDSPanel::OnTextGridName(wxCommandEvent& event)
{
    // The reverse of the id given in prv_BuildGridNames; an id outside the names is ignored.
    const int index = event.GetId() - kFirstGridName;
    if (index >= 0 && index < GridNames::kCount)
        SetGridName(index, m_gridNames[index]->GetValue());
}

void ToolPDSPanel::OnButtonResetGridNames(wxCommandEvent&)
{
    ResetGridNames();
}

void ToolPDSPanel::OnButtonPreview(wxCommandEvent&)
{
    Preview();
}

void ToolPDSPanel::OnButtonPrint(wxCommandEvent&)
{
    Print();
}

void ToolPDSPanel::OnButtonSavePdf(wxCommandEvent&)
{
    SavePdf();
}

}  // namespace qvt::printing
