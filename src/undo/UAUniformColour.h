#pragma once
// The colour of one part of the uniform in the editor, and whether it is put on the part at all (colour off).

#include "undo/UndoAction.h"

#include <wx/colour.h>

class UniformEditorLink;
class UniformPart;

class UAUniformColour : public UndoAction {
public:
    // next: the part's colour and flag now, applied by the first call; other: the ones the edit gives it.
    UAUniformColour(UniformEditorLink* editor, UniformPart* part, const wxColour& nextColour, bool nextOff,
                    const wxColour& otherColour, bool otherOff);
    // Puts the held colour and flag on the part, shows the part in the editor, and keeps the part's for the next call.
    void HandleUndo() override;

private:
    UniformEditorLink* m_editor;
    UniformPart* m_part;
    wxColour m_nextColour;
    bool m_nextOff;
    wxColour m_otherColour;
    bool m_otherOff;
};
