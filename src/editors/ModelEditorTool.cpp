/*
 * Joins a model editor's panel to its tool: it leaves the drill page for the 3D view, links panel
 * and tool both ways, and hands draw calls to the preview.
 */
#include "editors/ModelEditorTool.h"

#include "tools/ToolHost.h"
#include "tools/ToolPanel.h"
#include "views/PanelMain.h"

void ModelEditorTool::ShowThe3DView()
{
    ToolHost* host = GetHost();
    if (host && host->GetPanelMain() && host->GetPanelMain()->GetDisplayMode() == PanelMain::kDrillPage)
        host->SetViewMode(PanelMain::kPerspective, false);
}

ToolPanel* ModelEditorTool::Adopt(ToolPanel* panel)
{
    panel->SetTool(this);
    SetPanel(panel);
    if (ToolHost* host = GetHost())
        host->RefreshDisplay();
    return panel;
}

void ModelEditorTool::Draw(unsigned int renderMode)
{
    if (GetPanel() && m_drawPreview)
        m_drawPreview(renderMode);
}

// Only a shutdown gives false; no reset touches the panel.
bool ModelEditorTool::Reset(ToolResetReason reason)
{
    return reason != ToolResetReason::Shutdown;
}
