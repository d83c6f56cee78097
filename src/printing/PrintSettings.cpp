/*
 * Keeps one set of print dialog and page setup data for the run and turns the page setup into
 * millimetres for drawing. Get builds it on first use from the stored print data; SetPageSetupData
 * replaces the page setup and saves its print data through GlobalSettings. Code that draws asks
 * CurrentPageSetup, so it sees a change at its next call.
 */
#include "printing/PrintSettings.h"

#include "foundation/GlobalSettings.h"

#include <wx/cmndata.h>
#include <wx/paper.h>

#include <algorithm>

namespace qvt::printing {

namespace {

std::unique_ptr<PrintSettings>& Instance()
{
    static std::unique_ptr<PrintSettings> settings;
    return settings;
}

}  // namespace

PrintSettings& PrintSettings::Get()
{
    // Reset empties the holder, so the next call builds afresh and references from earlier calls
    // no longer hold. Until the constructor returns the holder is still empty, so nothing it calls
    // may come back here.
    if (!Instance())
        Instance().reset(new PrintSettings());
    return *Instance();
}

void PrintSettings::Reset()
{
    Instance().reset();
}

PrintSettings::PrintSettings()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    m_printDialogData = std::make_unique<wxPrintDialogData>(settings->GetPrintData());
    m_pageSetupData = std::make_unique<wxPageSetupDialogData>(settings->GetPrintData());
    m_pageSetupData->SetMarginTopLeft(wxPoint(10, 10));
    m_pageSetupData->SetMarginBottomRight(wxPoint(10, 10));
    settings->SetPrintData(m_pageSetupData->GetPrintData(), false);
}

// Defined here, where the toolkit's classes are complete, as the unique_ptr members need in order
// to delete them.
PrintSettings::~PrintSettings() = default;

void PrintSettings::SetPageSetupData(const wxPageSetupDialogData& chosen)
{
    *m_pageSetupData = chosen;
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetPrintData(chosen.GetPrintData(), false);
    settings->Save();
}

PageSetupMm ToPageSetupMm(const wxPageSetupDialogData& data)
{
    PageSetupMm setup;
    // A paper the toolkit knows by name has its size in tenths of a millimetre: the whole millimetres of the data
    // made US Letter 216 x 279 mm, and its pages 790.9 x 609.4 points instead of 792 x 612.
    const wxPrintPaperType* known =
        wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()) : nullptr;
    if (known && data.GetPaperId() != wxPAPER_NONE) {
        const wxSize tenths = known->GetSize();
        // US Letter, 2159 by 2794 tenths, becomes 215.9 by 279.4. The shorter side is taken as the
        // width; the orientation travels apart in landscape.
        setup.paperWidth = std::min(tenths.x, tenths.y) / 10.0;
        setup.paperHeight = std::max(tenths.x, tenths.y) / 10.0;
    } else if (const wxSize paper = data.GetPaperSize(); paper.x > 0 && paper.y > 0) {
        setup.paperWidth = std::min(paper.x, paper.y);
        setup.paperHeight = std::max(paper.x, paper.y);
    }
    setup.marginLeft = data.GetMarginTopLeft().x;
    setup.marginTop = data.GetMarginTopLeft().y;
    setup.marginRight = data.GetMarginBottomRight().x;
    setup.marginBottom = data.GetMarginBottomRight().y;
    setup.landscape = data.GetPrintData().GetOrientation() == wxLANDSCAPE;
    return setup;
}

PageSetupMm CurrentPageSetup()
{
    return ToPageSetupMm(PrintSettings::Get().GetPageSetupData());
}

}  // namespace qvt::printing
