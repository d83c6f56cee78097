#include "tools/AuiToolPaneHost.h"

#include <wx/aui/framemanager.h>

void AuiToolPaneHost::AddPane(wxWindow* window, const ToolPaneInfo& info)
{
    wxAuiPaneInfo pane;
    pane.Name(info.name)
        .Caption(info.caption)
        .Layer(0)
        .Row(0)
        .Position(0)
        .Left()
        .MinSize(info.minSize)
        .DestroyOnClose(info.destroyOnClose)
        .Floatable(false)
        .Fixed()
        .CloseButton(info.closeButton);
    m_manager.AddPane(window, pane);
}

void AuiToolPaneHost::DetachPane(wxWindow* window)
{
    m_detached = m_manager.GetPane(window);
    m_manager.DetachPane(window);
}

void AuiToolPaneHost::ReattachPane(wxWindow* window)
{
    // Docked again from a fresh description, the pane lost what the docking manager had worked out for it, and the
    // welcome page and every tool shown after it came up at the pane's least height.
    if (!window || m_detached.window != window)
        return;
    m_manager.AddPane(window, m_detached);
    m_detached = wxAuiPaneInfo();
}

void AuiToolPaneHost::ShowPane(const wxString& name, bool show)
{
    wxAuiPaneInfo& pane = m_manager.GetPane(name);
    if (pane.IsOk())
        pane.Show(show);
}

bool AuiToolPaneHost::IsPaneShown(const wxString& name) const
{
    const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_manager).GetPane(name);
    return pane.IsOk() && pane.IsShown();
}

void AuiToolPaneHost::Update()
{
    m_manager.Update();
}
