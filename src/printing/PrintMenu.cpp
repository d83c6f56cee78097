/*
 * Runs the print, preview, PDF and page setup commands and registers them under their command ids.
 * Printing and PDF output switch the main panel to the print view through a PrintLayoutScope,
 * draw, and let the scope's end put the view back. Previews instead build two printouts and hand
 * them to a window that outlives the call. The print data stored in GlobalSettings goes into the
 * dialog data first; a successful print or an accepted page setup writes it back.
 */
#include "printing/PrintMenu.h"

#include "foundation/CommandIds.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PdfDocument.h"
#include "platform/Prompt.h"
#include "printing/PrintCommands.h"
#include "printing/PrintSettings.h"
#include "printing/PrintoutDotSheet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolHost.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPanel.h"
#include "views/DrillPrintout.h"
#include "views/PanelMain.h"

#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/print.h>

namespace qvt::printing {

using commands::CMD_VIEW_PRINT;

namespace {

// The drill page's view and the drill's moment while pages are drawn for paper, put back afterwards.
class PrintLayoutScope {
public:
    explicit PrintLayoutScope(PanelMain& main)
        : m_main(main), m_mode(main.GetDisplayMode()), m_moment(Sets().GetCurrentSetSubsetCount())
    {
        if (m_mode != CMD_VIEW_PRINT)
            m_main.SetDisplayMode(CMD_VIEW_PRINT);
    }
    // Puts the moment back first and the mode last, so the views are updated while the print
    // layout is still up. As a destructor it also runs when the caller returns early.
    ~PrintLayoutScope()
    {
        Sets().SetCurrentSetAndCount(m_moment.GetSet(), m_moment.GetCount());
        if (DrillPanel* page = m_main.GetDrillPanel())
            page->Refresh();
        m_main.UpdateViews();
        if (m_mode != CMD_VIEW_PRINT)
            m_main.SetDisplayMode(m_mode);
    }
    PrintLayoutScope(const PrintLayoutScope&) = delete;
    PrintLayoutScope& operator=(const PrintLayoutScope&) = delete;

private:
    PanelMain& m_main;
    int m_mode;
    SetSubsetCount m_moment;
};

void TellPrinterProblem()
{
    platform::GetPrompt().MessageBox(
        _("There was a problem printing.") + "\n" + _("Perhaps your current printer is not set correctly"),
        FullTitle(), wxOK);
}

std::unique_ptr<DrillPrintout> MakeDrillPrintout(wxWindow* frame, DrillPanel* page, int first, int last)
{
    auto printout = std::make_unique<DrillPrintout>(_("Quorvant Drill"));
    printout->SetDrillPanel(page);
    printout->SetDrillFrame(frame);
    printout->SetPageRange(first, last);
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
        // Deleting the disabler is what enables the other windows again. The pointer is cleared
        // because the base destructor still runs after this one.
        delete m_windowDisabler;
        m_windowDisabler = nullptr;
    }
};

// Shows a preview of the two printouts in its own window, which keeps the others disabled while it is open,
// opened at the printout's first page (the toolkit would open it at page 1 of any printout).
void ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintout> shown, std::unique_ptr<wxPrintout> printed,
                 wxPrintDialogData& data)
{
    int first = 1;
    int last = 1;
    int from = 1;
    int to = 1;
    // The range must be read here, while the printout is still owned: the next statement releases
    // both printouts to the preview, which deletes them with itself.
    shown->GetPageInfo(&first, &last, &from, &to);
    auto* preview = new wxPrintPreview(shown.release(), printed.release(), &data);
    preview->SetCurrentPage(first);
    if (!preview->IsOk()) {
        delete preview;
        platform::GetPrompt().MessageBox(_("There was a problem previewing.") + "\n" +
                                             _("Perhaps your current printer is not set correctly?"),
                                         _("Previewing"), wxOK);
        return;
    }
    auto* frame = new DrillPreviewFrame(preview, parent, _("Drill Print Preview"), wxPoint(100, 100), wxSize(850, 700),
                                        wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    // Initialize builds the canvas and control bar and disables the other windows, so it has to
    // come before Show. The frame now owns the preview and destroys itself when closed.
    frame->Initialize();
    frame->Show();
}

std::unique_ptr<wxPrintout> MakeDotSheetPrintout(const SetSubsetCount& first, const SetSubsetCount& last)
{
    auto printout = std::make_unique<PrintoutDotSheet>(PrintoutDotSheet::kDefaultFontSize, _("Dot Sheet"));
    printout->SetRange(first, last);
    return printout;
}

}  // namespace

void PrintDrillPages(ToolHost& host, int first, int last)
{
    PanelMain* main = host.GetPanelMain();
    if (!main)
        return;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    wxPrintDialogData& data = PrintSettings::Get().GetPrintDialogData();
    // Declared before the printout, so it is destroyed after it and the print layout holds for the
    // whole run, the printer dialog included.
    PrintLayoutScope layout(*main);
    // The shared dialog data keeps its page range from the last use, but printer and paper come
    // anew from the stored settings, which a page setup may have changed.
    data.SetPrintData(settings->GetPrintData());
    std::unique_ptr<DrillPrintout> printout =
        MakeDrillPrintout(host.GetDialogParent(), main->GetDrillPanel(), first, last);
    const platform::PrintResult result = platform::GetPrompt().Print(host.GetDialogParent(), data, *printout);
    if (result == platform::PrintResult::Printed)
        settings->SetPrintData(data.GetPrintData(), false);
    else if (result == platform::PrintResult::Failed)
        TellPrinterProblem();
}

