#pragma once
// What the tools and the commands need of the main window, as small interfaces so that they run against fakes in
// tests: the docking of panes (ToolPaneHost, the frame's docking manager in the program) and the frame's services
// to the tool switcher (ToolFrame), both for the switcher alone; and the host (ToolHost) through which every tool
// and every command handler reaches the program's window.

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class DrillDocument;
class DrillPanel;
class PanelMain;
class PanelTimeline;
class ToolSingleton;
class wxWindow;

// The program's own command event that asks the main frame to open a tool; its id is the tool id.
wxDECLARE_EVENT(EVT_SET_TOOL, wxCommandEvent);

// How a tool pane is docked: on the left, fixed size, never floating.
struct ToolPaneInfo {
    wxString name;
    wxString caption;
    wxSize minSize{155, 150};
    bool closeButton = true;
    bool destroyOnClose = false;
};

class ToolPaneHost {
public:
    virtual ~ToolPaneHost() = default;
    virtual void AddPane(wxWindow* window, const ToolPaneInfo& info) = 0;
    virtual void DetachPane(wxWindow* window) = 0;
    // Docks the window detached last again, just as it was docked (its size and its place among the panes).
    virtual void ReattachPane(wxWindow* window) = 0;
    virtual void ShowPane(const wxString& name, bool show) = 0;
    virtual bool IsPaneShown(const wxString& name) const = 0;
    // Applies the layout.
    virtual void Update() = 0;
};

class ToolFrame {
public:
    virtual ~ToolFrame() = default;
    // The parent of every tool panel.
    virtual wxWindow* GetToolParent() = 0;
    virtual void TogglePanes(int group) = 0;
    virtual void HighlightTool(int toolId, bool highlight) = 0;
    virtual void RefreshDisplay() = 0;
    virtual void SetSelectionModeToggle(int toolMode) = 0;
    virtual void UpdateToggleToolbar() = 0;
    // Queues a set-tool request that the frame hands to ToolSingleton::SetTool once the event loop delivers it.
    virtual void QueueSetTool(int toolId) = 0;
};

// What a tool or a command handler reaches of the main window: the open drill's document, the switcher, the parent
// of its dialogs, the views and the status line. Tools get it from the switcher (Tool::GetHost), command handlers
// as their argument (tools/CommandRegistry.h); none of them needs the frame itself, so that every folder above the
// tools, the frame's included, stands on this one interface. The frame implements it.
class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The open drill: its files, its production and its title.
    virtual DrillDocument& GetDocument() const = 0;
    // The tool switcher: the open tool, the editing mode and the views' display mode.
    virtual ToolSingleton& GetSwitcher() = 0;
    // The parent of the dialogs a tool or a command opens.
    virtual wxWindow* GetDialogParent() = 0;

    // ---- The views ---------------------------------------------------------------------------------------------
    // Redraws the views after the drill or what they show changed.
    virtual void RefreshDisplay() = 0;
    // Paints at once what waits to be painted, before work that holds the event loop for a while.
    virtual void RepaintNow() = 0;
    // Switches the view (700 the drill page, 701 3D, 702 the top view), closing an open editor first when asked;
    // nothing changes when the editor will not close.
    virtual void SetViewMode(int mode, bool closeEditors) = 0;
    // The main panel with the 3D view and the drill page, the drill page and the timeline pane: null while the
    // window has no panes.
    virtual PanelMain* GetPanelMain() const = 0;
    virtual DrillPanel* GetDrillPage() const = 0;
    virtual PanelTimeline* GetTimelinePanel() const = 0;
    // The bars' undo and redo buttons follow the history (after an edit that a command made).
    virtual void UpdateUndoRedoButtons() = 0;
    // The line of text that tells what just happened.
    virtual void ShowStatus(const wxString& text) = 0;

    // ---- The open drill's file -----------------------------------------------------------------------------
    // Asks whether the changes are to be saved, and saves them when the answer is yes; false when the user
    // cancelled or the save did not happen, and what was about to replace the drill must not go on.
    virtual bool AskToSaveChanges() = 0;
    // File > Open: the question above, then a drill file chosen in a dialog and opened; false when nothing was
    // opened (a question or the dialog cancelled).
    virtual bool OpenFromDialog() = 0;
    // "Save Drill As": true when the drill was saved into the chosen file. A host without a window saves nothing.
    virtual bool SaveDrillAs() { return false; }
};
