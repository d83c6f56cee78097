#include "edits/SetEdits.h"

#include "edits/EditCommit.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "timing/TimeAxis.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAPerformerSetData.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"

#include <algorithm>
#include <memory>

namespace qvt::edits {

namespace {

// The axis of the set list's timeline link: the timeline panel's, or the drill document's own; null when none is
// linked (a model without a document).
TimeAxis* Axis()
{
    return dynamic_cast<TimeAxis*>(Sets().GetTimelinePanel());
}

// The set's flags on the timeline with the tempos and counts of the set and the next.
void StageSetFlags(EditCommit& commit, int set)
{
    if (TimeAxis* axis = Axis())
        commit.Stage(std::make_unique<UAMoveSetFlag>(*axis, set));
}

}  // namespace

bool SetCountsOfCurrentSet(int counts)
{
    const int set = Sets().GetCurrentSet();
    if (set >= Sets().GetNumberOfSets())
        return false;
    DrillSet* drillSet = Sets().GetDrillSetAt(set);
    const int last = drillSet->GetNumberOfSubsets() - 1;
    const int total = drillSet->GetTotalCounts();
    const int earlier = total - drillSet->GetCountsForSubset(last);
    if (earlier + std::max(1, counts - earlier) == total)
        return false;

    EditCommit commit("Set Counts");
    // The change resizes the last subset, whichever is current. Undo runs these newest first: the flags and
    // tempos, then the subset exactly, then the paths exactly (fitting them to a total drops their holds).
    commit.Stage(std::make_unique<UAPerformerSetData>(set));
    commit.Stage(std::make_unique<UASubsetChange>(*drillSet->GetSubset(last), set, last));
    StageSetFlags(commit, set);
    Sets().SetCountsForSet(-1, counts);
    if (!commit.Push())
        MarkDrillChanged();
    return true;
}

bool SetTempoOfCurrentSet(double tempo)
{
    TimeAxis* axis = Axis();
    if (axis && axis->IsUsingMusicTimes())
        return false;
    const int set = Sets().GetCurrentSet();
    if (DrillSetListSingleton::ClampTempo(tempo) == static_cast<float>(Sets().GetTempo(set)))
        return false;
    EditCommit commit("Set Tempo");
    StageSetFlags(commit, set);
    Sets().SetTempo(tempo, -1);
    if (!commit.Push())
        MarkDrillChanged();
    return true;
}

bool ConvertCurrentSubsetToSet()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (subset == 0)
        return false;
    const bool halt = Sets().GetSubset(set, subset)->IsHalt();
    EditCommit commit("Convert to Set");
    commit.Stage(std::make_unique<UAConvertSetToSubset>(
        set + 1, 0, false, halt, PerformerListSingleton::GetInstance()->GetPerformersWithSubset(set, subset)));
    Sets().ConvertSubsetToSet(-1, -1);
    return commit.Push();
}

bool ConvertCurrentSetToSubsets()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (subset != 0 || set <= 1 || set >= Sets().GetNumberOfSets())
        return false;
    const int subsets = Sets().GetDrillSetAt(set - 1)->GetNumberOfSubsets();
    EditCommit commit("Convert to Subset");
    commit.Stage(std::make_unique<UAConvertSetToSubset>(set - 1, subsets, true, false, nullptr));
    Sets().ConvertSetToSubset(-1, false);
    return commit.Push();
}

void MarkDrillChanged()
{
    UndoSingleton::GetInstance()->MarkChangedOutsideHistory();
}

}  // namespace qvt::edits
