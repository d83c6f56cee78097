#pragma once
// The canvas editor and the canvas usage map register their classes with the tool catalog (tools/ToolCatalog.h).

namespace qvt::editors {

void RegisterTools();

}  // namespace qvt::editors
