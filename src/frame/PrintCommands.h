#pragma once
// What the print commands of the frame and the print tools share, without windows: the PDF file's name and the
// writing of a PDF page by page under a progress dialog that can be cancelled, the page setup as the pages read
// it, the page range rule of drill-page PDFs, and the dot-sheet printouts, which the printing tools make (they
// sit above the frame and register how their printout is built).
//
// A PDF goes through the program's one writer (foundation/PdfDocument): it lands on its name only when every page
// was written, so a cancelled or failed PDF leaves no file behind and an older file as it was.

#include "sets/SetSubsetCount.h"
#include "views/DrillPageGeometry.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class wxPageSetupDialogData;
class wxPrintData;
class wxPrintout;

namespace qvt {
class PdfDocument;
}

namespace qvt::frame {

// The caption of the print commands' message boxes and progress dialogs: the product's full name.
wxString FullTitle();

// ---- File names ---------------------------------------------------------------------------------------------------
// The path with ".pdf" added unless it already ends in ".pdf" in any case ("X.PDF" stays).
wxString WithPdfExtension(const wxString& path);
// The name a PDF is offered under, with ".pdf": the current production segment's title, else the drill's own name
// (its window title without the program's name), else "Drill"; the suffix goes before the extension. Characters
// that no file name may hold become "_".
wxString DefaultPdfName(const wxString& suffix = wxString());
// Asks for the PDF's path: the save dialog in the last folder, ".pdf" added, and the question whether to replace
// a file of the name that the added extension made. Empty when the user cancelled; the folder is remembered.
wxString AskForPdfPath(const wxString& defaultName);
// True when the file exists and cannot be written (open elsewhere): the user has been told.
bool RefuseLockedPdf(const wxString& path);

// ---- Writing ------------------------------------------------------------------------------------------------------
struct PdfJob {
    wxString title;            // the document's title
    wxString progressMessage;  // the progress dialog's text
    wxString cancelQuestion;   // asked when the user presses Cancel
    int pages = 0;
    // Draws page index (from 0) on a new page of the document; false when it could not.
    std::function<bool(PdfDocument& document, int index)> drawPage;
};

enum class PdfOutcome { Written, Cancelled, Failed };

// Writes every page of the job to path with a progress dialog (its range at least 1). Cancel asks the question:
// Yes stops and leaves no file, No goes on. A failure is reported to the user and leaves the old file as it was.
PdfOutcome WritePdf(const wxString& path, const PdfJob& job, wxString* error = nullptr);

// ---- Pages ------------------------------------------------------------------------------------------------------
// The paper and margins of a page setup, in millimetres, as the pages draw them.
PageSetupMm ToPageSetupMm(const wxPageSetupDialogData& data);
// The page setup of the frame when there is one, else the stored print data's paper with margins of 10 mm.
PageSetupMm CurrentPageSetup();
// The range of drill pages [first, end) of a PDF: true when 0 <= first and end <= total.
bool IsValidPageRange(int first, int end, int total);

// ---- Dot-sheet printouts -------------------------------------------------------------------------------------------
// A printout of the dot sheets from the first to the last position.
using DotSheetPrintoutFactory =
    std::function<std::unique_ptr<wxPrintout>(const SetSubsetCount& first, const SetSubsetCount& last)>;
void SetDotSheetPrintoutFactory(DotSheetPrintoutFactory factory);
// Null while no printing tools are registered.
std::unique_ptr<wxPrintout> MakeDotSheetPrintout(const SetSubsetCount& first, const SetSubsetCount& last);

}  // namespace qvt::frame
