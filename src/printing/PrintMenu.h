#pragma once
// The File menu's print commands, which printing registers: Print and Print Preview of the drill pages, Preview Dot
// Sheets, Print to PDF and Page Setup; print mode's and the dot-sheet tool's buttons run the same over their range.
// Printing and PDF output draw the pages in the print layout and leave the views showing the view and the moment
// where they found them. Each reaches the window through the host it is given.

class SetSubsetCount;
class ToolHost;
class wxPageSetupDialogData;

namespace qvt::printing {

void RegisterPrintCommands();

// The drill pages first to last (from 1) through the printer dialog, in the print layout: File > Print prints
// every page, print mode the pages of its print range.
void PrintDrillPages(ToolHost& host, int first, int last);
// The drill pages first to last in the toolkit's preview window, which runs by itself.
void PreviewDrillPages(ToolHost& host, int first, int last);
// The dot sheets from first to last in a preview window, in portrait (File > Preview Dot Sheets: the whole drill).
void PreviewDotSheets(ToolHost& host, const SetSubsetCount& first, const SetSubsetCount& last);
// The drill pages first (from 0) to end (exclusive) into a PDF that the user names: false when the range is
// refused, the dialog cancelled or the file locked; true once the output ran (written, cancelled or failed, each
// told to the user). File > Print to PDF writes every page.
bool PrintDrillPagesToPdf(ToolHost& host, int first, int end);
// File > Page Setup: the toolkit's page setup dialog; OK keeps its paper and margins, Cancel the old ones.
void SetUpPages(ToolHost& host);
// What OK of the page setup dialog keeps; the drill page is drawn anew on it.
void ApplyPageSetup(ToolHost& host, const wxPageSetupDialogData& chosen);

}  // namespace qvt::printing
