/*
 * Steers a time range that has one end on the current subset and the other on a chosen target.
 * RangeTarget keeps no copy of the range: each operation fetches it through ToolRange, changes an
 * end and announces that through UpdateToolRange. The four stepping methods all pass through
 * prv_MoveTarget. Ends are written as the first count of a subset, which lets Follow compare them
 * directly.
 */
#include "performertools/ToolRangeTarget.h"

#include "foundation/ProgramServices.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"

#include <wx/intl.h>

namespace qvt::performertools {

namespace {

DrillSetListSingleton& Sets()
{
    return *DrillSetListSingleton::GetInstance();
}

// Count 0 within the subset is converted to its count within the set, the form that SetSubsetCount
// takes between set and subset.
SetSubsetCount FirstCountOf(int set, int subset)
{
    return SetSubsetCount(set, Sets().GetCountInSet(set, subset, 0), subset);
}

}  // namespace

// Looked up on every call, because the answer changes when a timeline is installed or removed. The
// fallback range lives until the program ends, and nothing is copied between the two.
TimeRange& ToolRange()
{
    if (TimelineModel* timeline = TimelineModel::GetInstalled())
        return timeline->GetToolRange();
    static TimeRange own;
    return own;
}

void UpdateToolRange()
{
    if (TimelineModel* timeline = TimelineModel::GetInstalled())
        timeline->UpdateToolRange();
    else
        GetProgramServices().UpdateToolDisplay();
}

wxString SubsetLabel(int set, int subset)
{
    wxString label = _("Set ") + Sets().GetSetSubsetLabel(set, 0);
    if (subset > 0)
        label += Sets().GetSubsetLabel(set, subset, true);
    return label;
}

RangeTarget::RangeTarget(TimeRange::End pinned) : m_pinned(pinned)
{
    if (m_pinned == TimeRange::kStart)
        ToolRange().SetStartLocked(true);
    else
        ToolRange().SetEndLocked(true);
}

RangeTarget::~RangeTarget()
{
    if (m_pinned == TimeRange::kStart)
        ToolRange().SetStartLocked(false);
    else
        ToolRange().SetEndLocked(false);
}

SetSubsetCount RangeTarget::CurrentSubset()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    return FirstCountOf(set, subset);
}

void RangeTarget::Place(int targetSet, int targetSubset)
{
    TimeRange& range = ToolRange();
    const SetSubsetCount current = CurrentSubset();
    // Both ends are worked out before either is written, and the update is sent once, so listeners
    // do not see a half-placed range.
    const SetSubsetCount target = FirstCountOf(targetSet, targetSubset);
    range.SetStart(m_pinned == TimeRange::kStart ? current : target);
    range.SetEnd(m_pinned == TimeRange::kStart ? target : current);
    UpdateToolRange();
}

// The comparison also ends a loop: UpdateToolRange can refresh the open tool, whose refresh may
// call Follow again. That second call finds the end already in place and returns false without
// another update.
bool RangeTarget::Follow()
{
    TimeRange& range = ToolRange();
    const SetSubsetCount current = CurrentSubset();
    if (m_pinned == TimeRange::kStart) {
        if (range.GetStart() == current)
            return false;
        range.SetStart(current);
    } else {
        if (range.GetEnd() == current)
            return false;
        range.SetEnd(current);
    }
    UpdateToolRange();
    return true;
}

SetSubsetCount RangeTarget::Target() const
{
    return m_pinned == TimeRange::kStart ? ToolRange().GetEnd() : ToolRange().GetStart();
}

int RangeTarget::GetSet() const
{
    return Target().GetSet();
}

int RangeTarget::GetSubset() const
{
    return Target().GetSubset();
}

bool RangeTarget::IsOnCurrentSubset() const
{
    // Counts are left out, so a target anywhere inside the current subset is taken as the current
    // subset.
    const SetSubsetCount current = CurrentSubset();
    return GetSet() == current.GetSet() && GetSubset() == current.GetSubset();
}

void RangeTarget::prv_MoveTarget(int set, int subset)
{
    const SetSubsetCount target = FirstCountOf(set, subset);
    if (m_pinned == TimeRange::kStart)
        ToolRange().SetEnd(target);
    else
        ToolRange().SetStart(target);
    UpdateToolRange();
    GetProgramServices().RefreshDisplay();
}

void RangeTarget::Previous()
{
    // Preset to the present target, which therefore stays if no earlier subset is written into
    // them.
    int set = GetSet();
    int subset = GetSubset();
    Sets().GetPreviousSubset(GetSet(), GetSubset(), set, subset);
    prv_MoveTarget(set, subset);
}

void RangeTarget::Next()
{
    int set = GetSet();
    int subset = GetSubset();
    Sets().GetNextSubset(GetSet(), GetSubset(), set, subset);
    prv_MoveTarget(set, subset);
}

void RangeTarget::First()
{
    // Sets are numbered from 1 and subsets from 0.
    prv_MoveTarget(1, 0);
}

void RangeTarget::Last()
{
    // Goes to the start of the last set, not to its last subset, so Next may still move on from
    // here.
    prv_MoveTarget(Sets().GetNumberOfSets(), 0);
}

}  // namespace qvt::performertools
