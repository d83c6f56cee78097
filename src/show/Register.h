#pragma once
// The show's tools register their classes with the tool catalog: the show manager (ToolShowManager.h), the
// props tool (ToolProps.h) and the render tool (ToolRender.h); its commands register their handlers with the
// command registry: File > Export Production and File > Export Show (ShowArchiveCommands.h).

namespace qvt::show {

void RegisterTools();
void RegisterCommands();

}  // namespace qvt::show
