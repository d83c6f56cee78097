/*
 * Hangs one stored list of accessories on a region of the figure, then exchanges the two lists so
 * that successive calls alternate between them.
 */
#include "undo/UAUniformAccessory.h"

#include "figures/UniformEditorLink.h"

#include <utility>

UAUniformAccessory::UAUniformAccessory(UniformEditorLink* editor, const wxString& region,
                                       std::vector<UniformPart*> worn, std::vector<UniformPart*> other)
    : m_editor(editor), m_region(region), m_next(std::move(worn)), m_other(std::move(other))
{
}

void UAUniformAccessory::HandleUndo()
{
    if (!m_editor)
        return;
    m_editor->Wear(m_region, m_next);
    std::swap(m_next, m_other);
}
