#include "performertools/Register.h"

#include "performertools/ToolWelcome.h"
#include "tools/ToolCatalog.h"

namespace qvt::performertools {

void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolWelcome>(TOOL_WELCOME);
}

}  // namespace qvt::performertools
