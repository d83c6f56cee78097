#pragma once
// The canvas editor, the canvas usage map and the drum-set and flag editors register their classes with the tool
// catalog (tools/ToolCatalog.h).

namespace qvt::editors {

void RegisterTools();

}  // namespace qvt::editors
