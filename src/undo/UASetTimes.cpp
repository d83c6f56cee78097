/*
 * Puts one of two stored set-time lists back on the timeline's axis, picked by comparing them with
 * the live list, then recalculates the axis and the playback range. The subclasses share this one
 * swap and differ in the lists they pass and in the AfterSwap hook.
 */
#include "undo/UASetTimes.h"

#include "timing/TimelineModel.h"

UASetTimes::UASetTimes(const std::string& name, TimelineModel* timeline, const std::vector<int>& before,
                       const std::vector<int>& after)
    : UndoAction(name), m_timeline(timeline), m_before(before), m_after(after)
{
}

void UASetTimes::HandleUndo()
{
    TimeAxis& axis = m_timeline->GetAxis();
    const std::vector<int>& live = axis.GetSetTimes();
    // With before {0, 500} and after {0, 500, 900}, a live {0, 500} gets the after list, while {0,
    // 700} matches neither and gets the before list.
    axis.SetSetTimes(live == m_after || live != m_before ? m_before : m_after);
    axis.CalculateSetAndCount();
    AfterSwap();
    m_timeline->UpdatePlaybackRange();
}

UAAddSetTime::UAAddSetTime(TimelineModel* timeline, const std::vector<int>& before, const std::vector<int>& after)
    : UASetTimes("UAAddSetTime", timeline, before, after)
{
}

UARemoveSetTime::UARemoveSetTime(TimelineModel* timeline, const std::vector<int>& before,
                                 const std::vector<int>& after)
    : UASetTimes("UARemoveSetTime", timeline, before, after)
{
}

void UARemoveSetTime::AfterSwap()
{
    m_timeline->GetAxis().ApplySetTimes();
}

UACrunchTime::UACrunchTime(TimelineModel* timeline, const std::vector<int>& times)
    : UASetTimes("UACrunchTime", timeline, times, times)
{
}
