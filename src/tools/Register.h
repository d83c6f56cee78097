#pragma once
// The tool framework's own tools (camera, display options, options) register their classes with the tool
// catalog.

namespace qvt::tools {

void RegisterTools();

}  // namespace qvt::tools
