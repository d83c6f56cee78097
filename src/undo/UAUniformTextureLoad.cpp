/*
 * Has the editor load one of two images into a uniform part, as its colour map or its shape,
 * alternating between them on success.
 */
#include "undo/UAUniformTextureLoad.h"

#include "figures/UniformEditorLink.h"

#include <utility>

UAUniformTextureLoad::UAUniformTextureLoad(UniformEditorLink* editor, UniformPart* part, const wxString& nextFolder,
                                           const wxString& otherFolder, const wxString& nextFile,
                                           const wxString& otherFile, bool shape)
    : m_editor(editor), m_part(part), m_nextFile(nextFile), m_otherFile(otherFile), m_nextFolder(nextFolder),
      m_otherFolder(otherFolder), m_shape(shape)
{
}

void UAUniformTextureLoad::HandleUndo()
{
    // The tests run left to right, so both pointers are known to be set before the load uses them.
    if (!m_editor || !m_part || !m_editor->LoadTexture(m_nextFolder, m_nextFile, *m_part, m_shape))
        return;
    std::swap(m_nextFile, m_otherFile);
    std::swap(m_nextFolder, m_otherFolder);
}
