#include "show/Register.h"

#include "foundation/CommandIds.h"
#include "show/ShowArchiveCommands.h"
#include "tools/CommandRegistry.h"

namespace qvt::show {

void RegisterCommands()
{
    using tools::CommandRegistry;
    CommandRegistry::Register(commands::CMD_EXPORT_PRODUCTION, [](ToolHost& host, const tools::Command&) {
        ShowArchiveCommands::ExportProduction(host);
    });
    CommandRegistry::Register(commands::CMD_EXPORT_SHOW,
                              [](ToolHost& host, const tools::Command&) { ShowArchiveCommands::ExportShow(host); });
}

}  // namespace qvt::show
