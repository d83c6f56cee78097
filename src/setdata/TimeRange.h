#pragma once
// A stretch of the drill between two moments: the timeline's playback ranges, the tools' From/Until range and the
// ranges that undo actions and print jobs keep for themselves. A plain value with no file form.
//
// Unless the range is locked its start never lies after its end: an edit that would put it there swaps the two
// ends, and the end being edited follows the moved position, so a drag of one marker past the other goes on.

#include "sets/SetSubsetCount.h"

class TimeRange {
public:
    enum End { kStart = 0, kEnd = 1 };

    // Both ends at set 1, subset 0, count 0; the end active; unlocked; snap to sets on; neither end pinned.
    TimeRange() = default;

    SetSubsetCount GetStart() const { return m_start; }
    SetSubsetCount GetEnd() const { return m_end; }
    // In-place access for the timeline (marker rectangles, snapping).
    SetSubsetCount& StartRef() { return m_start; }
    SetSubsetCount& EndRef() { return m_end; }
    // Assign one end; no normalising.
    void SetStart(const SetSubsetCount& position) { m_start = position; }
    void SetEnd(const SetSubsetCount& position) { m_end = position; }

    // Stores which end (0 start, 1 end) edits move. Any other value is stored but leaves the active end as it was.
    void SetActiveEnd(int which);
    // The value last stored (by SetActiveEnd or a swap).
    int GetActiveEnd() const { return m_activeEndValue; }
    // Whether the end (not the start) is the one SetActivePosition moves.
    bool IsEndActive() const { return m_activeIsEnd; }

    // Moves the active end to (set, count) and, when subset is 0 or more, to that subset; then Normalize.
    void SetActivePosition(int set, int count, int subset);
    // Swaps the ends (and the active end) when the start lies after the end; nothing while locked. Only set and
    // count are compared.
    void Normalize();

    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    void SetSnapToSets(bool snap) { m_snapToSets = snap; }
    bool GetSnapToSets() const { return m_snapToSets; }
    void SetStartLocked(bool pinned) { m_startLocked = pinned; }
    void SetEndLocked(bool pinned) { m_endLocked = pinned; }
    bool IsStartLocked() const { return m_startLocked; }
    bool IsEndLocked() const { return m_endLocked; }

private:
    SetSubsetCount m_start{1, 0, 0};
    SetSubsetCount m_end{1, 0, 0};
    int m_activeEndValue = kEnd;
    bool m_activeIsEnd = true;
    bool m_locked = false;
    bool m_snapToSets = true;
    bool m_startLocked = false;
    bool m_endLocked = false;
};
