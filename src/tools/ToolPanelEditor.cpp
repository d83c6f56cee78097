#include "tools/ToolPanelEditor.h"

#include "field/Gui.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"

ToolPanelEditor::ToolPanelEditor(wxWindow* parent)
    : ToolPanel(parent, false, true), m_gui(Gui::GetInstance()), m_undo(std::make_unique<UndoSingleton>())
{
}

ToolPanelEditor::~ToolPanelEditor() = default;

bool ToolPanelEditor::CanUndo()
{
    return m_undo->CanUndo();
}

bool ToolPanelEditor::CanRedo()
{
    return m_undo->CanRedo();
}

bool ToolPanelEditor::Undo()
{
    m_undo->Undo();
    RefreshAfterUndo();
    return true;
}

bool ToolPanelEditor::Redo()
{
    m_undo->Redo();
    RefreshAfterUndo();
    return true;
}

void ToolPanelEditor::RefreshAfterUndo()
{
    UpdateToolDisplay();
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->RefreshDisplay();
}
