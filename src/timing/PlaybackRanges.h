#pragma once
// The two ranges of the drill that the timeline shows and edits.
//
// The playback range says what Play Range plays. It is the top of a stack that is never empty: Play All and the
// jump to the range start at the beginning and end of playback push a temporary copy and pop it again, so the
// user's range below is not moved. By default the range is the current subset, from its first count to the
// first count of the next subset; either end can be locked so that it stays put while the current moment moves.
//
// The tool range is the From/Until range of the tools and of print ranges; the tools edit it directly.
//
// Range ends hold counts within their set. The markers of both ranges (16 x 8 pixels) are placed on the
// timeline's count positions when asked: the playback range's at y 8, the tool range's above them at y 0.

#include "setdata/TimeRange.h"

#include <wx/gdicmn.h>

#include <vector>

class PlaybackRanges {
public:
    static constexpr int kMarkerWidth = 16;
    static constexpr int kMarkerHeight = 8;
    static constexpr int kPlaybackMarkerY = 8;
    static constexpr int kToolMarkerY = 0;

    // One playback range at set 1 count 0; the tool range reset.
    PlaybackRanges();

    // ---- The playback range stack ------------------------------------------------------------------------
    TimeRange GetPlaybackRange() const { return m_ranges.back(); }
    TimeRange& GetCurrentPlaybackRange() { return m_ranges.back(); }
    void PushPlaybackRange() { m_ranges.push_back(m_ranges.back()); }
    // Never removes the last range.
    void PopPlaybackRange();
    int GetDepth() const { return static_cast<int>(m_ranges.size()); }
    // Play All: pushes a copy running from set 1 count 0 to the last set's count 0, both ends locked.
    void PushWholeDrill();

    // end 0 the start, 1 the end; any other value is logged and answers false (changes nothing).
    bool GetPlaybackRangeLock(int end) const;
    void LockPlaybackRange(int end, bool locked);

    // The free ends of the current range follow the set list's current subset (see the header comment); a locked
    // end keeps the range one subset long when the moment moves away from it.
    void FollowCurrentSubset();
    // Both ends of the current range to the first count of their subsets.
    void SnapPlaybackRangeToSubsets();

    // ---- The tool range ----------------------------------------------------------------------------------
    TimeRange& GetToolRange() { return m_toolRange; }
    const TimeRange& GetToolRange() const { return m_toolRange; }
    // With the tool range's snap flag set, both its ends go to the first count of their subsets.
    void SnapToolRange();

    // ---- Markers -----------------------------------------------------------------------------------------
    // The marker box of a range end on the count positions: a start marker sits just left of its count, an end
    // marker just right of it.
    static wxRect GetMarkerRect(const SetSubsetCount& position, TimeRange::End end, int y,
                                const std::vector<int>& countPositions);
    wxRect GetPlaybackMarker(TimeRange::End end, const std::vector<int>& countPositions) const;
    wxRect GetToolMarker(TimeRange::End end, const std::vector<int>& countPositions) const;

    // A new or loaded drill: one playback range at set 1 count 0, the tool range at set 1 count 0 and locked.
    void Reset();
    // After loading an archive drill: the current range ends at (set, count 0, subset 0), end locked.
    void LockEndAt(int set);

private:
    // The first count of the subset as a range end.
    static SetSubsetCount StartOfSubset(int set, int subset);

    std::vector<TimeRange> m_ranges;
    TimeRange m_toolRange;
};
