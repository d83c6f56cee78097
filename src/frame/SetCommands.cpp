/*
 * Runs the commands that add, delete, split and convert sets and subsets, and those that move the
 * playhead. An edit typically reads the playhead through Current(), builds an undo action, changes
 * the drill through Sets(), Performers() or the undo helpers, and then refreshes the display. The
 * edit commands answer with a Result: Refused when the command may not run now, NothingToDo when
 * nothing changed, Done otherwise. Undo actions made here are built while the drill still has its
 * old state, so keep that order. IsEnabled() holds the rules for when a command applies, and both
 * conversions ask it before they act.
 */
#include "frame/SetCommands.h"

#include "edits/SetEdits.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "frame/CommandTable.h"
#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/GroupableObject.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/StructureEdits.h"
#include "undo/UACreateSubset.h"
#include "undo/UAAddSet.h"
#include "undo/UADeleteSet.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAPrependSet.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>

#include <memory>

namespace qvt::frame {

namespace {

// Takes the action over: the caller's pointer is empty afterwards, so any finishing touch, such as
// AddConvertUndo() in AddSet(), has to come before the call.
void Push(std::unique_ptr<UndoAction> action)
{
    UndoSingleton::GetInstance()->AddAction(std::move(action));
}

// Does nothing while there is no timeline panel, so the jumps work without one.
void KeepPlayheadInView()
{
    if (DrillSetListSingleton::TimelineLink* timeline = Sets().GetTimelinePanel())
        timeline->KeepPlayheadInView();
}

void UpdateViews()
{
    qvt::GetProgramServices().RefreshDisplay();
}

// Sets count from 1, and subset 0 means the set itself rather than one of its subsets, which is
// how DeleteSet() chooses what to delete.
struct Moment {
    int set = 1;
    int subset = 0;
    int count = 0;  // within the set
};

// GetCurrentSet() returns the set and fills in the subset through the pointer. The count belongs
// to the whole set; IsEnabled() asks for the count in the subset instead.
Moment Current()
{
    Moment moment;
    moment.set = Sets().GetCurrentSet(&moment.subset);
    moment.count = Sets().GetCurrentCount();
    return moment;
}

// The performers that have their own data for the subset and are not in the group.
std::unique_ptr<PerformerGroup> OthersWithSubset(const Group& keep, int set, int subset)
{
    // The result is never null: it stays empty when no performers have the subset. Members are
    // matched by name, so a performer is left out if keep holds one of the same name.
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

}  // namespace

// Within a set, splits it at the playhead and turns the split-off part into a set; at count 0,
// adds a new set behind the current one. From set 3, count 5, the split-off part becomes set 4;
// from set 3, count 0, AddSetAfter(3) adds set 4. Both ways leave the playhead at count 0 of the
// following set.
SetCommands::Result SetCommands::AddSet()
{
    const Moment at = Current();
    wxLogStatus("DrillFrame::OnAddSet current set=%i, subset=%i, count=%i", at.set, at.subset, at.count);
    if (at.count != 0) {
        auto action = std::make_unique<UAInsertSetAtCount>(at.set, at.subset, at.count, true);
        // A failed split returns before Push(), and the action is freed with its pointer, so undo
        // gets no step for a change that did not happen.
        if (!qvt::undo::InsertSubsetAt(at.set, at.subset, at.count))
            return Result::NothingToDo;
        action->AddConvertUndo();
        Push(std::move(action));
        Sets().ConvertSubsetToSet(-1, -1);
    } else {
        // The new set follows the current one, which keeps its subsets, counts and tempo.
        Push(std::make_unique<UAAddSet>());
        wxLogStatus("DrillFrame::AddSet");
        Sets().AddSetAfter(at.set);
    }
    Sets().SetCurrentSetAndCount(at.set + 1, 0);
    Sets().UpdateTimeline();
    UpdateViews();
    return Result::Done;
}

// Pushes no undo action itself: DeleteSet() does that once this returns true. False means nothing
// was deleted, because of the restriction or because the open tool would not close.
bool SetCommands::DeleteSetAt(int set, int subset, bool deleteSetTime, bool goTo)
{
    qvt::ProgramServices& program = qvt::GetProgramServices();
    if (program.IsFunctionalityRestricted())
        return false;
    const int tool = program.GetCurrentToolId();
    // The welcome panel never holds an edit: there is nothing to close.
    const bool closes = tool != TOOL_SHOW_MANAGER && tool != TOOL_DEFAULT && tool != TOOL_WELCOME;
    // The open tool may hold an edit of the set that is about to go, so it has to close first; a
    // tool that refuses stops the deletion.
    if (closes && !program.SetTool(TOOL_DEFAULT)) {
        wxLogWarning("DrillFrame::DeleteSet tool of type '%i' will not close.", tool);
        return false;
    }
    qvt::undo::DeleteSet(set, subset, deleteSetTime, goTo);
    return true;
}

SetCommands::Result SetCommands::DeleteSet()
{
    qvt::ProgramServices& program = qvt::GetProgramServices();
    if (program.IsFunctionalityRestricted()) {
        wxLogDebug("DrillFrame::OnDeleteSet: Not deleting, functionality restriction in effect");
        return Result::Refused;
    }
    if (Sets().GetNumberOfSets() <= 1) {
        wxLogDebug("DrillFrame::OnDeleteSet: Too few sets to delete");
        return Result::Refused;
    }
    const Moment at = Current();
    // The action is made first, from the drill as it stands, and kept only when the deletion happened.
    std::unique_ptr<UndoAction> action;
    // Undoing a subset's deletion means creating it again, so that case uses the action for
    // creating a subset, with false where InsertSubset() passes true. A set's action also takes
    // the set's counts and time, which have to be read before the set is gone.
    if (at.subset != 0)
        action = std::make_unique<UACreateSubset>(at.set, at.subset, at.count, false);
    else
        action = std::make_unique<UADeleteSet>(at.set, Sets().GetCountsForSet(at.set),
                                               static_cast<int>(qvt::undo::GetTimeForSetAndCount(at.set, 1)),
                                               false, true);
    if (!DeleteSetAt(at.set, at.subset, true, true))
        return Result::Refused;
    Push(std::move(action));
    return Result::Done;
}

// Splits the current set or subset at the playhead. At count 0 there is nothing in front of the
// playhead to split off.
SetCommands::Result SetCommands::InsertSubset()
{
    const Moment at = Current();
    if (at.count == 0)
        return Result::NothingToDo;
    // The split-off part takes the next subset number: in subset 1 at count 6, the action names
    // subset 2 at count 6.
    auto action = std::make_unique<UACreateSubset>(at.set, at.subset + 1, at.count, true);
    if (!qvt::undo::InsertSubsetAt(at.set, at.subset, at.count)) {
        wxLogStatus("DrillFrame::OnInsertSubset: no subset to split at count %i of set %i", at.count, at.set);
        return Result::NothingToDo;
    }
    Push(std::move(action));
    Sets().UpdateTimeline();
    UpdateViews();
    return Result::Done;
}

SetCommands::Result SetCommands::ConvertSetToSubset()
{
    if (!IsEnabled(CMD_CONVERT_TO_SUBSET))
        return Result::Refused;
    wxLogStatus("DrillFrame::OnConvertSetToSubset(set=%i)", Sets().GetCurrentSet());
    return qvt::edits::ConvertCurrentSetToSubsets() ? Result::Done : Result::NothingToDo;
}

SetCommands::Result SetCommands::ConvertSubsetToSet()
{
    if (!IsEnabled(CMD_CONVERT_TO_SET))
        return Result::Refused;
    const Moment at = Current();
    wxLogStatus("DrillFrame::OnConvertSubsetToSet(set=%i, subset=%i)", at.set, at.subset);
    return qvt::edits::ConvertCurrentSubsetToSet() ? Result::Done : Result::NothingToDo;
}

// Without a selection the command is refused. The action is made before the removal, while the
// selected performers still have what undo must give back.
SetCommands::Result SetCommands::RemoveSelectedFromSubset()
{
    PerformerGroup* selection = Performers().GetSelection(false);
    if (!selection) {
        wxLogWarning("DrillFrame::OnRemoveSelectedFromSubset selection is empty.");
        return Result::Refused;
    }
    const Moment at = Current();
    Push(std::make_unique<UARemoveFromSubset>(at.set, at.subset, selection, true));
    Performers().RemoveFromSubset(selection, -1, -1);
    UpdateViews();
    return Result::Done;
}

// Keeps the selection in the subset and takes the others out. With A, B and C in the subset and
// only A selected, removed holds B and C, and those two go to the undo action.
SetCommands::Result SetCommands::CropSelectedFromSubset()
{
    PerformerGroup* selection = Performers().GetSelection(false);
    if (!selection) {
        wxLogWarning("DrillFrame::OnCropSelectedFromSubset selection does not exist");
        return Result::Refused;
    }
    const Moment at = Current();
    // Undo gives the subset back to the performers that the crop takes it from: the others, not the selection.
    std::unique_ptr<PerformerGroup> removed = OthersWithSubset(*selection, at.set, at.subset);
    Push(std::make_unique<UARemoveFromSubset>(at.set, at.subset, removed.get(), true));
    Performers().CropGroupFromSubset(selection, at.set, at.subset);
    UpdateViews();
    return Result::Done;
}

SetCommands::Result SetCommands::PrependSet()
{
    if (qvt::GetProgramServices().IsFunctionalityRestricted())
        return Result::Refused;
    Push(std::make_unique<UAPrependSet>());
    // The playhead goes to set 1 while that is still the old first set; the time is made next, and
    // the set itself last.
    Sets().SetCurrentSetAndCount(1, 0);
    qvt::undo::PrependSetTime();
    Sets().PrependSet();
    Sets().UpdateTimeline();
    UpdateViews();
    return Result::Done;
}

// The step is a subset, in spite of the name, which is why IsEnabled() allows going back from set
// 1 while the subset is not 0.
void SetCommands::NextSet()
{
    Sets().StepSubset(true);
}

void SetCommands::PreviousSet()
{
    Sets().StepSubset(false);
}

void SetCommands::GoToStart()
{
    Sets().SetCurrentSetAndCount(1, 0);
    KeepPlayheadInView();
}

// Goes to count 0 of the last set, not to its last count; IsEnabled() turns off both forward
// commands in that set.
void SetCommands::GoToEnd()
{
    Sets().SetCurrentSetAndCount(Sets().GetNumberOfSets(), 0);
    KeepPlayheadInView();
}

// Takes the number as displayed, counted from GetFirstSetNumber(), while sets here count from 1.
// With a first number of 0, number 5 gives 5 - 0 + 1 = set 6; with 10, number 12 gives set 3. A
// number outside the drill leaves the playhead alone.
void SetCommands::GoToDisplayedSet(int number)
{
    const int set = number - Sets().GetFirstSetNumber() + 1;
    if (set < 1 || set > Sets().GetNumberOfSets())
        return;
    Sets().SetCurrentSetSubsetAndCount(set, 0, 0);
    KeepPlayheadInView();
}

void SetCommands::NextCount()
{
    Sets().NextCount();
}

void SetCommands::PreviousCount()
{
    Sets().PreviousCount();
}

// Works from the playhead, the number of sets and the selection, so the answer can change whenever
// one of them does. An id that is not listed counts as enabled.
bool SetCommands::IsEnabled(int id)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int countInSubset = Sets().GetCurrentCountInSubset();
    const int sets = Sets().GetNumberOfSets();
    const bool selected = Performers().GetSelection(false) != nullptr;
    switch (id) {
    case CMD_NEXT_SET:
    case CMD_NEXT_COUNT: return set < sets;
    case CMD_PREVIOUS_SET: return set != 1 || subset != 0;
    case CMD_PREVIOUS_COUNT: return set != 1 || subset != 0 || countInSubset != 0;
    // Only a whole set at its start qualifies, and neither the first nor the last: of 5 sets, sets
    // 2 to 4 can be converted.
    case CMD_CONVERT_TO_SUBSET: return set != 1 && set != sets && subset == 0 && countInSubset == 0;
    // The subset commands need the playhead on the first count of a real subset, so subset 0 does
    // not qualify.
    case CMD_CONVERT_TO_SET: return subset > 0 && countInSubset == 0;
    case CMD_REMOVE_SELECTED_FROM_SUBSET:
    case CMD_CROP_SELECTED_FROM_SUBSET: return selected && subset > 0 && countInSubset == 0;
    default: return true;
    }
}

}  // namespace qvt::frame
