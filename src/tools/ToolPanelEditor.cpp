/*
 * Gives an editor panel its own undo history and refreshes panel and frame after each undo or redo
 * step.
 */
#include "tools/ToolPanelEditor.h"

#include "field/Gui.h"
#include "tools/ToolSingleton.h"
#include "edits/History.h"
#include "edits/ValueEdits.h"

ToolPanelEditor::ToolPanelEditor(wxWindow* parent)
    : ToolPanel(parent, false, true),
      m_gui(Gui::GetInstance()),
      m_history(std::make_unique<qvt::edits::History>()),
      m_values(std::make_unique<qvt::edits::ValueHistory>(*m_history))
{
    // The release event propagates up from the sliders inside the panel, so one binding here ends
    // the burst for them all.
    Bind(wxEVT_SCROLL_THUMBRELEASE, &ToolPanelEditor::OnSliderReleased, this);
}

void ToolPanelEditor::OnSliderReleased(wxScrollEvent& event)
{
    m_values->EndBurst();
    event.Skip();
}

// Defaulted here, where the history types are complete, as unique_ptr needs to delete them.
ToolPanelEditor::~ToolPanelEditor() = default;

bool ToolPanelEditor::CanUndo()
{
    return m_history->CanUndo();
}

bool ToolPanelEditor::CanRedo()
{
    return m_history->CanRedo();
}

bool ToolPanelEditor::Undo()
{
    m_history->Undo();
    RefreshAfterUndo();
    return true;
}

bool ToolPanelEditor::Redo()
{
    m_history->Redo();
    RefreshAfterUndo();
    return true;
}

void ToolPanelEditor::RefreshAfterUndo()
{
    UpdateToolDisplay();
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->RefreshDisplay();
}
