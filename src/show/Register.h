#pragma once
// The show's commands register their handlers with the command registry: File > Export Production and File >
// Export Show (ShowArchiveCommands.h).

namespace qvt::show {

void RegisterCommands();

}  // namespace qvt::show
