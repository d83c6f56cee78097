/*
 * Takes a snapshot of the timing from the time axis and the set list, compares snapshots by value
 * and writes one back to both, with tempos[0] belonging to set 1 because sets count from 1.
 */
#include "timing/MusicTiming.h"

#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxis.h"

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
    // The tempos are written after the axis values, so they have the last word should an axis
    // setter touch them.
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // With 10 tempos captured and 8 sets left, sets 1 to 8 are written; sets beyond the captured
    // ones keep their tempo.
    const int count = std::min(static_cast<int>(tempos.size()), sets->GetNumberOfSets());
    for (int set = 1; set <= count; ++set)
        sets->SetTempo(tempos[static_cast<size_t>(set - 1)], set);
}

bool MusicTiming::operator==(const MusicTiming& other) const
{
    return setTimes == other.setTimes && useMusicTempo == other.useMusicTempo &&
           leadInCountMs == other.leadInCountMs && tempos == other.tempos;
}
