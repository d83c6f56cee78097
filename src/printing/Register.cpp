#include "printing/Register.h"

#include "frame/PrintCommands.h"
#include "printing/PrintoutDotSheet.h"
#include "printing/ToolPrintDotSheet.h"
#include "printing/ToolPrintMode.h"
#include "printing/ToolPrintTxtCtrl.h"
#include "tools/ToolCatalog.h"

#include <wx/intl.h>

namespace qvt::printing {

void RegisterTools()
{
    // Opened as the drill page's default tool (another page tool closed) it keeps the print range.
    tools::ToolCatalog::Register(TOOL_PRINT_MODE, [](const tools::ToolOpenContext& context) {
        return std::make_unique<ToolPrintMode>(context.openedAsDefault);
    });
    tools::ToolCatalog::Register(TOOL_PRINT_TEXT_BOXES, [](const tools::ToolOpenContext&) {
        return std::make_unique<ToolPrintTxtCtrl>();
    });
    tools::ToolCatalog::Register(TOOL_PRINT_DOT_SHEETS, [](const tools::ToolOpenContext&) {
        return std::make_unique<ToolPrintDotSheet>();
    });
    frame::SetDotSheetPrintoutFactory([](const SetSubsetCount& first, const SetSubsetCount& last) {
        auto printout = std::make_unique<PrintoutDotSheet>(PrintoutDotSheet::kDefaultFontSize, _("Dot Sheet"));
        printout->SetRange(first, last);
        return std::unique_ptr<wxPrintout>(std::move(printout));
    });
}

}  // namespace qvt::printing
