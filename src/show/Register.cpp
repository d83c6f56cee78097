/*
 * Enters the show tools in the tool catalog by class and id, and the two export commands in the
 * command registry, each handing its host to ShowArchiveCommands.
 */
#include "show/Register.h"

#include "foundation/CommandIds.h"
#include "show/ShowArchiveCommands.h"
#include "show/ToolProps.h"
#include "show/ToolRender.h"
#include "show/ToolShowManager.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolCatalog.h"

namespace qvt::show {

void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolShowManager>(TOOL_SHOW_MANAGER);
    tools::ToolCatalog::RegisterClass<ToolProps>(TOOL_PROPS);
    tools::ToolCatalog::RegisterClass<ToolRender>(TOOL_RENDER);
}

void RegisterCommands()
{
    using tools::CommandRegistry;
    // The lambda captures nothing and takes the host at each call, so the registration keeps no
    // host alive.
    CommandRegistry::Register(commands::CMD_EXPORT_PRODUCTION, [](ToolHost& host, const tools::Command&) {
        ShowArchiveCommands::ExportProduction(host);
    });
    CommandRegistry::Register(commands::CMD_EXPORT_SHOW,
                              [](ToolHost& host, const tools::Command&) { ShowArchiveCommands::ExportShow(host); });
}

}  // namespace qvt::show
