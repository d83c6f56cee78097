#pragma once
// The one place that has every tool folder register its tools with the tool catalog: the program calls it once
// before the main frame is built, the tests at every reset of the program's state. A new tool folder adds its
// Register call here.

namespace qvt::app {

// Forgets what was registered, then registers every tool of the program.
void RegisterTools();

}  // namespace qvt::app
