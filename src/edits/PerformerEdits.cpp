#include "edits/PerformerEdits.h"

#include "edits/EditCommit.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSetListSingleton.h"
#include "forms/Form.h"
#include "undo/UAHide.h"
#include "undo/UAMovePerformer.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UARevert.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoPerformers.h"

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
    // A hidden performer cannot be seen, so it must not go on being moved, copied or deleted with the selection.
    list->ClearSelection();
    list->ShowSelectedCount();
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

// ---- Moving the selection ---------------------------------------------------------------------------------------

namespace {

// At a subset, the group's performers that lack it are given it from that count on; the step staged first takes
// it from them again. True when someone was given it.
bool GiveSubset(EditCommit& commit, const PerformerGroup& group, int set, int subset, int count)
{
    if (subset <= 0)
        return false;
    PerformerGroup lacking("");
    lacking.SetShouldPop(false);
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(&group))
        if (!performer->HasSubset(set, subset))
            lacking.AddMember(performer);
    if (lacking.IsEmpty())
        return false;
    commit.Stage(std::make_unique<UARemoveFromSubset>(set, subset, &lacking, false));
    PerformerListSingleton::GetInstance()->InsertSubset(set, subset, count, &lacking);
    return true;
}

// The selection, with the current subset given to its performers (undone with the commit's step); null without a
// selection.
PerformerGroup* SelectionInCurrentSubset(EditCommit& commit, int& set, int& subset, bool* gave = nullptr)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    set = sets->GetCurrentSet(&subset);
    PerformerGroup* selected = PerformerListSingleton::GetInstance()->GetSelection(false);
    const bool given = selected && GiveSubset(commit, *selected, set, subset, sets->GetCurrentCount());
    if (gave)
        *gave = given;
    return selected;
}

}  // namespace

bool RecordSelectionMove()
{
    int set = 1;
    int subset = 0;
    EditCommit commit(_("Move").ToStdString());
    PerformerGroup* selected = SelectionInCurrentSubset(commit, set, subset);
    if (!selected)
        return false;
    commit.Stage(std::make_unique<UAMovePerformer>(set, subset, selected));
    return commit.Push();
}

bool RecordPasteOf(const PerformerGroup& group)
{
    if (group.IsEmpty())
        return false;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    EditCommit commit(_("Paste").ToStdString());
    GiveSubset(commit, group, set, subset, sets->GetCountInSet(set, subset, 0));
    commit.Stage(std::make_unique<UAMovePerformer>(set, subset, &group));
    return commit.Push();
}

SelectionDrag::SelectionDrag() : m_commit(_("Move").ToStdString())
{
    if (PerformerGroup* selected = SelectionInCurrentSubset(m_commit, m_set, m_subset, &m_gaveSubset)) {
        auto move = std::make_unique<UAMovePerformer>(m_set, m_subset, selected);
        m_move = move.get();
        m_commit.Stage(std::move(move));
    }
}

SelectionDrag::~SelectionDrag() = default;

bool SelectionDrag::End()
{
    if (!m_commit.HasStaged())
        return false;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    bool dropped = false;
    if (std::shared_ptr<Form> form = list->GetDropForm()) {
        // The form as it was before the selection joins it, and the places on it after, go with the move.
        m_move->SetChangeForm(form);
        list->DropSelectionOn(form);
        m_move->SetNewDotData(list->GetSelection(false));
        dropped = true;
    }
    if (!dropped && !Moved()) {
        // A press that moved nobody leaves the drill as it was: the subset it gave is taken back.
        if (m_gaveSubset)
            m_commit.Drop();
        else
            m_commit.Discard();
        return false;
    }
    m_move = nullptr;
    return m_commit.Push();
}

bool SelectionDrag::Moved() const
{
    std::string form;
    for (const UAMovePerformer::MoveRecord& record : m_move->GetRecords()) {
        const std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(record.number);
        if (!performer)
            continue;
        VECTOR2 direction;
        performer->GetLabelDirection(direction, m_set, m_subset);
        performer->GetFormName(form, m_set, m_subset);
        if (performer->GetPosition(m_set, m_subset) != record.position || direction != record.labelDirection ||
            performer->GetLabelLength(m_set, m_subset) != record.labelLength || form != m_move->GetFormName(record.form))
            return true;
    }
    return false;
}

}  // namespace qvt::edits
