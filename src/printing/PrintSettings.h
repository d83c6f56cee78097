#pragma once
// The print settings of the run, printing's own: the printer and page range of the print dialog, and the paper and
// margins of the page setup, on which the drill page (on screen, on paper and in PDF) and the dot sheets are laid
// out. They are made from the stored print data at their first use, with margins of 10 mm; a printer or paper the
// user chooses is stored again for the next run, the margins are kept for the run.

#include "views/DrillPageGeometry.h"

#include <memory>

class wxPageSetupDialogData;
class wxPrintDialogData;

namespace qvt::printing {

class PrintSettings {
public:
    static PrintSettings& Get();
    // The next Get reads the stored print data anew (the tests' fresh state).
    static void Reset();
    ~PrintSettings();

    // The printer choice and page range of the print commands, kept between uses.
    wxPrintDialogData& GetPrintDialogData() { return *m_printDialogData; }
    const wxPageSetupDialogData& GetPageSetupData() const { return *m_pageSetupData; }
    // What OK of the page setup dialog keeps: its paper and margins, the paper also in the stored print settings.
    void SetPageSetupData(const wxPageSetupDialogData& chosen);

private:
    PrintSettings();

    std::unique_ptr<wxPrintDialogData> m_printDialogData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
};

// The paper and margins of a page setup, in millimetres, as the pages draw them.
PageSetupMm ToPageSetupMm(const wxPageSetupDialogData& data);
// The page setup of the run, as the pages draw it.
PageSetupMm CurrentPageSetup();

}  // namespace qvt::printing
