#include "editors/Register.h"

#include "editors/ToolCanvasEditor.h"
#include "tools/ToolCatalog.h"

namespace qvt::editors {

void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolCanvasEditor>(TOOL_CANVAS_EDITOR);
}

}  // namespace qvt::editors
