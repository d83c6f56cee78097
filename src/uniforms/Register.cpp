/*
 * Enters ToolUniformEditor in the tool catalog under its id when RegisterTools is called.
 */
#include "uniforms/Register.h"

#include "tools/ToolCatalog.h"
#include "uniforms/ToolUniformEditor.h"

namespace qvt::uniforms {

void RegisterTools()
{
    tools::ToolCatalog::RegisterClass<ToolUniformEditor>(TOOL_UNIFORM_EDITOR);
}

}  // namespace qvt::uniforms
