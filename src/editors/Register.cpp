/*
 * Registers the canvas, canvas usage mapping, flag and drum editor tools with the tool catalog,
 * each class under its own TOOL_ identifier; nothing is registered until RegisterTools is called.
 */
#include "editors/Register.h"

#include "editors/ToolCanvasEditor.h"
#include "editors/ToolCanvasUsageMapping.h"
#include "editors/ToolDrumEditor.h"
#include "editors/ToolFlagEditor.h"
#include "tools/ToolCatalog.h"

namespace qvt::editors {

void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolCanvasEditor>(TOOL_CANVAS_EDITOR);
    tools::ToolCatalog::RegisterClass<ToolCanvasUsageMapping>(TOOL_CANVAS_USAGE_MAPPING);
    tools::ToolCatalog::RegisterClass<ToolFlagEditor>(TOOL_FLAG_EDITOR);
    tools::ToolCatalog::RegisterClass<ToolDrumEditor>(TOOL_DRUM_EDITOR);
}

}  // namespace qvt::editors
