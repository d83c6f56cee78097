// Carrying performers' positions from one moment to another: the position clipboard, reverting the selection to
// another moment, and switching (rotating) paths, start positions, count events and places on forms among a
// group of performers over a range of sets.

#include "edits/PerformerEdits.h"
#include "forms/Form.h"
#include "foundation/ProgramServices.h"
#include "foundation/SetMemory.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MotionControl.h"
#include "motion/MotionObject.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "sets/Subset.h"
#include "undo/UndoPerformers.h"

#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

DrillSetListSingleton& SetList()
{
    return *DrillSetListSingleton::GetInstance();
}

// Turns a moment given as set and subset into the count within the set at which that subset
// starts, the form the count-based calls need.
int FirstCount(int set, int subset)
{
    return SetList().GetCountInSet(set, subset, 0);
}

} // namespace

// ---- Clipboard -----------------------------------------------------------------------------------------------------

void PerformerListSingleton::CopyPerformerPositions(PerformerGroup* group, int set, int subset)
{
    // Each copy replaces the last one, so copying an empty group leaves nothing to paste.
    copyClipboard.clear();
    ResolveMoment(set, subset);
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group)) {
        PerformerCopy entry;
        // Where the performer stands at the subset's start, as the field shows it: one that does not take part in
        // the subset is on its way through it, not at its set's start.
        entry.position = subset == 0 || performer->HasSubset(set, subset)
                             ? performer->GetPosition(set, subset)
                             : performer->GetPositionAtCount(set, FirstCount(set, subset));
        performer->GetLabelDirection(entry.labelDirection, set, subset);
        entry.labelLength = performer->GetLabelLength(set, subset);
        // Entries are keyed by name and hold no pointer, so a performer deleted between copy and
        // paste is simply not found. If two performers shared a name, the later one would win.
        copyClipboard[performer->GetName()] = entry;
    }
}

void PerformerListSingleton::PastePerformerPositions(int set, int subset)
{
    ResolveMoment(set, subset);
    SetList().SetCurrentSetSubsetAndCount(set, subset, 0);
    qvt::GetProgramServices().RefreshDisplay();
    // The step records the performers the paste moves, not the selection, which may hold others or none.
    PerformerGroup pasted("");
    pasted.SetShouldPop(false);
    // The clipboard is walked twice. This first pass gathers the performers that still exist and
    // warns about the others; the second changes positions and skips missing names silently.
    for (const auto& [name, entry] : copyClipboard) {
        if (PerformerPtr performer = GetPerformerByName(name))
            pasted.AddMember(performer);
        else
            wxLogWarning("PLS::PastePerformerPositions - performer doesn't exist: %s", name);
    }
    // The undo step is recorded before the loop below makes its first change to a form, position
    // or label.
    qvt::edits::RecordPasteOf(pasted);
    const int count = FirstCount(set, subset);
    for (const auto& [name, entry] : copyClipboard) {
        PerformerPtr performer = GetPerformerByName(name);
        if (!performer)
            continue;
        std::string formName;
        performer->GetFormName(formName, set, subset);
        // A performer on a form is taken off it before being placed freely. Both sides are
        // cleared, the form's list and the performer's own record, so that neither still refers to
        // the other.
        if (!formName.empty()) {
            SetList().RemovePerformerFromFormByName(formName, name);
            performer->RemoveForm(set, subset);
        }
        performer->SetPosition(entry.position, set, subset);
        performer->SetLabel(entry.labelDirection, entry.labelLength, set, subset);
        // At the subset's first count, which is the moment the paste made current.
        performer->SetCurrentPosition(set, count);
    }
    UpdateSelectionWidgets(true, true);
    qvt::GetProgramServices().RefreshDisplay();
}

// ---- Revert -------------------------------------------------------------------------------------------------------

