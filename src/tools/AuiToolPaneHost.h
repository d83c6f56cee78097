#pragma once
// Tool panes docked through the main frame's docking manager: on the left, dock position 0, fixed size, never
// floating.

#include "tools/ToolHost.h"

#include <wx/aui/framemanager.h>

class AuiToolPaneHost : public ToolPaneHost {
public:
    explicit AuiToolPaneHost(wxAuiManager& manager) : m_manager(manager) {}

    void AddPane(wxWindow* window, const ToolPaneInfo& info) override;
    void DetachPane(wxWindow* window) override;
    void ReattachPane(wxWindow* window) override;
    void ShowPane(const wxString& name, bool show) override;
    bool IsPaneShown(const wxString& name) const override;
    void Update() override;

private:
    wxAuiManager& m_manager;
    // How the window detached last was docked.
    wxAuiPaneInfo m_detached;
};
