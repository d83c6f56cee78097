#pragma once
// The application's own command: File > Language, which chooses the language and rebuilds the main frame in it.

namespace qvt::app {

void RegisterCommands();

}  // namespace qvt::app
