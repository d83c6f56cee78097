/*
 * Places the labels of the selected performers by angle, length, form or drag, and records the
 * changes for undo. The edits by angle, length and form pass through CommitLabels, which stages
 * the old labels, runs the change and keeps a step only if a stored label or a form's flag differs
 * afterwards. UpdateAllSets walks a performer's subsets and LabelDrag spans several calls, so
 * these two stage and push for themselves. A drag runs from Grab through its Step calls to
 * Release, which records it, or Forget, which drops it.
 */
#include "performertools/PerformerLabels.h"

#include "edits/LabelEdits.h"
#include "forms/Form.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace qvt::performertools {

namespace {

// Equality decides whether an edit changed anything, so it has to cover both the direction and the
// length.
struct LabelAt {
    VECTOR2 direction;
    float length = 0.0f;
    bool operator==(const LabelAt& other) const { return direction == other.direction && length == other.length; }
};

struct LabelSubset {
    int set = 1;
    int subset = 0;
};

LabelSubset CurrentLabelSubset()
{
    LabelSubset at;
    at.set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&at.subset);
    return at;
}

// The label as kept for the subset. Before-and-after comparisons use this one, while the edits of
// angle and length start from ShownLabel, so that they build on the label as it is displayed.
LabelAt StoredLabel(const Performer& performer, const LabelSubset& at)
{
    LabelAt label;
    performer.GetLabelDirection(label.direction, at.set, at.subset);
    label.length = performer.GetLabelLength(at.set, at.subset);
    return label;
}

LabelAt ShownLabel(const Performer& performer, const LabelSubset& at)
{
    LabelAt label;
    performer.GetShownLabel(at.set, at.subset, label.direction, label.length);
    return label;
}

// One edit of the labels of the performers at the current subset: each label (and each form's flags) is staged
// before change runs; a change that moved a label or turned a flag becomes a step (pushed, or amended onto the
// commit's last step), any other is forgotten.
template <class Change>
bool CommitLabels(edits::EditCommit& commit, const std::vector<std::shared_ptr<Performer>>& performers,
                  const std::vector<std::shared_ptr<Form>>& forms, bool amend, Change change)
{
    // Read once, so that staging, change and comparison all concern the same subset.
    const LabelSubset at = CurrentLabelSubset();
    std::vector<LabelAt> before;
    for (const auto& performer : performers) {
        edits::StagePerformerLabel(commit, *performer, at.set, at.subset);
        before.push_back(StoredLabel(*performer, at));
    }
    std::vector<std::pair<bool, bool>> flags;
    for (const auto& form : forms) {
        edits::StageFormLabelFlags(commit, *form, at.set, at.subset);
        flags.emplace_back(form->GetLabelSide(), form->GetLabelAlternate());
    }
    change(at);
    bool changed = false;
    // before[i] belongs to performers[i], and likewise for the flags below, so both lists must
    // keep their order while change runs.
    for (size_t i = 0; i < performers.size(); ++i)
        changed = changed || !(StoredLabel(*performers[i], at) == before[i]);
    for (size_t i = 0; i < forms.size(); ++i)
        changed = changed || flags[i] != std::make_pair(forms[i]->GetLabelSide(), forms[i]->GetLabelAlternate());
    // Without this an edit that leaves everything as it was, such as choosing the same angle
    // again, would add an empty step to the undo history.
    if (!changed) {
        commit.Discard();
        return false;
    }
    return amend ? commit.Amend() : commit.Push();
}

std::string StepName(const char* text)
{
    return wxGetTranslation(text).ToStdString();
}

}  // namespace

bool ChooseLabelFont(wxWindow* parent)
{
    const wxFont& current = PerformerListSingleton::GetInstance()->GetLabelFont();
    wxFontData data;
    data.SetInitialFont(current);
    data.SetChosenFont(current);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only when the dialog was confirmed; the answer is then that of SetLabelFont.
    return edits::SetLabelFont(dialog.GetFontData().GetChosenFont());
}

VECTOR2 LabelDirectionAt(double degrees)
{
    // Angles count from (0, 1), which 0 degrees leaves as it is. A rotation keeps the length, so
    // the result is a unit vector.
    return RotateVector2(VECTOR2(0.0f, 1.0f), degrees);
}

std::vector<std::shared_ptr<Performer>> SelectedPerformers()
{
    // Null members are left out, so the result may be shorter than the group but holds no null.
    // The shared pointers keep the performers alive while a caller such as a drag holds the list.
    std::vector<std::shared_ptr<Performer>> selected;
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    if (!selection)
        return selected;
    for (int i = 0; i < selection->GetNumberOfMembers(); ++i)
        if (std::shared_ptr<Performer> performer = selection->GetPerformerAt<Performer>(i))
            selected.push_back(performer);
    return selected;
}

