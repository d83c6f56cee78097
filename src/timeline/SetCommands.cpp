/*
 * Runs the set and subset commands: the editing ones test their preconditions, hand the change to
 * the edits functions and report Done, Refused or NothingToDo. The moving ones only change the
 * current moment in the set list, and the jumps also scroll the playhead into view. The current
 * set, subset and count are read from the set list at the time of the call, so results depend on
 * where the position stands. IsEnabled answers for menu items and also guards the two conversions.
 */
#include "timeline/SetCommands.h"

#include "edits/SetEdits.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "foundation/CommandIds.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/ToolCatalog.h"

#include <wx/log.h>

namespace qvt::timeline {

using namespace commands;

namespace {

void KeepPlayheadInView()
{
    // The set list may have no timeline attached; the jump then still happens, without scrolling.
    if (DrillSetListSingleton::TimelineLink* timeline = Sets().GetTimelinePanel())
        timeline->KeepPlayheadInView();
}

void UpdateViews()
{
    qvt::GetProgramServices().RefreshDisplay();
}

// Whether the open tool lets go of the drill before a set is deleted: refused while it restricts the program or
// when it will not close; the welcome panel never holds an edit, so there is nothing to close.
bool ToolLetsGo()
{
    qvt::ProgramServices& program = qvt::GetProgramServices();
    if (program.IsFunctionalityRestricted())
        return false;
    const int tool = program.GetCurrentToolId();
    // Three cases leave the tool open: the default tool, the welcome panel and tools the catalog
    // lists as staying over a set deletion.
    const bool closes = tool != TOOL_DEFAULT && tool != TOOL_WELCOME &&
                        !qvt::tools::ToolCatalog::StaysOverSetDeletion(static_cast<ToolId>(tool));
    // SetTool can fail, and its false result is what blocks the deletion.
    if (closes && !program.SetTool(TOOL_DEFAULT)) {
        wxLogWarning("DrillFrame::DeleteSet tool of type '%i' will not close.", tool);
        return false;
    }
    return true;
}

}  // namespace

SetCommands::Result SetCommands::AddSet()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    wxLogStatus("DrillFrame::OnAddSet current set=%i, subset=%i, count=%i", set, subset, Sets().GetCurrentCount());
    if (!qvt::edits::AddSetAtCurrentMoment())
        return Result::NothingToDo;
    UpdateViews();
    return Result::Done;
}

SetCommands::Result SetCommands::DeleteSet()
{
    if (qvt::GetProgramServices().IsFunctionalityRestricted()) {
        wxLogDebug("DrillFrame::OnDeleteSet: Not deleting, functionality restriction in effect");
        return Result::Refused;
    }
    // A drill keeps at least one set, so with one left the command stops here.
    if (Sets().GetNumberOfSets() <= 1) {
        wxLogDebug("DrillFrame::OnDeleteSet: Too few sets to delete");
        return Result::Refused;
    }
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    // Only at subset 0 do the counts of a whole set move into the set before it, so only then is
    // that set's capacity checked. A later subset merges within its own set.
    if (subset == 0 && !qvt::edits::JoinFitsTheSetBeforeOrTell(set))
        return Result::Refused;
    // ToolLetsGo is passed as a function, which leaves it to the edit to ask it; a false result
    // from the edit is reported as Refused.
    return qvt::edits::DeleteAtCurrentMoment(ToolLetsGo) ? Result::Done : Result::Refused;
}

SetCommands::Result SetCommands::InsertSubset()
{
    // Count 0 is the start of the set, where there is nothing to split.
    if (Sets().GetCurrentCount() == 0)
        return Result::NothingToDo;
    if (!qvt::edits::InsertSubsetAtCurrentCount()) {
        wxLogStatus("DrillFrame::OnInsertSubset: no subset to split at count %i of set %i", Sets().GetCurrentCount(),
                    Sets().GetCurrentSet());
        return Result::NothingToDo;
    }
    UpdateViews();
    return Result::Done;
}

