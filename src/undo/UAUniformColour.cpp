/*
 * Writes a held colour and its off flag to a uniform part, then exchanges the held pair with the
 * other one for the next call.
 */
#include "undo/UAUniformColour.h"

#include "figures/UniformEditorLink.h"
#include "figures/UniformPart.h"

#include <utility>

UAUniformColour::UAUniformColour(UniformEditorLink* editor, UniformPart* part, const wxColour& nextColour,
                                 bool nextOff, const wxColour& otherColour, bool otherOff)
    : m_editor(editor), m_part(part), m_nextColour(nextColour), m_nextOff(nextOff), m_otherColour(otherColour),
      m_otherOff(otherOff)
{
}

void UAUniformColour::HandleUndo()
{
    if (!m_part)
        return;
    m_part->colour = m_nextColour;
    m_part->colourOff = m_nextOff;
    if (m_editor)
        m_editor->SetCurrentPart(m_part);
    // Swapped even without an editor, since the part has already changed by then.
    std::swap(m_nextColour, m_otherColour);
    std::swap(m_nextOff, m_otherOff);
}
