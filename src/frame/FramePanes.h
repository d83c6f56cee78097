#pragma once
// The docked panes of the main frame and how they show: the main view in the centre ("panelMain"), the
// timeline at the bottom ("PanelTimeline"), the two tool bars at the top ("tb" above "tbt") and the
// information panel at the left ("Information"); the tool switcher adds "Welcome" and "ToolPane" beside it.

#include <wx/aui/framemanager.h>
#include <wx/string.h>

class InfoPanel;
class MainToolbar;
class ToggleToolbar;
class PanelMain;
class wxFrame;

namespace qvt::frame {

enum PaneGroup { PANES_INFORMATION = 16, PANES_TOOLBARS = 64, PANES_TIMELINE = 128, PANES_ALL = 240 };

extern const char* const kPanelMainPane;
extern const char* const kTimelinePane;
extern const char* const kToolbarPane;
extern const char* const kToggleToolbarPane;
extern const char* const kInformationPane;
extern const char* const kWelcomePane;
extern const char* const kToolPane;

// The windows of the five panes, all children of the frame.
struct FramePaneWindows {
    PanelMain* panelMain = nullptr;
    wxWindow* timeline = nullptr;
    MainToolbar* toolbar = nullptr;
    ToggleToolbar* toggleToolbar = nullptr;
    InfoPanel* information = nullptr;
};

// Makes the five panes' windows on frame and docks them; exactly these five are shown afterwards. The layout
// is applied by the caller. The main tool bar has the cascade tool's button only when it is enabled.
FramePaneWindows CreatePanes(wxFrame* frame, wxAuiManager& manager, bool cascadeEnabled = false);

// Flips the panes of a group, 16 the information panel with the open tool's pane ("Welcome" while
// welcomeOpen, else "ToolPane"), 64 the tool bars, 128 the timeline; 240 shows all five when the timeline is
// hidden and hides them all when it is shown. Other groups change nothing. The layout is applied by the caller.
void TogglePanes(wxAuiManager& manager, int group, bool welcomeOpen);

}  // namespace qvt::frame
