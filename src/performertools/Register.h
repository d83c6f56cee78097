#pragma once
// The performer and set tools register their classes with the tool catalog (tools/ToolCatalog.h).

namespace qvt::performertools {

void RegisterTools();

}  // namespace qvt::performertools
