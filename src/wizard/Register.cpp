/*
 * Ties the wizard command to a handler that opens the wizard on whichever host issued it.
 */
#include "wizard/Register.h"

#include "foundation/CommandIds.h"
#include "tools/CommandRegistry.h"
#include "wizard/Wizard.h"

namespace qvt::wizard {

void RegisterCommands()
{
    tools::CommandRegistry::Register(commands::CMD_WIZARD,
                                     [](ToolHost& host, const tools::Command&) { Wizard::Run(host); });
}

}  // namespace qvt::wizard
