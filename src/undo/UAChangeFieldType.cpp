/*
 * Records the field's state on construction, which must come before the edit, since the first
 * HandleUndo puts that state back. Later calls swap again, so undo and redo share one path.
 */
#include "undo/UAChangeFieldType.h"

#include "field/Gui.h"

UAChangeFieldType::UAChangeFieldType(Gui* gui) : m_gui(gui)
{
    if (!m_gui)
        return;
    m_fieldType = m_gui->GetFieldType();
    m_hashOffset = m_gui->GetHashOffset();
    m_widthFeet = m_gui->GetCanvasWidthFeet();
    m_depthFeet = m_gui->GetCanvasDepthFeet();
}

void UAChangeFieldType::HandleUndo()
{
    if (!m_gui)
        return;
    // All four live values are read before the type is set, because a preset replaces the size and
    // hash offset.
    const int liveType = m_gui->GetFieldType();
    const float liveHash = m_gui->GetHashOffset();
    const float liveWidth = m_gui->GetCanvasWidthFeet();
    const float liveDepth = m_gui->GetCanvasDepthFeet();

    m_gui->SetFieldType(m_fieldType, true);
    // The presets bring their own size and hash offset; a custom canvas gets its stored ones back.
    if (m_fieldType == FIELD_CUSTOM) {
        m_gui->SetHashOffset(m_hashOffset);
        m_gui->SetFieldSize(m_widthFeet, m_depthFeet);
    }

    m_fieldType = liveType;
    m_hashOffset = liveHash;
    m_widthFeet = liveWidth;
    m_depthFeet = liveDepth;
}
