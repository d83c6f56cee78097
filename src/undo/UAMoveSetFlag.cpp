/*
 * Holds the tempo and counts of two neighbouring sets, plus the axis' zoom, scroll offset and set
 * times, and trades them for the live values on each call. The constructor takes the first
 * snapshot. HandleUndo reads the live state before it writes anything and stores it in the same
 * members, so one method serves both directions. The axis is held by pointer and must outlive the
 * last call.
 */
#include "undo/UAMoveSetFlag.h"

#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"

UAMoveSetFlag::UAMoveSetFlag(TimelineModel* timeline, int setIndex) : UAMoveSetFlag(timeline->GetAxis(), setIndex)
{
}

UAMoveSetFlag::UAMoveSetFlag(TimeAxis& axis, int setIndex)
    : UndoAction("UAMoveSetFlag"),
      m_axis(&axis),
      m_setIndex(setIndex),
      m_zoom(axis.GetZoom()),
      m_scrollOffset(axis.GetScrollOffset()),
      m_setTimes(axis.GetSetTimes())
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    for (int i = 0; i < 2; ++i) {
        const int set = setIndex + i;
        // Sets are numbered from 1: index 0 leaves only set 1, and an index equal to the number of
        // sets leaves only that last set.
        if (set < 1 || set > sets->GetNumberOfSets())
            continue;
        m_sets[i].exists = true;
        m_sets[i].tempo = sets->GetTempo(set);
        m_sets[i].counts = sets->GetCountsForSet(set);
    }
}

void UAMoveSetFlag::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    TimeAxis& axis = *m_axis;
    const int numberOfSets = sets->GetNumberOfSets();
    SetState live[2];
    for (int i = 0; i < 2; ++i) {
        const int set = m_setIndex + i;
        // A side missing at capture, or gone since, stays out of the exchange and keeps its stored
        // values.
        if (!m_sets[i].exists || set < 1 || set > numberOfSets)
            continue;
        live[i] = {true, sets->GetTempo(set), sets->GetCountsForSet(set)};
    }
    const double zoom = axis.GetZoom();
    const int scrollOffset = axis.GetScrollOffset();
    std::vector<int> setTimes = axis.GetSetTimes();

    axis.SetZoom(m_zoom);
    axis.SetScrollOffset(m_scrollOffset);
    axis.SetSetTimes(m_setTimes);
    for (int i = 0; i < 2; ++i) {
        if (!live[i].exists)
            continue;
        sets->SetTempo(m_sets[i].tempo, m_setIndex + i);
        // Fitting the performers' paths to a total drops their holds inside the set: only a total that changed
        // is applied again.
        if (m_sets[i].counts != live[i].counts)
            sets->SetCountsForSet(m_setIndex + i, m_sets[i].counts);
        m_sets[i] = live[i];
    }
    m_zoom = zoom;
    m_scrollOffset = scrollOffset;
    m_setTimes.swap(setTimes);
    axis.CalculateSetAndCount();
    // The timeline panel's ranges follow through the axis' host.
    axis.UpdatePlaybackRange();
}