void PerformerListSingleton::RevertSelectionTo(int targetSet, int targetSubset, bool stepThrough)
{
    int currentSubset = 0;
    const int currentSet = SetList().GetCurrentSet(&currentSubset);
    PerformerGroup* selection = GetSelection(false);
    if (!selection) {
        wxLogDebug("PLS::RevertSelectionTo: Selection is null");
        return;
    }
    // Reverting to the moment already shown changes nothing, so this leaves before a subset is
    // inserted for the selection.
    if (targetSet == currentSet && targetSubset == currentSubset) {
        wxLogDebug("PLS::RevertSelectionTo: Reverting to current set, don't process");
        return;
    }
    InsertSubset(currentSet, currentSubset, FirstCount(currentSet, currentSubset), selection);
    const bool targetAfter =
        targetSet > currentSet || (targetSet == currentSet && targetSubset > currentSubset);
    // The direction is backward in one case: stepping through from a later target. From set 5,
    // target 8 with stepThrough gives false, while target 3 gives true; without stepThrough it is
    // true either way.
    const bool forward = !(stepThrough && targetAfter);
    // An invalid target reverts nobody, but the forms are still renamed and the widgets updated
    // below.
    if (SetList().IsValidSubset(targetSet, targetSubset)) {
        InsertSubset(targetSet, targetSubset, FirstCount(targetSet, targetSubset), selection);
        for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(selection))
            performer->Revert(targetSet, targetSubset, currentSet, currentSubset, stepThrough, forward);
    }
    SetList().GetDrillSetAt(currentSet)->RenameForms(currentSet);
    UpdateSelectionWidgets(true, true);
}

// ---- Switch -------------------------------------------------------------------------------------------------------

void PerformerListSingleton::SwitchPerformers(PerformerGroup* group, int rotation, int targetSet, int targetSubset)
{
    int currentSubset = 0;
    const int currentSet = SetList().GetCurrentSet(&currentSubset);
    int s0 = currentSet;
    int ss0 = currentSubset;
    int e0 = targetSet;
    int es0 = targetSubset;
    // Puts the range in time order, as the target may lie on either side of the current moment.
    // Current (6, 0) with target (4, 2) becomes start (4, 2) and end (6, 0).
    if (e0 < s0) {
        std::swap(s0, e0);
        std::swap(ss0, es0);
    } else if (e0 == s0 && es0 < ss0) {
        std::swap(ss0, es0);
    }
    // Group order decides who follows whom in the rotation. prv_SwitchPerformers fetches the
    // members again, so the group must not change during the switch.
    const std::vector<std::shared_ptr<Performer>> members = qvt::undo::PerformersOf(group);

    InsertSubset(s0, ss0, FirstCount(s0, ss0), group);
    InsertSubset(e0, es0, FirstCount(e0, es0), group);

    // These mark where path switching stops, since the path that leaves the end moment lies beyond
    // the range. When start and end are one moment there is no path between them and places alone
    // are switched. An end inside a set stops at the subset before it, and an end at a set's start
    // stops with the set before.
    int lastWholeSet = e0;
    int lastFullSubset = es0;
    bool copyPaths = true;
    if (s0 == e0 && ss0 == es0) {
        copyPaths = false;
    } else if (es0 > 0) {
        lastWholeSet = e0 - 1;
        lastFullSubset = es0 - 1;
    } else {
        lastWholeSet = e0 - 1;
        lastFullSubset = 0;
        // The end is a set's start, so the range closes with the final subset of the previous set.
        // Performers may differ in how many subsets they have there, so the highest is taken. A
        // member without data is logged and has no say in it.
        for (size_t i = 0; i < members.size(); ++i) {
            PerformerSetData* data = members[i]->GetSetData(lastWholeSet);
            if (!data || !data->GetMotionControl()) {
                wxLogError("PLS::SwitchPerformers: PSD for performer %d for set %d doesn't exist",
                           static_cast<int>(i), lastWholeSet);
                continue;
            }
            int index = 0;
            lastFullSubset = std::max(lastFullSubset, data->GetMotionControl()->GetLastSubset(index));
        }
    }

    if (lastFullSubset > 0) {
        if (es0 > 0)
            InsertSubset(e0, lastFullSubset, FirstCount(e0, lastFullSubset), group);
        else
            InsertSubset(lastWholeSet, lastFullSubset, FirstCount(lastWholeSet, lastFullSubset), group);
    }

    // Within one set the switch stops at lastFullSubset; across sets, -1 carries it through the
    // last subset of the first set. From (4, 1) to (4, 3) this switches the paths of subsets 1 and
    // 2, and the last branch below switches just the places at subset 3.
    if (e0 == s0)
        prv_SwitchPerformers(group, rotation, s0, ss0, lastFullSubset, copyPaths);
    else
        prv_SwitchPerformers(group, rotation, s0, ss0, -1, copyPaths);
    // Sets lying wholly inside the range are switched from subset 0 to their end. From set 4 to
    // the start of set 7, these are sets 5 and 6.
    for (int set = s0 + 1; set <= lastWholeSet; ++set)
        prv_SwitchPerformers(group, rotation, set, 0, -1, true);
    if (es0 == 0 && e0 != s0) {
        // The range ends as this set begins, so its places are switched and its paths are left
        // alone.
        prv_SwitchPerformers(group, rotation, e0, 0, 0, false);
    } else if (es0 > 0 && e0 > s0) {
        prv_SwitchPerformers(group, rotation, e0, 0, lastFullSubset, true);
        if (es0 > ss0)
            prv_SwitchPerformers(group, rotation, e0, es0, es0, false);
    } else if (es0 > 0 && e0 == s0 && lastFullSubset < es0) {
        prv_SwitchPerformers(group, rotation, e0, es0, es0, false);
    }

    // Once the paths have changed hands, each member's stored start positions are set again from
    // where its path now puts it. The walk follows the member's own subsets, which may differ from
    // those of the others.
    const SetSubsetCount end(e0, FirstCount(e0, es0), es0);
    for (const std::shared_ptr<Performer>& performer : members) {
        int set = s0;
        int subset = ss0;
        for (;;) {
            const int first = FirstCount(set, subset);
            performer->SetPosition(performer->GetPositionAtCount(set, first), set, subset);
            // Tested after the position is set, so a walk that reaches the end moment updates it
            // before stopping.
            if (!(SetSubsetCount(set, first, subset) < end))
                break;
            int nextSet = set;
            int nextSubset = subset;
            // A next subset equal to the present one would loop for ever, so it ends the walk just
            // as a failed lookup does.
            if (!performer->GetNextSubset(set, subset, nextSet, nextSubset) ||
                (nextSet == set && nextSubset == subset))
                break;
            set = nextSet;
            subset = nextSubset;
        }
    }
    // A second pass, after the positions of the whole group are in place. Start states are rebuilt
    // for the switched sets, and then events are reapplied from the start of set 1 up to the end
    // moment.
    for (const std::shared_ptr<Performer>& performer : members) {
        performer->SetCurrentPosition(s0, FirstCount(s0, ss0));
        performer->RebuildStartStates(s0, e0);
        performer->ReapplyEvents(1, 0, e0, FirstCount(e0, es0));
    }
}

