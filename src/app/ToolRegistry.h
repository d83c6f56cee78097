#pragma once
// The one place that has every folder register its tools with the tool catalog and its commands with the command
// registry: the program calls it once before the main frame is built, the tests at every reset of the program's
// state. A new folder adds its Register calls here.

namespace qvt::app {

// Forgets what was registered, then registers every tool and every command of the program.
void RegisterTools();

}  // namespace qvt::app
