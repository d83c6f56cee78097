#pragma once
// The commands that the tool framework registers: each tool row's command opens its tool (its open rule enables
// the command; a row whose class is not registered is not available yet), the editing modes and their switch, and
// the field camera's presets, zoom steps and centring.

namespace qvt::tools {

void RegisterToolCommands();

}  // namespace qvt::tools
