/*
 * Enters the framework's tool classes in the tool catalog, each under its id, and passes command
 * registration on to the functions that hold the commands.
 */
#include "tools/Register.h"

#include "tools/SelectionCommands.h"
#include "tools/ToolCamera.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolCommands.h"
#include "tools/ToolDisplayOptions.h"
#include "tools/ToolOptions.h"
#include "tools/ToolSelect.h"

namespace qvt::tools {

// A further tool class of the framework needs its own line here, with an id of its own.
void RegisterTools()
{
    ToolCatalog::RegisterClass<ToolCamera>(TOOL_CAMERA);
    ToolCatalog::RegisterClass<ToolDisplayOptions>(TOOL_DISPLAY_OPTIONS);
    ToolCatalog::RegisterClass<ToolOptions>(TOOL_OPTIONS);
    ToolCatalog::RegisterClass<ToolSelect>(TOOL_SELECT);
}

void RegisterCommands()
{
    RegisterToolCommands();
    RegisterSelectionCommands();
}

}  // namespace qvt::tools