// ---- Placement at the current subset ------------------------------------------------------------------------

bool LabelPlacement::ApplyAngle(double degrees, bool extend)
{
    const auto selected = SelectedPerformers();
    if (selected.empty())
        return false;
    // A step is extended only while it is still the newest one, since amending would otherwise
    // reach below later edits. Moving through 10, 20 and 30 degrees with extend set thus leaves
    // one step, and undo goes back to the label before the first.
    if (!extend || !m_angleCommit || !m_angleCommit->IsNewestStep())
        m_angleCommit = std::make_unique<edits::EditCommit>(StepName("Label Direction"));
    const VECTOR2 direction = LabelDirectionAt(degrees);
    return CommitLabels(*m_angleCommit, selected, {}, true, [&](const LabelSubset& at) {
        // Passing the shown length back in makes this a change of direction only.
        for (const auto& performer : selected)
            performer->SetLabel(direction, ShownLabel(*performer, at).length, at.set, at.subset);
    });
}

bool LabelPlacement::ChangeLength(float delta)
{
    const auto selected = SelectedPerformers();
    if (selected.empty())
        return false;
    // In label units, to a hundredth: 0.15 field units are 15, not 15.000001.
    const float step = std::round(delta * 10000.0f) / 100.0f;
    edits::EditCommit commit(StepName("Label Length"));
    return CommitLabels(commit, selected, {}, false, [&](const LabelSubset& at) {
        for (const auto& performer : selected) {
            const LabelAt shown = ShownLabel(*performer, at);
            // The direction stays and the length stops at 0. For a delta of -0.15 the step is -15,
            // so a label of length 40 goes to 25 and one of length 10 goes to 0.
            performer->SetLabel(shown.direction, std::max(0.0f, shown.length + step), at.set, at.subset);
        }
    });
}

bool LabelPlacement::UpdateAllSets()
{
    const auto selected = SelectedPerformers();
    if (selected.empty())
        return false;
    const LabelSubset at = CurrentLabelSubset();
    edits::EditCommit commit(StepName("Update All Labels"));
    bool changed = false;
    for (const auto& performer : selected) {
        // The label stored at the current subset is the model for the performer's other subsets;
        // performers don't take over each other's labels.
        const LabelAt placed = StoredLabel(*performer, at);
        int set = 1;
        int subset = 0;
        for (;;) {
            // Only subsets that differ are staged and written. The current subset matches itself,
            // so it is passed over.
            if (!(StoredLabel(*performer, {set, subset}) == placed)) {
                edits::StagePerformerLabel(commit, *performer, set, subset);
                performer->SetLabel(placed.direction, placed.length, set, subset);
                changed = true;
            }
            int nextSet = set;
            int nextSubset = subset;
            // The walk starts at set 1, subset 0 and ends when the performer has no further
            // subset.
            if (!performer->GetNextSubset(set, subset, nextSet, nextSubset))
                break;
            set = nextSet;
            subset = nextSubset;
        }
    }
    // Nothing was staged in this case, so there is nothing to discard.
    if (!changed)
        return false;
    return commit.Push();
}

// ---- Placement by forms -------------------------------------------------------------------------------------

std::vector<std::shared_ptr<Form>> LabelPlacement::FindAttachedForms(const PerformerGroup& group)
{
    // Works in two passes: the names of the forms that members stand on at this subset, each kept
    // once, then the forms themselves.
    const LabelSubset at = CurrentLabelSubset();
    std::vector<std::string> names;
    for (int i = 0; i < group.GetNumberOfMembers(); ++i) {
        std::shared_ptr<Performer> performer = group.GetPerformerAt<Performer>(i);
        std::string name;
        if (!performer || performer->GetFormName(name, at.set, at.subset).empty())
            continue;
        // Keeps each form to one entry, so that its flags are staged and changed once. Three
        // performers on one form give one name and two warnings.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            wxLogWarning("ToolPLPanel::FindAttachedForms form '%s' not added to group.", name);
            continue;
        }
        names.push_back(name);
    }
    std::vector<std::shared_ptr<Form>> forms;
    for (const std::string& name : names) {
        // -1 asks for the current set, as the error text below shows.
        DrillSet* drillSet = DrillSetListSingleton::GetInstance()->GetDrillSetAt(-1);
        if (!drillSet) {
            wxLogError("ToolPLPanel::FindAttachedForms current DrillSet does not exist: %i(-1)", at.set);
            continue;
        }
        // A name the set has no form for is dropped, so the result can be shorter than the list of
        // names.
        if (std::shared_ptr<Form> form = drillSet->GetForm(name))
            forms.push_back(form);
    }
    return forms;
}

