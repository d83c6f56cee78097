#include "editors/Register.h"

#include "editors/ToolCanvasEditor.h"
#include "editors/ToolCanvasUsageMapping.h"
#include "tools/ToolCatalog.h"

namespace qvt::editors {

void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolCanvasEditor>(TOOL_CANVAS_EDITOR);
    tools::ToolCatalog::RegisterClass<ToolCanvasUsageMapping>(TOOL_CANVAS_USAGE_MAPPING);
}

}  // namespace qvt::editors