void PerformerListSingleton::prv_SwitchPerformers(PerformerGroup* group, int rotation, int set, int subset,
                                                  int finalSubset, bool copyPaths)
{
    wxLogStatus("PerformerListSingleton::prv_SwitchPerformers: set=%d, subset=%d,finalSubset=%d, copyPath=%d", set,
                subset, finalSubset, copyPaths ? 1 : 0);
    // The switched paths lie with the set's other data (SetMemory.h).
    qvt::SetMemoryScope memory(set);
    const std::vector<std::shared_ptr<Performer>> members = qvt::undo::PerformersOf(group);
    const int n = static_cast<int>(members.size());
    // An empty group must leave before the remainder below divides by n. Adding n there keeps a
    // negative rotation in range: with 5 members, -1 gives 4 and 7 gives 2.
    if (n == 0)
        return;
    // A rotation by more than the group turns it round more than once: only the remainder moves anyone.
    const int r = ((rotation % n) + n) % n;

    const int beginCount = FirstCount(set, subset);
    int endCount = 0;
    // Here -1 stands for the whole rest of the set and is replaced by real limits before use: a
    // set of 16 counts and 3 subsets gives end count 15 and final subset 2.
    if (finalSubset == -1) {
        endCount = SetList().GetCountsForSet(set) - 1;
        finalSubset = SetList().GetDrillSetAt(set)->GetNumberOfSubsets() - 1;
    } else if (finalSubset > 0) {
        endCount = FirstCount(set, finalSubset) - 1;
    }

    // Each member is both a source and a target, so the sources are copied out before a target is
    // written. With 3 members and r = 1, member 2 takes from member 0, whose data would by then
    // have been replaced by member 1's.
    std::vector<std::unique_ptr<PerformerSetData>> temporaries(static_cast<size_t>(n));
    std::vector<VECTOR3> starts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int j = (i + r) % n;
        const Performer& source = *members[static_cast<size_t>(j)];
        PerformerSetData* sourceData = source.GetSetData(set);
        // A source without data leaves this slot empty, and the write loop at the end then leaves
        // the matching target as it was.
        if (!sourceData)
            continue;
        auto temporary = std::make_unique<PerformerSetData>();
        // The new path is given the set's full counts first, because the splits below are made at
        // counts within the set.
        temporary->GetMotionControl()->GetMOAt(0)->SetCounts(SetList().GetCountsForSet(set));
        // Splits the temporary at the subsets the source has, so that its pieces line up before
        // the copy. Subset 0 needs no split. The walk ends when the source has no next subset,
        // leaves the set, passes finalSubset or fails to advance.
        if (finalSubset > 0) {
            int walkSet = set;
            int walkSubset = subset;
            for (;;) {
                if (walkSubset > 0)
                    temporary->GetMotionControl()->SplitPathForSubset(walkSubset, FirstCount(set, walkSubset));
                int nextSet = walkSet;
                int nextSubset = walkSubset;
                if (!source.GetNextSubset(walkSet, walkSubset, nextSet, nextSubset) || nextSet != set ||
                    nextSubset > finalSubset || nextSubset == walkSubset)
                    break;
                walkSubset = nextSubset;
            }
        }
        temporary->CopyFrom(set, subset, beginCount, *sourceData, finalSubset, endCount, copyPaths);
        int index = 0;
        if (MotionObject::Ptr object = sourceData->GetMotionControl()->GetMOForSubset(subset, index))
            starts[static_cast<size_t>(i)] = object->GetPointAt(0.0f);
        temporaries[static_cast<size_t>(i)] = std::move(temporary);
    }

    // Forms are switched in place by swapping pairs along each cycle of the rotation. With 6
    // members and r = 2 the cycles are 0, 2, 4 and 1, 3, 5. Swapping 0 with 2 and then 2 with 4
    // gives member 0 the place of 2, member 2 that of 4 and member 4 that of 0, matching the
    // paths. The visited flags keep a cycle from being walked again from another of its members.
    if (r > 0) {
        for (int k = subset; k <= finalSubset; ++k) {
            std::vector<bool> visited(static_cast<size_t>(n), false);
            for (int start = 0; start < n; ++start) {
                if (visited[static_cast<size_t>(start)])
                    continue;
                visited[static_cast<size_t>(start)] = true;
                for (int t = start, next = (start + r) % n; next != start; t = next, next = (next + r) % n) {
                    visited[static_cast<size_t>(next)] = true;
                    SwitchPerformersForms(members[static_cast<size_t>(t)], members[static_cast<size_t>(next)], set,
                                          k);
                }
            }
        }
    }

    // The temporaries are already in rotated order, slot m holding the data of member (m + r) % n,
    // so no shift is applied here. The start point is set after the copy so that it has the last
    // word.
    for (int m = 0; m < n; ++m) {
        PerformerSetData* target = members[static_cast<size_t>(m)]->GetSetData(set);
        if (!target || !temporaries[static_cast<size_t>(m)])
            continue;
        target->CopyFrom(set, subset, beginCount, *temporaries[static_cast<size_t>(m)], finalSubset, endCount,
                         copyPaths);
        members[static_cast<size_t>(m)]->SetPosition(starts[static_cast<size_t>(m)], set, subset);
    }
}