void PreviewDrillPages(ToolHost& host, int first, int last)
{
    PanelMain* main = host.GetPanelMain();
    if (!main)
        return;
    wxPrintDialogData& data = PrintSettings::Get().GetPrintDialogData();
    data.SetPrintData(GlobalSettings::GetInstance()->GetPrintData());
    wxWindow* parent = host.GetDialogParent();
    // There is no PrintLayoutScope here: ShowPreview returns while its window is still open, so a
    // scope would end before later pages are drawn. Of the two equal printouts one draws the
    // preview and the other prints from its window.
    ShowPreview(parent, MakeDrillPrintout(parent, main->GetDrillPanel(), first, last),
                MakeDrillPrintout(parent, main->GetDrillPanel(), first, last), data);
}

void PreviewDotSheets(ToolHost& host, const SetSubsetCount& first, const SetSubsetCount& last)
{
    // Local dialog data with the portrait print data is used, so a dot sheet preview does not turn
    // the shared settings of the drill pages to portrait.
    wxPrintDialogData data(GlobalSettings::GetInstance()->GetPortraitPrintData());
    ShowPreview(host.GetDialogParent(), MakeDotSheetPrintout(first, last), MakeDotSheetPrintout(first, last), data);
}

bool PrintDrillPagesToPdf(ToolHost& host, int first, int end)
{
    const int total = Sets().GetNumberOfSubsets();
    // Checked before the user is asked for anything. Pages count from 0 here and end is excluded,
    // unlike in PrintDrillPages: its pages 3 to 7 are first 2 and end 7.
    if (!IsValidPageRange(first, end, total)) {
        wxLogError("PrintDrillPagesToPdf: Page range is invalid! pageStart=%d, pageEnd=%d, TotalPages=%d", first,
                   end, total);
        return false;
    }
    const wxString path = AskForPdfPath(DefaultPdfName());
    if (path.empty()) {
        wxLogMessage("PrintDrillPagesToPdf: User cancelled printing");
        return false;
    }
    if (RefuseLockedPdf(path))
        return false;
    PanelMain* main = host.GetPanelMain();
    DrillPanel* page = main ? main->GetDrillPanel() : nullptr;
    if (!page)
        return false;
    host.RepaintNow();
    PrintLayoutScope layout(*main);
    DrillPagePdf pages(*page);
    PdfJob job;
    job.title = _("Quorvant Drill");
    job.progressMessage = _("Printing to PDF");
    job.cancelQuestion = _("Do you really want to cancel PDF printing?");
    // First 2 and end 7 give 5 pages; a first beyond end, say 5 and 3, gives 0 instead of -2.
    job.pages = std::max(0, end - first);
    // The job's index starts at 0 for each PDF, so with first 2 its index 4 draws drill page 6.
    // The captured references hold because WritePdf makes its calls before this function returns.
    job.drawPage = [&](PdfDocument& document, int index) { return pages.DrawPage(document, first + index); };
    PdfOutcome outcome;
    {
        DrillPagePdf::Targets targets(*page);
        outcome = WritePdf(path, job);
    }
    if (outcome == PdfOutcome::Written)
        wxLogStatus("PrintDrillPagesToPdf: completed");
    else if (outcome == PdfOutcome::Cancelled)
        wxLogStatus("PrintDrillPagesToPdf: Printing to PDF aborted!");
    return true;
}

void SetUpPages(ToolHost& host)
{
    // The dialog works on a copy, so Cancel needs no undoing. The stored print data is laid over
    // it to show a printer or paper chosen in the print dialog since.
    wxPageSetupDialogData data(PrintSettings::Get().GetPageSetupData());
    data.SetPrintData(GlobalSettings::GetInstance()->GetPrintData());
    if (platform::GetPrompt().SetUpPage(host.GetDialogParent(), data))
        ApplyPageSetup(host, data);
}

void ApplyPageSetup(ToolHost& host, const wxPageSetupDialogData& chosen)
{
    PrintSettings::Get().SetPageSetupData(chosen);
    if (DrillPanel* page = host.GetDrillPage())
        page->InvalidateFieldBitmap();
    host.RefreshDisplay();
}

void RegisterPrintCommands()
{
    using namespace commands;
    using tools::Command;
    using tools::CommandRegistry;
    CommandRegistry::Register(wxID_PRINT, [](ToolHost& host, const Command&) {
        // The page count is asked when the command runs, not at registration, so it follows the
        // drill as it is then.
        PrintDrillPages(host, 1, DrillPrintout::GetNumberOfPages());
    });
    CommandRegistry::Register(wxID_PREVIEW, [](ToolHost& host, const Command&) {
        PreviewDrillPages(host, 1, DrillPrintout::GetNumberOfPages());
    });
    CommandRegistry::Register(CMD_PREVIEW_DOT_SHEETS, [](ToolHost& host, const Command&) {
        PreviewDotSheets(host, SetSubsetCount(1, 0, 0), SetSubsetCount(Sets().GetNumberOfSets(), 0, 0));
    });
    CommandRegistry::Register(CMD_PRINT_TO_PDF, [](ToolHost& host, const Command&) {
        wxLogStatus("PrintDrillPagesToPdf: the whole drill");
        PrintDrillPagesToPdf(host, 0, Sets().GetNumberOfSubsets());
    });
    CommandRegistry::Register(wxID_PAGE_SETUP, [](ToolHost& host, const Command&) { SetUpPages(host); });
}

}  // namespace qvt::printing
