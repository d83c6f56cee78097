#pragma once
// The dot sheets put on paper: the confirmation of what is about to be produced, printing through the toolkit's
// printer with the dot-sheet print data (portrait), and the PDF of a page range through the program's PDF writer.

#include "printing/PrintCommands.h"

#include <wx/string.h>

class wxWindow;

namespace qvt::printing {

class PrintoutDotSheet;

// The confirmation's text: who (all or the selected performers, singular for one), the breakdown into people
// and props (people first; empty when there are none), and the range of sets.
wxString DotSheetConfirmationText(bool print, bool selected, int people, int props, const wxString& beginLabel,
                                  const wxString& endLabel);
// Shows the confirmation for the printout's performers; true when the user pressed OK.
bool ConfirmDotSheetOutput(bool print, const PrintoutDotSheet& printout, const wxString& beginLabel,
                           const wxString& endLabel);

// Pages first to last (from 1, both included) of the printout's pagination into a PDF at path.
PdfOutcome WriteDotSheetPdf(PrintoutDotSheet& printout, int first, int last, const wxString& path);
// The same after asking for the file (default: the production's title + "_DotSheets.pdf"); false when the user
// cancelled the dialog or the file is locked, so nothing was started.
bool SaveDotSheetPdf(PrintoutDotSheet& printout, int first, int last);
// Prints pages first to last through the printer dialog; the printer and paper chosen are kept in the settings,
// the stored orientation stays.
void PrintDotSheets(wxWindow* parent, PrintoutDotSheet& printout, int first, int last);

}  // namespace qvt::printing
