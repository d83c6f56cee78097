/*
 * Connects the printing tools to the tool catalog and the print commands to the command registry.
 * Three tools are built by lambdas that pass on the part of the open context they need. The drill
 * panel receives the page setup function itself, not one result of it.
 */
#include "printing/Register.h"

#include "printing/PrintMenu.h"
#include "printing/PrintSettings.h"
#include "printing/ToolPrintArrow.h"
#include "printing/ToolPrintDotSheet.h"
#include "printing/ToolPrintMode.h"
#include "printing/ToolPrintTxtCtrl.h"
#include "tools/ToolCatalog.h"
#include "views/DrillPanel.h"

namespace qvt::printing {

void RegisterTools()
{
    // Opened as the drill page's default tool (another page tool closed) it keeps the print range.
    tools::ToolCatalog::Register(TOOL_PRINT_MODE, [](const tools::ToolOpenContext& context) {
        return std::make_unique<ToolPrintMode>(context.openedAsDefault);
    });
    tools::ToolCatalog::Register(TOOL_PRINT_TEXT_BOXES, [](const tools::ToolOpenContext& context) {
        return std::make_unique<ToolPrintTxtCtrl>(context.host);
    });
    tools::ToolCatalog::Register(TOOL_PRINT_ARROWS, [](const tools::ToolOpenContext& context) {
        return std::make_unique<ToolPrintArrow>(context.host);
    });
    // Registered by class alone: its constructor takes no arguments from the open context.
    tools::ToolCatalog::RegisterClass<ToolPrintDotSheet>(TOOL_PRINT_DOT_SHEETS);
}

void RegisterCommands()
{
    RegisterPrintCommands();
    DrillPanel::SetPageSetupSource(CurrentPageSetup);
}

}  // namespace qvt::printing
