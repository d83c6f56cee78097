#include "tools/Register.h"

#include "tools/ToolCatalog.h"
#include "tools/ToolDisplayOptions.h"

namespace qvt::tools {

void RegisterTools()
{
    ToolCatalog::RegisterClass<ToolDisplayOptions>(TOOL_DISPLAY_OPTIONS);
}

}  // namespace qvt::tools
