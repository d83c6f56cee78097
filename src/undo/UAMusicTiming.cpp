#include "undo/UAMusicTiming.h"

#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"

#include <algorithm>

MusicTiming MusicTiming::Capture(const TimeAxis& axis)
{
    MusicTiming timing;
    timing.setTimes = axis.GetSetTimes();
    timing.useMusicTempo = axis.GetUseMusicTempo();
    timing.leadInCountMs = axis.GetLeadInCountMs();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
        timing.tempos.push_back(sets->GetTempo(set));
    return timing;
}

void MusicTiming::Restore(TimeAxis& axis) const
{
    axis.SetSetTimes(setTimes);
    axis.SetUseMusicTempo(useMusicTempo);
    axis.SetLeadInCountMs(leadInCountMs);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int count = std::min(static_cast<int>(tempos.size()), sets->GetNumberOfSets());
    for (int set = 1; set <= count; ++set)
        sets->SetTempo(tempos[static_cast<size_t>(set - 1)], set);
}

bool MusicTiming::operator==(const MusicTiming& other) const
{
    return setTimes == other.setTimes && useMusicTempo == other.useMusicTempo &&
           leadInCountMs == other.leadInCountMs && tempos == other.tempos;
}

UAMusicTiming::UAMusicTiming(TimelineModel* timeline, const MusicTiming& before, const MusicTiming& after)
    : UndoAction("UAMusicTiming"), m_timeline(timeline), m_before(before), m_after(after)
{
}

void UAMusicTiming::HandleUndo()
{
    TimeAxis& axis = m_timeline->GetAxis();
    const MusicTiming live = MusicTiming::Capture(axis);
    // The set times go back first, so that the tempos put back are not derived again from the other list.
    (live == m_after || live != m_before ? m_before : m_after).Restore(axis);
    axis.CalculateSetAndCount();
    m_timeline->UpdatePlaybackRange();
}
