/*
 * Keeps a stack of playback ranges, whose top is the one read and edited, beside a single tool
 * range. FollowCurrentSubset refits the free ends of the top range to the set list's current
 * subset, while the snapping methods pull ends back to the start of their subset. Positions are
 * stored as set, count and subset and become pixels only when a marker is requested, through the
 * caller's table of count positions.
 */
#include "timing/PlaybackRanges.h"

#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

namespace {

// The index of a range end among all counts of the drill.
int CountIndexOf(const SetSubsetCount& position)
{
    // With 24 counts before set 3, count 4 of set 3 has index 28.
    const int before = position.GetSet() <= 1 ? 0 : Sets().GetCountsBeforeSet(position.GetSet());
    return before + position.GetCount();
}

} // namespace

PlaybackRanges::PlaybackRanges()
{
    Reset();
}

void PlaybackRanges::Reset()
{
    m_ranges.assign(1, TimeRange());
    m_toolRange = TimeRange();
    m_toolRange.SetLocked(true);
}

void PlaybackRanges::PopPlaybackRange()
{
    if (m_ranges.size() > 1)
        m_ranges.pop_back();
}

void PlaybackRanges::PushWholeDrill()
{
    PushPlaybackRange();
    TimeRange& range = GetCurrentPlaybackRange();
    range.SetStart(SetSubsetCount(1, 0, 0));
    range.SetEnd(SetSubsetCount(Sets().GetNumberOfSets(), 0, 0));
    range.SetStartLocked(true);
    range.SetEndLocked(true);
}

void PlaybackRanges::LockEndAt(int set)
{
    TimeRange& range = GetCurrentPlaybackRange();
    range.SetEnd(SetSubsetCount(set, 0, 0));
    // Without the lock, the next FollowCurrentSubset would move this end to follow the current
    // subset.
    range.SetEndLocked(true);
}

bool PlaybackRanges::GetPlaybackRangeLock(int end) const
{
    if (end == TimeRange::kStart)
        return m_ranges.back().IsStartLocked();
    if (end == TimeRange::kEnd)
        return m_ranges.back().IsEndLocked();
    wxLogError("PanelTimeline::GetPlaybackRangeLock loc=%i not in range", end);
    return false;
}

void PlaybackRanges::LockPlaybackRange(int end, bool locked)
{
    if (end == TimeRange::kStart)
        GetCurrentPlaybackRange().SetStartLocked(locked);
    else if (end == TimeRange::kEnd)
        GetCurrentPlaybackRange().SetEndLocked(locked);
    else
        wxLogError("PanelTimeline::LockPlaybackRange loc=%i not in range", end);
}

SetSubsetCount PlaybackRanges::StartOfSubset(int set, int subset)
{
    // The count goes before the subset here: a subset 1 that begins at count 8 of set 2 becomes
    // (2, 8, 1).
    return SetSubsetCount(set, Sets().GetCountInSet(set, subset, 0), subset);
}

void PlaybackRanges::FollowCurrentSubset()
{
    DrillSetListSingleton& sets = Sets();
    int subset = 0;
    int set = sets.GetCurrentSet(&subset);
    int nextSet = set;
    int nextSubset = subset;
    sets.GetNextSubset(set, subset, nextSet, nextSubset);

    TimeRange& range = GetCurrentPlaybackRange();
    const SetSubsetCount start = range.GetStart();
    const SetSubsetCount end = range.GetEnd();
    // The moment has passed the locked end, so the range becomes the subset that finishes there.
    // In a drill without subsets, with the end locked at set 5 and the moment in set 7, the start
    // goes back to set 4.
    if (range.IsEndLocked() && !range.IsStartLocked() && end < StartOfSubset(nextSet, nextSubset)) {
        nextSet = end.GetSet();
        nextSubset = end.GetSubset();
        sets.GetPreviousSubset(nextSet, nextSubset, set, subset);
    }
    // The mirror case: with the start locked at set 5 and the moment in set 2, the free end goes
    // to set 6. At most one of the two cases applies, since each needs the other end free.
    if (range.IsStartLocked() && !range.IsEndLocked() && start > StartOfSubset(set, subset)) {
        set = start.GetSet();
        subset = start.GetSubset();
        sets.GetNextSubset(set, subset, nextSet, nextSubset);
    }
    if (!range.IsStartLocked())
        range.SetStart(StartOfSubset(set, subset));
    if (!range.IsEndLocked())
        range.SetEnd(StartOfSubset(nextSet, nextSubset));
}

void PlaybackRanges::SnapPlaybackRangeToSubsets()
{
    TimeRange& range = GetCurrentPlaybackRange();
    // The locks are not consulted, so a locked end is moved as well.
    range.SetStart(StartOfSubset(range.GetStart().GetSet(), range.GetStart().GetSubset()));
    range.SetEnd(StartOfSubset(range.GetEnd().GetSet(), range.GetEnd().GetSubset()));
}

void PlaybackRanges::SnapToolRange()
{
    if (!m_toolRange.GetSnapToSets())
        return;
    m_toolRange.SetStart(StartOfSubset(m_toolRange.GetStart().GetSet(), m_toolRange.GetStart().GetSubset()));
    m_toolRange.SetEnd(StartOfSubset(m_toolRange.GetEnd().GetSet(), m_toolRange.GetEnd().GetSubset()));
}

wxRect PlaybackRanges::GetMarkerRect(const SetSubsetCount& position, TimeRange::End end, int y,
                                     const std::vector<int>& countPositions)
{
    int x = 0;
    if (!countPositions.empty()) {
        const int index = CountIndexOf(position);
        // An index outside the table falls back to the last count position.
        x = index >= 0 && static_cast<size_t>(index) < countPositions.size() ? countPositions[index]
                                                                             : countPositions.back();
    }
    // For a count at x 100 the start marker covers 84 to 99 and the end marker 100 to 115.
    if (end == TimeRange::kStart)
        x -= kMarkerWidth;
    return wxRect(x, y, kMarkerWidth, kMarkerHeight);
}

wxRect PlaybackRanges::GetPlaybackMarker(TimeRange::End end, const std::vector<int>& countPositions) const
{
    const TimeRange& range = m_ranges.back();
    return GetMarkerRect(end == TimeRange::kStart ? range.GetStart() : range.GetEnd(), end, kPlaybackMarkerY,
                         countPositions);
}

wxRect PlaybackRanges::GetToolMarker(TimeRange::End end, const std::vector<int>& countPositions) const
{
    return GetMarkerRect(end == TimeRange::kStart ? m_toolRange.GetStart() : m_toolRange.GetEnd(), end,
                         kToolMarkerY, countPositions);
}