void PerformerListSingleton::SwitchPerformersForms(const std::shared_ptr<Performer>& performerA,
                                                   const std::shared_ptr<Performer>& performerB, int set,
                                                   int subset)
{
    if (!performerA || !performerB || !SetList().IsValidSubset(set, subset))
        return;
    std::string formA;
    std::string formB;
    performerA->GetFormName(formA, set, subset);
    performerB->GetFormName(formB, set, subset);
    DrillSet* drillSet = SetList().GetDrillSetAt(set);
    // The pushed subset must be popped on each way out below, including the early return.
    drillSet->PushCurrentSubset(subset);
    Subset* owner = drillSet->GetSubset(subset);
    std::shared_ptr<Form> form = owner ? owner->GetForm(formA) : nullptr;
    // A true result means this form held both performers and one call has exchanged them. Going on
    // would ask the same form again under formB. Otherwise the two forms are handled one after the
    // other, A's giving its dot to B and B's giving its dot to A.
    if (!formA.empty() && form && form->SwapPerformerOnDot(performerA->GetName(), performerB->GetName())) {
        drillSet->PopCurrentSubset();
        return;
    }
    // A performer on no form has an empty name, and that half of the exchange is skipped. A true
    // result here is logged, since two performers on one form should have been dealt with above.
    form = owner ? owner->GetForm(formB) : nullptr;
    if (!formB.empty() && form && form->SwapPerformerOnDot(performerB->GetName(), performerA->GetName()))
        wxLogError("PerformerListSingleton::SwitchPerformersForms: Performers on the same form and they shouldn't "
                   "be: %s",
                   formB);
    drillSet->PopCurrentSubset();
}
