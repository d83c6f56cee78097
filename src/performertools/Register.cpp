#include "performertools/Register.h"

#include "performertools/ToolWelcome.h"
#include "tools/ToolCatalog.h"

namespace qvt::performertools {

void RegisterTools()
{
    tools::ToolCatalog::Register(TOOL_WELCOME, [](const tools::ToolOpenContext&) {
        return std::make_unique<ToolWelcome>();
    });
}

}  // namespace qvt::performertools
