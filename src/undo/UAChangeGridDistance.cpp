/*
 * Swaps one axis's stored major-line distance with the live one at each HandleUndo, so the same
 * action also redoes.
 */
#include "undo/UAChangeGridDistance.h"

#include "field/Gui.h"

namespace {

// 17 selects the depth value, any other code the width value.
int IndexOf(int axis)
{
    return axis == GRID_AXIS_DEPTH ? 1 : 0;
}

} // namespace

UAChangeGridDistance::UAChangeGridDistance(Gui* gui, int axis) : m_gui(gui), m_axis(axis)
{
    if (m_gui)
        m_distance = m_gui->GetGridDistanceBetweenMajorLines(IndexOf(axis));
}

void UAChangeGridDistance::HandleUndo()
{
    if (!m_gui)
        return;
    // The getter takes an index of 0 or 1, the setter below the axis code itself.
    const float live = m_gui->GetGridDistanceBetweenMajorLines(IndexOf(m_axis));
    m_gui->SetGridDistanceBetweenMajorLines(m_distance, m_axis);
    m_distance = live;
}
