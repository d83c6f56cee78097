#pragma once
// The print-page tools register their classes with the tool catalog (tools/ToolCatalog.h) and the print commands
// theirs with the command registry (PrintMenu.h); the drill page reads its paper and margins from printing's page
// setup (PrintSettings.h).

namespace qvt::printing {

void RegisterTools();
void RegisterCommands();

}  // namespace qvt::printing
