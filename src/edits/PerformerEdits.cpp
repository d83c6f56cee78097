#include "edits/PerformerEdits.h"

#include "edits/EditCommit.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UAHide.h"
#include "undo/UARevert.h"
#include "undo/UASwitchPerformers.h"

#include <wx/intl.h>

namespace qvt::edits {

namespace {

// Sets the visibility of the group's performers and brings the list's flag up to date.
void SetVisible(const PerformerGroup& group, bool visible)
{
    for (int i = 0; i < group.GetNumberOfMembers(); ++i)
        if (auto performer = group.GetPerformerAt<Performer>(i))
            performer->SetVisible(visible);
    PerformerListSingleton::GetInstance()->UpdateHiddenFlag();
}

}  // namespace

bool HideSelectedPerformers()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const PerformerGroup* selection = list->GetSelection(false);
    if (!selection || selection->IsEmpty())
        return false;
    EditCommit commit(_("Hide").ToStdString());
    commit.Stage(std::make_unique<UAHide>(selection, true));
    SetVisible(*selection, false);
    return commit.Push();
}

bool ShowAllPerformers()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    PerformerGroup hidden("");
    hidden.SetShouldPop(false);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (performer && !performer->IsVisible())
            hidden.AddMember(performer);
    if (hidden.IsEmpty())
        return false;
    EditCommit commit(_("Show All").ToStdString());
    commit.Stage(std::make_unique<UAHide>(&hidden, false));
    SetVisible(hidden, true);
    list->UpdateHiddenFlag();
    return commit.Push();
}

bool RevertSelection(int targetSet, int targetSubset, bool stepThrough)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerGroup* selection = list->GetSelection(false);
    const SetSubsetCount current = sets->GetCurrentSetSubsetCount();
    // The same subset at a later count is still the same subset: reverting would change nothing.
    if (!selection || selection->IsEmpty() ||
        (targetSet == current.GetSet() && targetSubset == current.GetSubset()))
        return false;
    const SetSubsetCount target(targetSet, sets->GetCountInSet(targetSet, targetSubset, 0), targetSubset);
    EditCommit commit(_("Revert").ToStdString());
    commit.Stage(std::make_unique<UARevert>(target, current, selection, stepThrough));
    list->RevertSelectionTo(targetSet, targetSubset, stepThrough);
    return commit.Push();
}

bool SwitchSelection(int rotation, int untilSet, int untilSubset)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerGroup* selection = list->GetSelection(false);
    if (!selection || selection->GetNumberOfMembers() < 2 || !sets->IsValidSubset(untilSet, untilSubset))
        return false;
    const int members = selection->GetNumberOfMembers();
    rotation = ((rotation % members) + members) % members;
    if (rotation == 0)
        return false;
    EditCommit commit(_("Switch Performers").ToStdString());
    commit.Stage(std::make_unique<UASwitchPerformers>(sets->GetCurrentSetSubsetCount(),
                                                      SetSubsetCount(untilSet, 0, untilSubset), selection, rotation));
    list->SwitchPerformers(selection, rotation, untilSet, untilSubset);
    return commit.Push();
}

}  // namespace qvt::edits
