#pragma once
// The tool framework's own tools (camera, display options, options) register their classes with the tool
// catalog, and its commands with the command registry: the tool rows' commands, the editing modes, the camera's
// keys (ToolCommands.h) and the commands on the selection and the history (SelectionCommands.h).

namespace qvt::tools {

void RegisterTools();
void RegisterCommands();

}  // namespace qvt::tools
