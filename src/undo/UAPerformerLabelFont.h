#pragma once
// The label font that all performer labels share (the performer list's), changed through the label panel.

#include "undo/UndoAction.h"

#include <wx/font.h>

class UAPerformerLabelFont : public UndoAction {
public:
    explicit UAPerformerLabelFont(const wxFont& font);
    void HandleUndo() override;

private:
    wxFont m_font;
};
