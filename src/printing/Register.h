#pragma once
// The print-page tools register their classes with the tool catalog (tools/ToolCatalog.h), and the dot sheets
// their printout with the frame's print commands (frame/PrintCommands.h).

namespace qvt::printing {

void RegisterTools();

}  // namespace qvt::printing
