// The frame's print commands: printing and previewing the drill pages, previewing the dot sheets, writing the
// drill pages to PDF and the page setup. Printing and PDF output draw the pages in the print layout and leave the
// frame in the view and at the moment where they found it.

#include "frame/DrillFrame.h"

#include "foundation/GlobalSettings.h"
#include "foundation/PdfDocument.h"
#include "frame/CommandTable.h"
#include "frame/PrintCommands.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPanel.h"
#include "views/DrillPrintout.h"
#include "views/PanelMain.h"

#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/print.h>

namespace {

using qvt::frame::CMD_VIEW_PRINT;

// The drill page's view and the drill's moment while pages are drawn for paper, put back afterwards.
class PrintLayoutScope {
public:
    // Records the mode and the moment before switching, since the destructor needs the state from
    // before any page was drawn. The scope keeps a reference, so the panel must outlive it.
    explicit PrintLayoutScope(PanelMain& main)
        : m_main(main), m_mode(main.GetDisplayMode()), m_moment(Sets().GetCurrentSetSubsetCount())
    {
        if (m_mode != CMD_VIEW_PRINT)
            m_main.SetDisplayMode(CMD_VIEW_PRINT);
    }
    ~PrintLayoutScope()
    {
        // The moment goes back first and the views are updated with it; the display mode follows
        // last, and only if the constructor had changed it.
        Sets().SetCurrentSetAndCount(m_moment.GetSet(), m_moment.GetCount());
        if (DrillPanel* page = m_main.GetDrillPanel())
            page->Refresh();
        m_main.UpdateViews();
        if (m_mode != CMD_VIEW_PRINT)
            m_main.SetDisplayMode(m_mode);
    }
    // A copy would restore the view a second time, at its own end.
    PrintLayoutScope(const PrintLayoutScope&) = delete;
    PrintLayoutScope& operator=(const PrintLayoutScope&) = delete;

private:
    PanelMain& m_main;
    int m_mode;
    SetSubsetCount m_moment;
};

void TellPrinterProblem()
{
    qvt::platform::GetPrompt().MessageBox(
        _("There was a problem printing.") + "\n" + _("Perhaps your current printer is not set correctly"),
        qvt::frame::FullTitle(), wxOK);
}

// The printout keeps working with the page and frame passed here, so both must stay alive while it
// is in use.
std::unique_ptr<DrillPrintout> MakeDrillPrintout(wxWindow* frame, DrillPanel* page)
{
    auto printout = std::make_unique<DrillPrintout>(_("Quorvant Drill"));
    printout->SetDrillPanel(page);
    printout->SetDrillFrame(frame);
    return printout;
}

// The preview window keeps the program's other windows disabled while it is open. The toolkit gives them back
// only when the window is closed; one that goes without closing (with the frame it belongs to) gives them back
// as it goes, and frees what kept them.
class DrillPreviewFrame : public wxPreviewFrame {
public:
    using wxPreviewFrame::wxPreviewFrame;
    ~DrillPreviewFrame() override
    {
        // After an ordinary close the pointer is already null and the delete does nothing.
        delete m_windowDisabler;
        m_windowDisabler = nullptr;
    }
};

// Shows a preview of the two printouts in its own window, which keeps the others disabled while it is open.
void ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintout> shown, std::unique_ptr<wxPrintout> printed,
                 wxPrintDialogData& data)
{
    // The preview takes ownership of both printouts, one for the screen and one for the printer,
    // but copies the dialog data, so a caller may pass a local object.
    auto* preview = new wxPrintPreview(shown.release(), printed.release(), &data);
    if (!preview->IsOk()) {
        // Deleting the preview frees the two printouts with it.
        delete preview;
        qvt::platform::GetPrompt().MessageBox(_("There was a problem previewing.") + "\n" +
                                                  _("Perhaps your current printer is not set correctly?"),
                                              _("Previewing"), wxOK);
        return;
    }
    auto* frame = new DrillPreviewFrame(preview, parent, _("Drill Print Preview"), wxPoint(100, 100), wxSize(850, 700),
                                        wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    // Initialize builds the preview's canvas and controls and disables the other windows, so it
    // must come before Show. Show does not wait: the function returns with the window open, and
    // the frame destroys itself when closed.
    frame->Initialize();
    frame->Show();
}

}  // namespace

// Must run before the print and page setup commands, which dereference both members unchecked. The
// margins are in millimetres.
void DrillFrame::prv_CreatePrintData()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    m_printDialogData = std::make_unique<wxPrintDialogData>(settings->GetPrintData());
    m_pageSetupData = std::make_unique<wxPageSetupDialogData>(settings->GetPrintData());
    m_pageSetupData->SetMarginTopLeft(wxPoint(10, 10));
    m_pageSetupData->SetMarginBottomRight(wxPoint(10, 10));
    settings->SetPrintData(m_pageSetupData->GetPrintData(), false);
}

void DrillFrame::OnPrint()
{
    PanelMain* main = GetPanelMain();
    if (!main)
        return;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    PrintLayoutScope layout(*main);
    // Taken from the settings on each call, so a page setup applied since the last print is used.
    // The data goes back to the settings only after a completed print; a cancelled one changes
    // nothing there.
    m_printDialogData->SetPrintData(settings->GetPrintData());
    std::unique_ptr<DrillPrintout> printout = MakeDrillPrintout(this, main->GetDrillPanel());
    const qvt::platform::PrintResult result = qvt::platform::GetPrompt().Print(this, *m_printDialogData, *printout);
    if (result == qvt::platform::PrintResult::Printed)
        settings->SetPrintData(m_printDialogData->GetPrintData(), false);
    else if (result == qvt::platform::PrintResult::Failed)
        TellPrinterProblem();
}

