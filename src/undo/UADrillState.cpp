/*
 * Undoes an edit by exchanging whole-drill snapshots, then refreshes the display.
 */
#include "undo/UADrillState.h"

#include "foundation/ProgramServices.h"

UADrillState::UADrillState() : UndoAction("UADrillState")
{
    m_other.Capture();
}

void UADrillState::HandleUndo()
{
    qvt::undo::DrillSnapshot now;
    now.Capture();
    // A failed restore leaves the stored drill in place.
    if (m_other.Restore())
        m_other = now;
    qvt::GetProgramServices().RefreshDisplay();
}
