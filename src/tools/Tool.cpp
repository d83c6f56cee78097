/*
 * Supplies a tool's default behaviour: undo, redo and refresh go to the panel while there is one;
 * without one the answers are false and the refresh does nothing.
 */
#include "tools/Tool.h"

#include "tools/ToolPanel.h"

Tool::Tool(bool takesLeftMouseDown) : m_takesLeftMouseDown(takesLeftMouseDown) {}

Tool::~Tool() = default;

bool Tool::CanRedo() { return m_panel && m_panel->CanRedo(); }
bool Tool::CanUndo() { return m_panel && m_panel->CanUndo(); }
void Tool::Draw(unsigned int) {}
bool Tool::IsRestrictingFunctionality() { return false; }
bool Tool::HasLocalUndo() { return m_panel && m_panel->HasLocalUndo(); }
bool Tool::Undo() { return m_panel && m_panel->Undo(); }
bool Tool::Redo() { return m_panel && m_panel->Redo(); }

void Tool::UpdateToolDisplay()
{
    if (m_panel)
        m_panel->UpdateToolDisplay();
}

bool Tool::Reset(ToolResetReason)
{
    return false;
}

bool Tool::ClosePanel(bool force)
{
    if (!m_panel)
        return true;
    // The panel's close handler destroys it; a handler that vetoes keeps it.
    if (!m_panel->Close(force))
        return false;
    // A refused close has returned above with the pointer kept; after an accepted one the panel
    // must not be reached again.
    m_panel = nullptr;
    return true;
}
