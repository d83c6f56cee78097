/*
 * Keeps a range's two ends in order while one of them is edited. Moving the active end or changing
 * the lock runs Normalize, which swaps the moments and the active end together when the start is
 * the later one.
 */
#include "setdata/TimeRange.h"

namespace {

void SetMoment(SetSubsetCount& target, const SetSubsetCount& source)
{
    target.SetSet(source.GetSet());
    target.SetSubset(source.GetSubset());
    target.SetCount(source.GetCount());
}

}  // namespace

void TimeRange::SetActiveEnd(int which)
{
    m_activeEndValue = which;
    if (which == kStart)
        m_activeIsEnd = false;
    else if (which == kEnd)
        m_activeIsEnd = true;
}

void TimeRange::SetActivePosition(int set, int count, int subset)
{
    (m_activeIsEnd ? m_end : m_start).Set(set, count, subset);
    Normalize();
}

void TimeRange::Normalize()
{
    if (m_locked || m_start == m_end)
        return;
    // Start at set 3, count 4 with end at set 3, count 2 is swapped; set 2, count 9 with set 3,
    // count 0 is not.
    const bool startAfterEnd = m_start.GetSet() > m_end.GetSet() ||
                               (m_start.GetSet() == m_end.GetSet() && m_start.GetCount() > m_end.GetCount());
    if (!startAfterEnd)
        return;

    // The end being dragged keeps being dragged under its new name.
    if (m_activeEndValue == kStart) {
        m_activeEndValue = kEnd;
        m_activeIsEnd = true;
    } else {
        m_activeEndValue = kStart;
        m_activeIsEnd = false;
    }
    // Only the moments change places; each end keeps its own marker rectangle.
    const SetSubsetCount oldStart = m_start;
    SetMoment(m_start, m_end);
    SetMoment(m_end, oldStart);
}

void TimeRange::SetLocked(bool locked)
{
    // Stored before normalising, so unlocking sorts ends that got out of order while locked.
    m_locked = locked;
    Normalize();
}