template <class Change>
bool LabelPlacement::prv_PlaceByForms(Change change)
{
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    if (!selection)
        return false;
    // With no member on a form there is nothing to follow, so the answer is false and no step is
    // made.
    const auto forms = FindAttachedForms(*selection);
    if (forms.empty())
        return false;
    edits::EditCommit commit(StepName("Follow Form"));
    return CommitLabels(commit, SelectedPerformers(), forms, false, [&](const LabelSubset&) {
        for (const auto& form : forms) {
            // The form's flag has to be set before the directions are worked out from it. A change
            // of the flag alone still makes a step, because CommitLabels compares the flags too.
            change(*form);
            // Only the selected performers on the form.
            form->SetLabelDirections(false);
        }
    });
}

bool LabelPlacement::FollowForm()
{
    return prv_PlaceByForms([this](Form& form) { form.SetLabelSide(m_side1); });
}

bool LabelPlacement::ChooseSide(bool side1)
{
    // Kept even when no form could be placed, so the next FollowForm uses the side chosen last.
    m_side1 = side1;
    return FollowForm();
}

bool LabelPlacement::ToggleAlternate()
{
    // One value is flipped and then given to every form found, so forms that differed before end
    // up alike.
    m_alternate = !m_alternate;
    return prv_PlaceByForms([this](Form& form) { form.SetLabelAlternate(m_alternate); });
}

// ---- Dragging a label ----------------------------------------------------------------------------------------

void LabelDrag::Grab(const std::shared_ptr<Performer>& performer, const VECTOR3& at)
{
    // A drag still open is finished first, so its changes become a step of their own instead of
    // being lost. A null performer therefore only ends the old drag.
    Release();
    if (!performer)
        return;
    m_grabbed = performer;
    m_last = at;
    m_changed = false;
    const PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    // Grabbing a selected performer's label moves the labels of the whole selection; grabbing any
    // other moves that one alone and leaves the selection as it is.
    if (selection && selection->HasMember(performer->GetName()))
        m_moved = SelectedPerformers();
    else
        m_moved = {performer};
    const LabelSubset subset = CurrentLabelSubset();
    m_commit = std::make_unique<edits::EditCommit>(StepName("Move Label"));
    // Staged once, before the first move, so the whole drag becomes one step. Step writes at the
    // subset that is current when it runs, so the current subset has to stay the same until
    // Release.
    for (const auto& moved : m_moved)
        edits::StagePerformerLabel(*m_commit, *moved, subset.set, subset.subset);
}

void LabelDrag::Step(const VECTOR3& to)
{
    if (!m_grabbed)
        return;
    const LabelSubset at = CurrentLabelSubset();
    // The anchor lies at the position minus the offset / 100: it moves with the pointer when the offset moves
    // against it, a hundred times as far.
    const VECTOR2 delta((to.x - m_last.x) * -100.0f, (to.y - m_last.y) * -100.0f);
    // Each step works from the previous pointer position, so the last one is kept even when it
    // turns out not to have moved.
    m_last = to;
    if (delta.x == 0.0f && delta.y == 0.0f)
        return;
    for (const auto& performer : m_moved) {
        // With an offset of (10, 0) and the pointer moved by 0.02 in x, the delta is (-2, 0) and
        // the offset becomes (8, 0), stored as direction (1, 0) and length 8.
        VECTOR2 offset = performer->GetShownLabelOffset(at.set, at.subset) + delta;
        const float length = static_cast<float>(offset.GetLength());
        // A zero offset has no direction and can't be normalized, so (1, 0) is stored with length
        // 0.
        if (length == 0.0f)
            offset = VECTOR2(1.0f, 0.0f);
        else
            offset.Normalize();
        performer->SetLabel(offset, length, at.set, at.subset);
    }
    // Set only after a real move, so that a click without dragging leaves no step.
    m_changed = true;
}

bool LabelDrag::Release()
{
    // Taking the commit out first leaves the drag fully reset before the push. A second Release
    // finds no commit and answers false.
    std::unique_ptr<edits::EditCommit> commit = std::move(m_commit);
    m_grabbed.reset();
    m_moved.clear();
    if (!commit)
        return false;
    if (!m_changed) {
        commit->Discard();
        return false;
    }
    m_changed = false;
    return commit->Push();
}

void LabelDrag::Forget()
{
    // Unlike Release, this pushes no step even when labels have moved.
    if (m_commit)
        m_commit->Discard();
    m_commit.reset();
    m_grabbed.reset();
    m_moved.clear();
    m_changed = false;
}

}  // namespace qvt::performertools
