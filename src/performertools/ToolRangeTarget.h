#pragma once
// The tools' From/Until range (the timeline's tool range, shown there as two markers) as the revert and switch
// tools use it: one end is pinned to the current subset (locked against dragging, and brought back onto the
// current subset whenever the panel refreshes), the other is the subset the user aims at, moved by the panel's
// buttons or by dragging its marker. Windowless, so that the tests step it without a panel.

#include "setdata/TimeRange.h"

#include <wx/string.h>

namespace qvt::performertools {

// The tool range of the timeline in use, or one of the tools' own while no timeline is installed.
TimeRange& ToolRange();
// After a tool moved an end: the timeline snaps the range, places its markers and refreshes the open tool.
void UpdateToolRange();

// A subset as the panels name it: "Set " and the set's label, with the subset's label after it beyond subset 0.
wxString SubsetLabel(int set, int subset);

class RangeTarget {
public:
    // pinned: the end that follows the current subset; the other end is the target. Locks the pinned end.
    explicit RangeTarget(TimeRange::End pinned);
    // Unlocks the pinned end; both ends keep their places.
    ~RangeTarget();
    RangeTarget(const RangeTarget&) = delete;
    RangeTarget& operator=(const RangeTarget&) = delete;

    // The pinned end on the current subset's first count and the target on (set, subset)'s; the timeline is told.
    void Place(int targetSet, int targetSubset);
    // Brings the pinned end back onto the current subset; true when it had moved (the timeline was told, and
    // refreshes the open tool in turn).
    bool Follow();

    // The first count of the current subset.
    static SetSubsetCount CurrentSubset();
    // The target as the range holds it now.
    int GetSet() const;
    int GetSubset() const;
    bool IsOnCurrentSubset() const;

    // The target one subset back or on (it stays at the first and last subset of the show), to the first set or
    // to the last set.
    void Previous();
    void Next();
    void First();
    void Last();

private:
    void prv_MoveTarget(int set, int subset);
    SetSubsetCount Target() const;

    TimeRange::End m_pinned;
};

}  // namespace qvt::performertools
