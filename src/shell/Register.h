#pragma once
// The shell's commands: Help > About and Help > Credits, each a modal dialog over the main frame.

namespace qvt::shell {

void RegisterCommands();

}  // namespace qvt::shell
