#pragma once
// What the print commands (PrintMenu.h) and the print tools share, without windows: the PDF file's name and the
// writing of a PDF page by page under a progress dialog that can be cancelled, and the page range rule of
// drill-page PDFs.
//
// A PDF goes through the program's one writer (foundation/PdfDocument): it lands on its name only when every page
// was written, so a cancelled or failed PDF leaves no file behind and an older file as it was.

#include <wx/string.h>

#include <functional>

namespace qvt {
class PdfDocument;
}

namespace qvt::printing {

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
// a file of the name that the added extension made (platform::AskSavePathWithExtension). Empty when the user
// cancelled; the folder of a path chosen is remembered.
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

// The range of drill pages [first, end) of a PDF: true when 0 <= first and end <= total.
bool IsValidPageRange(int first, int end, int total);

}  // namespace qvt::printing
