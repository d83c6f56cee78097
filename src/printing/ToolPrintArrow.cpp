/*
 * Passes the drill page's mouse events and the panel's buttons on to the arrow editor, which holds
 * the arrow's state. After a release, a grabbed end, a reset or a panel command, Sync makes the
 * tool claim presses before picking just while the editor is armed. Presses on an arrow's end come
 * in through TakePageHit instead of Press.
 */
#include "printing/ToolPrintArrow.h"

#include "tools/PanelRows.h"
#include "tools/ToolHost.h"
#include "tools/mySkinButtons.h"
#include "views/DrillPanel.h"

#include <wx/intl.h>

namespace qvt::printing {

ToolPrintArrow::ToolPrintArrow(ToolHost* host) : Tool(true)
{
    SetHost(host);
    Sync();
}

ToolPanel* ToolPrintArrow::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolPAPanel(parent, *this);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}

bool ToolPrintArrow::Press(const views::ToolPointer& pointer)
{
    if (pointer.view != views::ToolView::DrillPage)
        return false;
    return m_editor.Press(pointer.field);
}

void ToolPrintArrow::Drag(const views::ToolPointer& pointer)
{
    m_editor.Drag(pointer.field);
}

void ToolPrintArrow::Release(const views::ToolPointer&)
{
    m_editor.Release();
    Sync();
}

bool ToolPrintArrow::TakePageHit(const views::ToolHit& hit)
{
    // Other kinds of hit are refused with false, as is an arrow node without its arrow.
    if (hit.kind != views::ToolHit::Kind::ArrowNode || !hit.arrow)
        return false;
    m_editor.Select(hit.arrow, hit.node);
    Sync();
    return true;
}

bool ToolPrintArrow::Reset(ToolResetReason)
{
    m_editor.Forget();
    Sync();
    return true;
}

void ToolPrintArrow::NewArrow()
{
    m_editor.Arm();
    Sync();
}

bool ToolPrintArrow::DeleteArrow()
{
    const bool deleted = m_editor.Delete();
    // Runs whether or not an arrow was deleted, since the call may have changed the armed state;
    // only a real deletion is redrawn.
    Sync();
    if (deleted)
        Redraw();
    return deleted;
}

void ToolPrintArrow::Redraw()
{
    // The constructor's default host is null; such a tool has nothing to redraw.
    ToolHost* host = GetHost();
    if (!host)
        return;
    host->UpdateUndoRedoButtons();
    host->RefreshDisplay();
    if (DrillPanel* page = host->GetDrillPage())
        page->Refresh(true);
}

ToolPAPanel::ToolPAPanel(wxWindow* parent, ToolPrintArrow& tool) : ToolPanel(parent, false, true), m_tool(tool)
{
    CreateSection0(_("Create + Edit"));
    tools::PanelRows rows(*this, 0);
    rows.Button(kNewArrow, _("New Arrow"))->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_tool.NewArrow(); });
    rows.Button(kDelete, _("Delete"))->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_tool.DeleteArrow(); });
    rows.Gap();
    LayoutSections();
}

}  // namespace qvt::printing
