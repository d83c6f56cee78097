#pragma once
// The accessories worn on one region of the editor's figure ("Head", "Body", ...): all of them, so that a region
// that wears two (a shako and its plume) gets both back.

#include "undo/UndoAction.h"

#include <wx/string.h>

#include <vector>

class UniformEditorLink;
class UniformPart;

class UAUniformAccessory : public UndoAction {
public:
    // worn: what the region wears now (none: empty), put back by the first call; other: what the edit hangs.
    UAUniformAccessory(UniformEditorLink* editor, const wxString& region, std::vector<UniformPart*> worn,
                       std::vector<UniformPart*> other);
    void HandleUndo() override;

private:
    UniformEditorLink* m_editor;
    wxString m_region;
    std::vector<UniformPart*> m_next;
    std::vector<UniformPart*> m_other;
};
