#pragma once
// The accessory hung on one region of the editor's figure ("Head", "Body", ...), or none ("None").

#include "undo/UndoAction.h"

#include <wx/string.h>

class UniformEditorLink;
class UniformPart;

class UAUniformAccessory : public UndoAction {
public:
    // next: the accessory worn there now ("None" and null for none), put back by the first call; other: the one
    // the edit hangs.
    UAUniformAccessory(UniformEditorLink* editor, const wxString& region, const wxString& nextName,
                       UniformPart* nextPart, const wxString& otherName, UniformPart* otherPart);
    void HandleUndo() override;

private:
    UniformEditorLink* m_editor;
    wxString m_region;
    wxString m_nextName;
    UniformPart* m_nextPart;
    wxString m_otherName;
    UniformPart* m_otherPart;
};
