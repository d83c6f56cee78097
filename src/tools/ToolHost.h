#pragma once
// What the tool switcher needs of the main window, as two small interfaces so that the switcher's rules run
// against fakes in tests: the docking of panes (ToolPaneHost, the frame's docking manager in the program) and
// the frame's own services (ToolFrame).

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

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