SetCommands::Result SetCommands::ConvertSetToSubset()
{
    // IsEnabled comes first, so the capacity check, which may show a message, runs only at a
    // position where the conversion is allowed.
    if (!IsEnabled(CMD_CONVERT_TO_SUBSET) || !qvt::edits::JoinFitsTheSetBeforeOrTell(Sets().GetCurrentSet()))
        return Result::Refused;
    wxLogStatus("DrillFrame::OnConvertSetToSubset(set=%i)", Sets().GetCurrentSet());
    return qvt::edits::ConvertCurrentSetToSubsets() ? Result::Done : Result::NothingToDo;
}

SetCommands::Result SetCommands::ConvertSubsetToSet()
{
    if (!IsEnabled(CMD_CONVERT_TO_SET))
        return Result::Refused;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    wxLogStatus("DrillFrame::OnConvertSubsetToSet(set=%i, subset=%i)", set, subset);
    return qvt::edits::ConvertCurrentSubsetToSet() ? Result::Done : Result::NothingToDo;
}

SetCommands::Result SetCommands::RemoveSelectedFromSubset()
{
    // A null selection is refused before the edit, which takes the group by reference.
    PerformerGroup* selection = Performers().GetSelection(false);
    if (!selection) {
        wxLogWarning("DrillFrame::OnRemoveSelectedFromSubset selection is empty.");
        return Result::Refused;
    }
    qvt::edits::RemoveFromCurrentSubset(*selection);
    UpdateViews();
    return Result::Done;
}

SetCommands::Result SetCommands::CropSelectedFromSubset()
{
    PerformerGroup* selection = Performers().GetSelection(false);
    if (!selection) {
        wxLogWarning("DrillFrame::OnCropSelectedFromSubset selection does not exist");
        return Result::Refused;
    }
    qvt::edits::CropToCurrentSubset(*selection);
    UpdateViews();
    return Result::Done;
}

SetCommands::Result SetCommands::PrependSet()
{
    if (qvt::GetProgramServices().IsFunctionalityRestricted())
        return Result::Refused;
    qvt::edits::PrependSet();
    UpdateViews();
    return Result::Done;
}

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

void SetCommands::GoToEnd()
{
    // Count 0 of the last set is the end of the drill, as IsEnabled also offers no next count
    // there.
    Sets().SetCurrentSetAndCount(Sets().GetNumberOfSets(), 0);
    KeepPlayheadInView();
}

void SetCommands::GoToDisplayedSet(int number)
{
    // Turns the number the user sees into the 1-based set index. With a first set number of 10,
    // entering 12 gives 12 - 10 + 1 = 3. Numbers outside the drill are ignored and the position
    // stays.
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

bool SetCommands::IsEnabled(int id)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int countInSubset = Sets().GetCurrentCountInSubset();
    const int sets = Sets().GetNumberOfSets();
    const bool selected = Performers().GetSelection(false) != nullptr;
    switch (id) {
    case CMD_NEXT_SET:
    // The last set has nothing after it: with 5 sets, both items are off once set 5 is current.
    case CMD_NEXT_COUNT: return set < sets;
    case CMD_PREVIOUS_SET: return set != 1 || subset != 0;
    // Looser than the rule for the previous set: at count 3 of the first subset of set 1 there is
    // a previous count but no previous set.
    case CMD_PREVIOUS_COUNT: return set != 1 || subset != 0 || countInSubset != 0;
    // The first set has none before it to join, the last set is excluded, and the position must be
    // exactly on the start of the set.
    case CMD_CONVERT_TO_SUBSET: return set != 1 && set != sets && subset == 0 && countInSubset == 0;
    // Subset 0 already starts a set, so only a later subset qualifies, and only at its first
    // count.
    case CMD_CONVERT_TO_SET: return subset > 0 && countInSubset == 0;
    case CMD_REMOVE_SELECTED_FROM_SUBSET:
    case CMD_CROP_SELECTED_FROM_SUBSET: return selected && subset > 0 && countInSubset == 0;
    default: return true;
    }
}

}  // namespace qvt::timeline
