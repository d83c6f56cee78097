/*
 * Applies structural edits to the set list, the performer list and the timeline together, so that
 * their set and subset numbers stay in step. The set and subset edits work on the singletons
 * directly, in an order that matters because numbers shift as items go or arrive. The time
 * functions forward to the timeline linked to the set list and do nothing, or return 0 or false,
 * when there is none.
 */
#include "undo/StructureEdits.h"

#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxis.h"

#include <wx/log.h>

namespace qvt::undo {

namespace {

DrillSetListSingleton::TimelineLink* Timeline()
{
    return DrillSetListSingleton::GetInstance()->GetTimelinePanel();
}

} // namespace

void DeleteSet(int set, int subset, bool adjustTimeline, bool update)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (subset != 0) {
        performers->DeleteSubset(set, subset);
        sets->RemoveSubset(set, subset);
    } else {
        // Read before the deletion, since afterwards this number belongs to the following set or
        // to none.
        const int counts = sets->GetCountsForSet(set);
        performers->DeleteSet(set);
        sets->DeleteSet(set);
        if (adjustTimeline) {
            DeleteSetTime(set);
            // The set before absorbs the deleted counts, so later sets keep their distance from
            // the start: with 16 counts in set 2 and 8 in set 3, deleting set 3 leaves set 2 with
            // 24. Set 1 has no set before it.
            if (set > 1 && counts > 0 && set - 1 <= sets->GetNumberOfSets())
                sets->SetCountsForSet(set - 1, sets->GetCountsForSet(set - 1) + counts);
        }
    }
    if (set >= 1 && set <= sets->GetNumberOfSets())
        sets->SetCountsForSet(set, sets->GetCountsForSet(set));
    sets->UpdateTimeline();
    if (update) {
        sets->SetCurrentSetAndCount(set, sets->GetCurrentCount());
        qvt::GetProgramServices().RefreshDisplay();
    }
}

bool InsertSubsetAt(int set, int /*subset*/, int count)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (set < 1 || set > sets->GetNumberOfSets())
        return false;
    DrillSet* drillSet = sets->GetDrillSetAt(set);
    // A count past the set's end lies in no subset: splitting there would renumber every subset.
    if (count <= 0 || count >= drillSet->GetTotalCounts() || drillSet->IsSubsetStart(count))
        return false;
    // The set list is split first because the split yields the subset number from which the
    // performers' ids are then shifted by one. A result of 0 or less means no split, and the
    // performers stay untouched.
    const int created = sets->SplitSubsetAt(set, count);
    if (created <= 0)
        return false;
    PerformerListSingleton::GetInstance()->ShiftSubsetIds(set, created, 1);
    sets->AdjustDrillFormNamesFrom(set);
    return true;
}

long GetTimeForSetAndCount(int set, int count)
{
    DrillSetListSingleton::TimelineLink* timeline = Timeline();
    return timeline ? timeline->GetTimeForSetAndCount(set, count) : 0;
}

bool SetSetTime(int set, long milliseconds)
{
    DrillSetListSingleton::TimelineLink* timeline = Timeline();
    return timeline && timeline->SetSetTime(set, milliseconds);
}

void InsertSetTime(int set, long milliseconds)
{
    // Without recorded times there is nothing to put back.
    auto* axis = dynamic_cast<TimeAxis*>(Timeline());
    if (axis && axis->IsUsingMusicTimes())
        axis->InsertSetTime(set, static_cast<int>(milliseconds));
}

void PrependSetTime()
{
    // The cast gives null both for a missing link and for a link that is no TimeAxis, so one test
    // covers both.
    if (auto* axis = dynamic_cast<TimeAxis*>(Timeline()))
        axis->PrependSetTime();
}

void MoveSubsetStart(int set, int subset, int count)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->MoveSubsetStart(count, set, subset);
    PerformerListSingleton::GetInstance()->MoveSubsetStart(count, set, subset);
    // The set list made the subset's start current before the performers' subsets moved.
    sets->SetCurrentSetSubsetAndCount(set, subset, 0);
}

void DeleteSetTime(int set)
{
    if (DrillSetListSingleton::TimelineLink* timeline = Timeline())
        timeline->DeleteSetTime(set);
}

void CalculateSetAndCount()
{
    if (DrillSetListSingleton::TimelineLink* timeline = Timeline())
        timeline->CalculateSetAndCount();
}

void RecalculateAllTempos()
{
    if (DrillSetListSingleton::TimelineLink* timeline = Timeline())
        timeline->RecalculateAllTempos();
}

void UpdatePlaybackRange()
{
    if (DrillSetListSingleton::TimelineLink* timeline = Timeline())
        timeline->UpdatePlaybackRange();
}

} // namespace qvt::undo
