/*
 * Undo and redo are one swap: HandleUndo captures the present drill, restores the stored one, then
 * keeps the capture.
 */
#include "undo/UAAddSet.h"

#include "sets/DrillSetListSingleton.h"

UAAddSet::UAAddSet()
{
    m_other.Capture();
}

void UAAddSet::HandleUndo()
{
    qvt::undo::DrillSnapshot current;
    current.Capture();
    if (!m_other.Restore())
        return;
    m_other = std::move(current);
    DrillSetListSingleton::GetInstance()->UpdateTimeline();
}
