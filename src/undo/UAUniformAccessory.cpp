#include "undo/UAUniformAccessory.h"

#include "figures/UniformEditorLink.h"

#include <utility>

UAUniformAccessory::UAUniformAccessory(UniformEditorLink* editor, const wxString& region, const wxString& nextName,
                                       UniformPart* nextPart, const wxString& otherName, UniformPart* otherPart)
    : m_editor(editor), m_region(region), m_nextName(nextName), m_nextPart(nextPart), m_otherName(otherName),
      m_otherPart(otherPart)
{
}

void UAUniformAccessory::HandleUndo()
{
    if (!m_editor)
        return;
    if (m_nextName == "None" || !m_nextPart)
        m_editor->DetachAccessory(m_region);
    else
        m_editor->AttachAccessory(m_nextPart);
    std::swap(m_nextName, m_otherName);
    std::swap(m_nextPart, m_otherPart);
}
