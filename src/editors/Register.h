#pragma once
// The canvas editor registers its class with the tool catalog (tools/ToolCatalog.h).

namespace qvt::editors {

void RegisterTools();

}  // namespace qvt::editors
