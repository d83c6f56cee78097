#pragma once
// The base of the editor panels (canvas, drum set, flag, uniform): a tool panel with its own undo stack, so
// that edits inside an editor are undone and redone there and not on the drill's undo stack.

#include "tools/ToolPanel.h"

#include <memory>

class Gui;

namespace qvt::edits {
class History;
}

class ToolPanelEditor : public ToolPanel {
public:
    explicit ToolPanelEditor(wxWindow* parent);
    ~ToolPanelEditor() override;

    bool CanUndo() override;
    bool CanRedo() override;
    bool HasLocalUndo() override { return true; }
    // Undo (redo) one local step, refresh the panel and the views; always handled.
    bool Undo() override;
    bool Redo() override;

    // The editor's own history: its edits commit onto it.
    qvt::edits::History& GetHistory() { return *m_history; }

protected:
    Gui* m_gui;

private:
    void RefreshAfterUndo();

    std::unique_ptr<qvt::edits::History> m_history;
};
