#include "app/Register.h"

#include "app/Quorvant.h"
#include "foundation/CommandIds.h"
#include "tools/CommandRegistry.h"

#include <wx/log.h>

namespace qvt::app {

void RegisterCommands()
{
    tools::CommandRegistry::Register(commands::CMD_LANGUAGE, [](ToolHost&, const tools::Command&) {
        // Only the program itself rebuilds its frame; a host without the application (a test's) has no language.
        if (auto* program = dynamic_cast<Quorvant*>(wxTheApp))
            program->SelectLanguage();
        else
            wxLogStatus("DrillFrame::OnLanguage - no application to change the language of");
    });
}

}  // namespace qvt::app
