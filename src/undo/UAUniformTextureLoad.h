#pragma once
// The image of one part of the uniform in the editor: its colour map, or its alpha map (the shape).

#include "undo/UndoAction.h"

#include <wx/string.h>

class UniformEditorLink;
class UniformPart;

class UAUniformTextureLoad : public UndoAction {
public:
    // next: the folder and file the part shows now, loaded by the first call; other: the ones the edit loads.
    UAUniformTextureLoad(UniformEditorLink* editor, UniformPart* part, const wxString& nextFolder,
                         const wxString& otherFolder, const wxString& nextFile, const wxString& otherFile,
                         bool shape);
    // Loads the held image into the part; only when it loaded do the two images change places, so that a failed
    // load (the image is gone) leaves the step pointing at the image the part still shows.
    void HandleUndo() override;

private:
    UniformEditorLink* m_editor;
    UniformPart* m_part;
    wxString m_nextFile;
    wxString m_otherFile;
    wxString m_nextFolder;
    wxString m_otherFolder;
    bool m_shape;
};