void DrillFrame::OnPrintPreview()
{
    PanelMain* main = GetPanelMain();
    if (!main)
        return;
    m_printDialogData->SetPrintData(GlobalSettings::GetInstance()->GetPrintData());
    ShowPreview(this, MakeDrillPrintout(this, main->GetDrillPanel()), MakeDrillPrintout(this, main->GetDrillPanel()),
                *m_printDialogData);
}

void DrillFrame::OnPreviewDotSheets()
{
    // The range starts at set 1: with 12 sets it runs from (1, 0, 0) to (12, 0, 0).
    PreviewDotSheets(SetSubsetCount(1, 0, 0), SetSubsetCount(Sets().GetNumberOfSets(), 0, 0));
}

void DrillFrame::PreviewDotSheets(const SetSubsetCount& first, const SetSubsetCount& last)
{
    // Two separate printouts are needed because the preview owns and frees each of them. Either
    // may come back null, which ends the command before any window opens.
    std::unique_ptr<wxPrintout> shown = qvt::frame::MakeDotSheetPrintout(first, last);
    std::unique_ptr<wxPrintout> printed = qvt::frame::MakeDotSheetPrintout(first, last);
    if (!shown || !printed) {
        wxLogWarning("DrillFrame::PreviewDotSheets: no dot-sheet printout is registered");
        return;
    }
    wxPrintDialogData data(GlobalSettings::GetInstance()->GetPortraitPrintData());
    ShowPreview(this, std::move(shown), std::move(printed), data);
}

bool DrillFrame::OnPrintToPdf()
{
    wxLogStatus("DrillFrame::OnPrintToPdf");
    return PrintToPdf(0, Sets().GetNumberOfSubsets());
}

// Prints the pages from first up to but not including end. False means it stopped before writing
// began; once WritePdf has run the result is true, whatever the outcome.
bool DrillFrame::PrintToPdf(int first, int end)
{
    const int total = Sets().GetNumberOfSubsets();
    if (!qvt::frame::IsValidPageRange(first, end, total)) {
        wxLogError("DrillFrame::PrintToPdf Page range is invalid! pageStart=%d, pageEnd=%d, TotalPages=%d", first,
                   end, total);
        return false;
    }
    const wxString path = qvt::frame::AskForPdfPath(qvt::frame::DefaultPdfName());
    if (path.empty()) {
        wxLogMessage("DrillFrame::PrintToPdf User cancelled printing");
        return false;
    }
    if (qvt::frame::RefuseLockedPdf(path))
        return false;
    PanelMain* main = GetPanelMain();
    DrillPanel* page = main ? main->GetDrillPanel() : nullptr;
    if (!page)
        return false;
    // Repaints what the file dialog uncovered before the layout changes and the drawing starts.
    Update();
    PrintLayoutScope layout(*main);
    DrillPagePdf pages(*page);
    qvt::frame::PdfJob job;
    job.title = _("Quorvant Drill");
    job.progressMessage = _("Printing to PDF");
    job.cancelQuestion = _("Do you really want to cancel PDF printing?");
    job.pages = std::max(0, end - first);
    // The job counts its pages from 0, so first is added back: first 3 and end 7 make 4 pages, and
    // index 0 to 3 draws pages 3 to 6. The lambda holds references to locals, so the job must not
    // be used after this function.
    job.drawPage = [&](qvt::PdfDocument& document, int index) { return pages.DrawPage(document, first + index); };
    qvt::frame::PdfOutcome outcome;
    {
        // The inner block ends the targets before the layout scope puts the old view back.
        DrillPagePdf::Targets targets(*page);
        outcome = qvt::frame::WritePdf(path, job);
    }
    if (outcome == qvt::frame::PdfOutcome::Written)
        wxLogStatus("DrillFrame::OnPrintToPdf completed");
    else if (outcome == qvt::frame::PdfOutcome::Cancelled)
        wxLogStatus("DrillFrame::OnPrintToPdf Printing to PDF aborted!");
    return true;
}

void DrillFrame::OnPageSetup()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    // The dialog works on a copy, so cancelling leaves the stored setup as it was. Margins come
    // from the stored setup, the print data from the settings.
    wxPageSetupDialogData data(*m_pageSetupData);
    data.SetPrintData(settings->GetPrintData());
    if (qvt::platform::GetPrompt().SetUpPage(this, data))
        ApplyPageSetup(data);
}

void DrillFrame::ApplyPageSetup(const wxPageSetupDialogData& chosen)
{
    *m_pageSetupData = chosen;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    // The settings receive the print data before Save, so the choice is among what gets saved. The
    // page's bitmap is then invalidated ahead of the refresh, which runs even when there is no
    // panel.
    settings->SetPrintData(chosen.GetPrintData(), false);
    settings->Save();
    if (PanelMain* main = GetPanelMain())
        if (DrillPanel* page = main->GetDrillPanel())
            page->InvalidateFieldBitmap();
    RefreshDisplay();
}
