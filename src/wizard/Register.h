#pragma once
// The wizard's command registers its handler with the command registry: File > Wizard (Home), which runs the
// new-drill wizard over the host's window.

namespace qvt::wizard {

void RegisterCommands();

}  // namespace qvt::wizard
