#pragma once
// The base of the editor panels (canvas, drum set, flag, uniform): a tool panel with its own undo stack, so
// that edits inside an editor are undone and redone there and not on the drill's undo stack.
//
// An editor records each change of a setting through GetValues() (edits/ValueEdits.h: the value as it was, one
// step, no undo class of its own); a change made while a slider of the panel is dragged asks for merging, and the
// slider let go ends the burst, so that one drag is one step. Its panel is built of qvt::tools::PanelRows.

#include "tools/ToolPanel.h"

#include <memory>

class Gui;

namespace qvt::edits {
class History;
class ValueHistory;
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
    // The changes of the editor's settings, as steps of its history.
    qvt::edits::ValueHistory& GetValues() { return *m_values; }

protected:
    Gui* m_gui;

private:
    void RefreshAfterUndo();
    void OnSliderReleased(wxScrollEvent& event);

    std::unique_ptr<qvt::edits::History> m_history;
    std::unique_ptr<qvt::edits::ValueHistory> m_values;
};
