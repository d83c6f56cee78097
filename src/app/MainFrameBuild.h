#pragma once
// Building the main frame, the first of a run or one in place of the running frame (a change of language).

class DrillFrame;
class wxWindow;

namespace qvt::app {

// Closes the running main frame, if any, as the user's close does (its unsaved-changes question may refuse: then
// nothing is built and null comes back), then registers every tool and command and builds the next frame: 980 x
// 750, maximised, the application's top window, shown, its main panel started with a new drill.
DrillFrame* ReplaceMainFrame(wxWindow* running, bool cascadeEnabled);

}  // namespace qvt::app
