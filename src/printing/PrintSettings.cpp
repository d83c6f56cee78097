#include "printing/PrintSettings.h"

#include "foundation/GlobalSettings.h"

#include <wx/cmndata.h>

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
    const wxSize paper = data.GetPaperSize();
    if (paper.x > 0 && paper.y > 0) {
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
