#pragma once
// The uniform editor registers its class with the tool catalog (tools/ToolCatalog.h).

namespace qvt::uniforms {

void RegisterTools();

}  // namespace qvt::uniforms
