/*
 * Keeps one axis's division count from before the edit and trades it with the live count at each
 * HandleUndo, which serves undo and redo alike.
 */
#include "undo/UAChangeMinorGrid.h"

#include "field/Gui.h"

namespace {

// 16 selects the width value, any other code the depth value.
int LiveDivisions(const Gui& gui, int axis)
{
    return axis == GRID_AXIS_WIDTH ? gui.GetWidthGridDivisions() : gui.GetDepthGridDivisions();
}

} // namespace

UAChangeMinorGrid::UAChangeMinorGrid(Gui* gui, int axis) : m_gui(gui), m_axis(axis)
{
    if (m_gui)
        m_divisions = LiveDivisions(*m_gui, axis);
}

void UAChangeMinorGrid::HandleUndo()
{
    if (!m_gui)
        return;
    // Read first, since the setter below replaces it.
    const int live = LiveDivisions(*m_gui, m_axis);
    m_gui->SerGridDivisionsBetweenMajorLines(m_divisions, m_axis);
    m_divisions = live;
}
