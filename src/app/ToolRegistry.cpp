/*
 * Rebuilds the program's tool catalog and command registry from nothing. Both are emptied, the
 * tool folders then register their tools, and the command folders register their commands last.
 * The code keeps no state of its own; everything lands in the two registries.
 */
#include "app/ToolRegistry.h"

#include "app/Register.h"
#include "shell/Register.h"

#include "editors/Register.h"
#include "formtools/Register.h"
#include "frame/Register.h"
#include "performertools/Register.h"
#include "printing/Register.h"
#include "show/Register.h"
#include "timeline/Register.h"
#include "tools/CommandRegistry.h"
#include "tools/Register.h"
#include "tools/ToolCatalog.h"
#include "uniforms/Register.h"
#include "webui/Register.h"
#include "wizard/Register.h"

namespace qvt::app {

void RegisterTools()
{
    // Emptying both first lets the function run again, as at a reset, without adding to the
    // earlier registrations.
    tools::ToolCatalog::ForgetRegistrations();
    tools::CommandRegistry::ForgetRegistrations();
    tools::RegisterTools();
    formtools::RegisterTools();
    performertools::RegisterTools();
    printing::RegisterTools();
    editors::RegisterTools();
    uniforms::RegisterTools();
    show::RegisterTools();

    tools::RegisterCommands();
    timeline::RegisterCommands();
    printing::RegisterCommands();
    show::RegisterCommands();
    frame::RegisterCommands();
    webui::RegisterCommands();
    wizard::RegisterCommands();
    shell::RegisterCommands();
    app::RegisterCommands();
}

}  // namespace qvt::app
