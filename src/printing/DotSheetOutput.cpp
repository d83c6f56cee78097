/*
 * Turns a paginated printout into a confirmation message, a PDF or a print job, with page numbers
 * counted from 1 throughout. Saving asks for a path, turns down a locked file and then hands
 * WritePdf a job whose callback draws one page at a time. Printing takes its own route through the
 * print dialog and the stored dot-sheet print data. The confirmation is a separate step that
 * neither route calls, so the caller has to show it first.
 */
#include "printing/DotSheetOutput.h"

#include "foundation/GlobalSettings.h"
#include "foundation/PdfDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "platform/Prompt.h"
#include "printing/PrintSettings.h"
#include "printing/PrintoutDotSheet.h"

#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/print.h>

#include <algorithm>

namespace qvt::printing {

namespace {

// The literal is the translation key and is looked up before formatting, so a translation has to
// keep its %d. A count of 0 takes the plural.
wxString Counted(int count, const char* one, const char* many)
{
    return wxString::Format(wxGetTranslation(count == 1 ? one : many), count);
}

// The setting alone is not enough: with an empty selection the message says ALL.
bool PrintingSelection()
{
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    return GlobalSettings::GetInstance()->GetPerformersToPrint() == 1 && selection &&
           selection->GetNumberOfMembers() > 0;
}

}  // namespace

wxString DotSheetConfirmationText(bool print, bool selected, int people, int props, const wxString& beginLabel,
                                  const wxString& endLabel)
{
    // For 12 people and 1 prop without a selection, this gives "ALL 13 Performers" and "12 People
    // and 1 Prop".
    const int total = people + props;
    const wxString who = selected ? Counted(total, "%d SELECTED Performer", "%d SELECTED Performers")
                                  : Counted(total, "ALL %d Performer", "ALL %d Performers");
    const wxString persons = people > 0 ? Counted(people, "%d Person", "%d People") : wxString();
    const wxString things = props > 0 ? Counted(props, "%d Prop", "%d Props") : wxString();
    wxString breakdown = persons.empty() ? things : persons;
    if (!persons.empty() && !things.empty())
        breakdown = wxString::Format(_("%s and %s"), persons, things);
    // Both texts take the same four strings in the same order, because one Format call below
    // serves either.
    const wxString format =
        print ? _("You are about to print a document containing dot sheets for\n\n%s\n(%s)\n\nfrom\n%s to %s.\n\n"
                  "Press OK to continue or Cancel to stop.")
              : _("You are about to save a PDF document containing dot sheets for\n\n%s\n(%s)\n\nfrom\n%s to %s.\n\n"
                  "Press OK to continue or Cancel to stop.");
    return wxString::Format(format, who, breakdown, beginLabel, endLabel);
}

bool ConfirmDotSheetOutput(bool print, const PrintoutDotSheet& printout, const wxString& beginLabel,
                           const wxString& endLabel)
{
    int people = 0;
    int props = 0;
    printout.CountPerformersToPrint(people, props);
    const wxString message = DotSheetConfirmationText(print, PrintingSelection(), people, props, beginLabel, endLabel);
    return platform::GetPrompt().MessageBox(message, FullTitle(), wxOK | wxCANCEL | wxICON_INFORMATION) ==
           wxOK;
}

PdfOutcome WriteDotSheetPdf(PrintoutDotSheet& printout, int first, int last, const wxString& path)
{
    const PageSetupMm setup = CurrentPageSetup();
    // The shorter side becomes the width, so pages come out portrait however the setup is turned:
    // 297 x 210 gives 210 x 297.
    const double width = std::min(setup.paperWidth, setup.paperHeight);
    const double height = std::max(setup.paperWidth, setup.paperHeight);
    PdfJob job;
    job.title = _("Dot Sheet");
    job.progressMessage = _("Saving to PDF");
    job.cancelQuestion = _("Do you really want to cancel PDF saving?");
    // Pages 3 to 5 make 3 pages, and indexes 0 to 2 draw pages 3, 4 and 5. A last page before the
    // first gives 0 rather than a negative count.
    job.pages = std::max(0, last - first + 1);
    // Capturing by reference works because WritePdf calls this only before the locals go out of
    // scope.
    job.drawPage = [&](PdfDocument& document, int index) {
        wxDC* dc = document.BeginPage(width, height);
        if (!dc)
            return false;
        printout.DrawDotSheet(*dc, first + index, document.GetPageSize());
        document.EndPage();
        return true;
    };
    // A failure needs no branch below, since WritePdf has already logged and shown it.
    const PdfOutcome outcome = WritePdf(path, job);
    if (outcome == PdfOutcome::Written)
        wxLogStatus("ToolPDSPanel::OnButtonSavePdf completed");
    else if (outcome == PdfOutcome::Cancelled)
        wxLogStatus("ToolPDSPanel::OnButtonSavePdf Saving to PDF aborted!");
    return outcome;
}

bool SaveDotSheetPdf(PrintoutDotSheet& printout, int first, int last)
{
    const wxString path = AskForPdfPath(DefaultPdfName("_" + _("DotSheets")));
    if (path.empty()) {
        wxLogMessage("ToolPDSPanel::OnButtonSavePdf User cancelled printing");
        return false;
    }
    if (RefuseLockedPdf(path))
        return false;
    // The outcome is not passed on: true means that writing was started, even if it was then
    // cancelled or failed.
    WriteDotSheetPdf(printout, first, last, path);
    return true;
}

void PrintDotSheets(wxWindow* parent, PrintoutDotSheet& printout, int first, int last)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    wxPrintDialogData data = PrintSettings::Get().GetPrintDialogData();
    // The allowed range and the preselected range are the same, so the dialog opens with all the
    // requested pages chosen.
    data.SetMinPage(first);
    data.SetMaxPage(last);
    data.SetFromPage(first);
    data.SetToPage(last);
    data.SetPrintData(settings->GetDotSheetPrintData());
    const platform::PrintResult result = platform::GetPrompt().Print(parent, data, printout);
    // The settings are updated only after a successful print, and a cancelled one passes silently.
    if (result == platform::PrintResult::Printed) {
        settings->SetPrintData(data.GetPrintData(), true);
    } else if (result == platform::PrintResult::Failed) {
        platform::GetPrompt().MessageBox(
            _("There was a problem printing.") + "\n" + _("Perhaps your current printer is not set correctly"),
            FullTitle(), wxOK);
    }
}

}  // namespace qvt::printing
