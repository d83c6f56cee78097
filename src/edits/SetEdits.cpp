#include "edits/SetEdits.h"

#include "edits/EditCommit.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/GroupableObject.h"
#include "sets/Subset.h"
#include "timing/TimeAxis.h"
#include "undo/StructureEdits.h"
#include "undo/UAAddSet.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAPerformerSetData.h"
#include "undo/UAPrependSet.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"

#include <wx/intl.h>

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

// The current moment: set, subset and count within the set.
struct SetEditMoment {
    int set = 1;
    int subset = 0;
    int count = 0;
};

SetEditMoment CurrentSetEditMoment()
{
    SetEditMoment moment;
    moment.set = Sets().GetCurrentSet(&moment.subset);
    moment.count = Sets().GetCurrentCount();
    return moment;
}

// The performers that have their own data for the subset and are not in the group.
std::unique_ptr<PerformerGroup> OthersWithSubset(const PerformerGroup& keep, int set, int subset)
{
    auto others = std::make_unique<PerformerGroup>();
    others->SetShouldPop(false);
    if (std::shared_ptr<PerformerGroup> with = Performers().GetPerformersWithSubset(set, subset)) {
        for (int i = 0; i < with->GetNumberOfMembers(); ++i) {
            std::shared_ptr<GroupableObject> member = with->GetMemberAt(i);
            if (member && !keep.HasMember(member->GetName()))
                others->AddMember(member);
        }
    }
    return others;
}

// One step of the drill's history holding the action, made before the change it records.
void PushStep(const char* label, std::unique_ptr<UndoAction> action)
{
    EditCommit commit(label);
    commit.Stage(std::move(action));
    commit.Push();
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
    commit.Stage(std::make_unique<UASubsetChange>(*drillSet->GetSubset(last), set, last, true));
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
    if (subset != 0 || set <= 1 || set >= Sets().GetNumberOfSets() || !JoinFitsTheSetBefore(set))
        return false;
    const int subsets = Sets().GetDrillSetAt(set - 1)->GetNumberOfSubsets();
    EditCommit commit("Convert to Subset");
    commit.Stage(std::make_unique<UAConvertSetToSubset>(set - 1, subsets, true, false, nullptr));
    Sets().ConvertSetToSubset(-1, false);
    return commit.Push();
}

namespace {

// The counts the set before would have with the set's counts added; 0 for set 1 or a set out of range. The last
// set going leaves the set before it the drill's last picture: it keeps only its first subset, which takes the
// counts.
int JoinedCounts(int set)
{
    const int sets = Sets().GetNumberOfSets();
    if (set <= 1 || set > sets)
        return 0;
    const int before = set == sets ? Sets().GetSubset(set - 1, 0)->GetCounts() : Sets().GetCountsForSet(set - 1);
    return before + Sets().GetCountsForSet(set);
}

}  // namespace

bool JoinFitsTheSetBefore(int set)
{
    return JoinedCounts(set) <= DrillSet::kMostCounts;
}

bool JoinFitsTheSetBeforeOrTell(int set)
{
    if (JoinFitsTheSetBefore(set))
        return true;
    const int first = Sets().GetFirstSetNumber();
    const wxString message =
        wxString::Format(_("Set %d cannot join set %d: together they would have %d counts, more than the %d a set "
                           "can hold. Nothing was changed."),
                         set - 1 + first, set - 2 + first, JoinedCounts(set), DrillSet::kMostCounts);
    platform::GetPrompt().MessageBox(message, _("Quorvant"), wxOK | wxICON_WARNING | wxCENTRE);
    return false;
}

bool AddSetAtCurrentMoment()
{
    const SetEditMoment at = CurrentSetEditMoment();
    if (at.count != 0) {
        auto action = std::make_unique<UAInsertSetAtCount>(at.set, at.subset, at.count, true);
        if (!qvt::undo::InsertSubsetAt(at.set, at.subset, at.count))
            return false;
        action->AddConvertUndo();
        PushStep("Add Set", std::move(action));
        Sets().ConvertSubsetToSet(-1, -1);
    } else {
        PushStep("Add Set", std::make_unique<UAAddSet>());
        Sets().AddSetAfter(at.set);
    }
    Sets().SetCurrentSetAndCount(at.set + 1, 0);
    Sets().UpdateTimeline();
    return true;
}

bool DeleteAtCurrentMoment(const std::function<bool()>& mayDelete)
{
    const SetEditMoment at = CurrentSetEditMoment();
    if (at.subset == 0 && !JoinFitsTheSetBefore(at.set))
        return false;
    std::unique_ptr<UndoAction> action;
    if (at.subset != 0)
        action = std::make_unique<UACreateSubset>(at.set, at.subset, at.count, false);
    else
        action = std::make_unique<UADeleteSet>(at.set, Sets().GetCountsForSet(at.set),
                                               static_cast<int>(qvt::undo::GetTimeForSetAndCount(at.set, 1)),
                                               false, true);
    if (!mayDelete())
        return false;
    qvt::undo::DeleteSet(at.set, at.subset, true, true);
    PushStep("Delete Set", std::move(action));
    return true;
}

bool InsertSubsetAtCurrentCount()
{
    const SetEditMoment at = CurrentSetEditMoment();
    if (at.count == 0)
        return false;
    auto action = std::make_unique<UACreateSubset>(at.set, at.subset + 1, at.count, true);
    if (!qvt::undo::InsertSubsetAt(at.set, at.subset, at.count))
        return false;
    PushStep("Insert Subset", std::move(action));
    Sets().UpdateTimeline();
    return true;
}

void RemoveFromCurrentSubset(PerformerGroup& group)
{
    const SetEditMoment at = CurrentSetEditMoment();
    PushStep("Remove From Subset", std::make_unique<UARemoveFromSubset>(at.set, at.subset, &group, true));
    Performers().RemoveFromSubset(&group, -1, -1);
}

void CropToCurrentSubset(PerformerGroup& group)
{
    const SetEditMoment at = CurrentSetEditMoment();
    // Undo gives the subset back to the performers that the crop takes it from: the others, not the group.
    std::unique_ptr<PerformerGroup> removed = OthersWithSubset(group, at.set, at.subset);
    PushStep("Crop To Subset", std::make_unique<UARemoveFromSubset>(at.set, at.subset, removed.get(), true));
    Performers().CropGroupFromSubset(&group, at.set, at.subset);
}

void PrependSet()
{
    PushStep("Prepend Set", std::make_unique<UAPrependSet>());
    Sets().SetCurrentSetAndCount(1, 0);
    qvt::undo::PrependSetTime();
    Sets().PrependSet();
    Sets().UpdateTimeline();
}

void DeleteSetUnrecorded(int set, bool reapplyMoment)
{
    qvt::undo::DeleteSet(set, 0, false, reapplyMoment);
}

void MarkDrillChanged()
{
    UndoSingleton::GetInstance()->MarkChangedOutsideHistory();
}

}  // namespace qvt::edits
