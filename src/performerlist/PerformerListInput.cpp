// The performer list's side of pointer input in the field views, as the select-and-drag tool asks for it: the
// selection a press makes, the picks that fix what the drag that follows moves (a performer, the selection's
// rotate and scale handles, a point of a path), the drags themselves, a drop onto a form, and hovering. The undo
// steps of these edits are the tool's (edits/PerformerEdits.h): nothing here records one.

#include "performerlist/PerformerListSingleton.h"

#include "field/Gui.h"
#include "field/ToolContextSingleton.h"
#include "foundation/PickNames.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "forms/Form.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "setdata/PerformerSetData.h"
#include "motion/MotionControl.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {

// An exact comparison, not a bit test: Ctrl+Shift is not Ctrl alone, so the presses below treat it
// as a plain press.
bool ControlAlone(int modifiers)
{
    return modifiers == wxMOD_CONTROL;
}

} // namespace

// Returns whether a drag may follow, which is the same as whether pickNames still holds a pick. A
// bad index or a Ctrl press that deselects leaves pickNames empty; any other press leaves the pick
// kind and the performer's index for MouseInput.
bool PerformerListSingleton::PressPerformer(int index, int modifiers)
{
    pickNames.clear();
    if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
        wxLogError("PLS::ProcessMouseHits performer %i doesn't exist", index);
        return false;
    }
    pickNames = {static_cast<int>(kPickPerformer), index};
    const std::string name = performers[index]->GetName();
    if (ControlAlone(modifiers)) {
        pickedGroupName.clear();
        if (IsSelected(name)) {
            // Taken out of the selection: no drag follows.
            RemoveFromSelection(name);
            pickNames.clear();
        } else {
            SelectPerformer(name, false);
        }
        UpdateSelectionWidgets(true, true);
    } else if (!IsSelected(name)) {
        // A plain press replaces the selection only when it lands outside it. On a performer
        // already selected nothing changes, so the drag that follows moves the whole selection.
        SelectPerformer(name, true);
    }
    return !pickNames.empty();
}

// The widget's kind goes first and the handle second, the places where MouseInput looks for them.
// An expand drag also needs the snapshot that BeginExpand takes here; without it DragExpandHandle
// does nothing.
void PerformerListSingleton::PressSelectionHandle(int widget, int handle)
{
    pickNames = {widget, handle};
    if (widget == static_cast<int>(kPickRotate))
        DrillSetListSingleton::GetInstance()->SetRotationLabel(rotateWidget.GetRotateText());
    else if (widget == static_cast<int>(kPickExpand))
        BeginExpand();
}

// List 0 is the performer list's own groups and list 1 those of the current subset, which is
// missing when there are no sets. A list or group that can't be found returns before the selection
// is touched, but pickNames is already empty by then.
void PerformerListSingleton::PressGroupLine(int list, int group, int modifiers)
{
    pickNames.clear();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    DrillSet* set = sets->GetNumberOfSets() > 0 ? sets->GetDrillSetAt(-1) : nullptr;
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    Groups* lists[2] = {&performerGroups, subset ? &subset->GetPerformerGroups() : nullptr};
    if (list < 0 || list > 1 || !lists[list])
        return;
    const std::vector<Group*> groups = lists[list]->GetGroups();
    if (group < 0 || group >= static_cast<int>(groups.size()) || !groups[static_cast<size_t>(group)])
        return;
    Group* chosen = groups[static_cast<size_t>(group)];
    // Without Ctrl alone the old selection goes first, so the group replaces it; with it the group
    // joins what is selected.
    if (!ControlAlone(modifiers))
        ClearSelection();
    SelectGroup(chosen, false);
    pickedGroupName = chosen->GetName();
    selection.SetTransient(false);
    UpdateSelectionWidgets(true, true);
}

// Finds which path a press would pick, and fills pick only when it returns true. For the next path
// that is the current set and subset; for the previous path it is the subset before. Only a failed
// search for the previous path is logged.
bool PerformerListSingleton::FindPathPick(bool next, int index, PathPick& pick)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    int set = sets->GetCurrentSet(&subset);
    // With set 3, subset 0 current, the previous path is looked up in set 2; with subset 2 current
    // it stays in set 3.
    if (!next && subset < 1)
        --set;  // the path into subset 0 is the previous set's
    if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
        if (!next)
            wxLogError("PLS::ProcessMouseHits PREV_PATH_TOGGLE performer doesn't exist %i", index);
        return false;
    }
    if (!performers[index]->GetSetData(set)) {
        if (!next)
            wxLogError("PLS::ProcessMouseHits PREV_PATH_TOGGLE set data doesn't exist %i", set);
        return false;
    }
    pick.performer = performers[index]->GetName();
    pick.set = set;
    pick.subset = subset;
    // The current set is asked for afresh because the local one may already be a set lower;
    // stepping back from that would go one too far.
    if (!next)
        sets->GetPreviousSubset(sets->GetCurrentSet(), subset, pick.set, pick.subset);
    return true;
}

// Picks the set by the same rule as FindPathPick and takes its result as pick. If the performer
// has no data for that set, it returns with pickNames and the pending path pick as they were.
void PerformerListSingleton::PressPath(bool next, int index, const std::vector<int>& handle, const PathPick& pick)
{
    int subset = 0;
    int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    if (!next && subset < 1)
        --set;
    PerformerSetData* data = index >= 0 && index < GetNumberOfPerformers() && performers[index]
                                 ? performers[index]->GetSetData(set)
                                 : nullptr;
    if (!data)
        return;
    // After the kind and the index comes the handle, however many numbers it has; prv_DragPath
    // passes on everything from the third element.
    pickNames = {static_cast<int>(next ? kPickNextPath : kPickPreviousPath), index};
    pickNames.insert(pickNames.end(), handle.begin(), handle.end());
    // The click is taken at mousePoint, not at an argument, so that point has to be current before
    // this call.
    data->GetMotionControl()->ClickPathPoint(static_cast<int>(handle.size()), handle, mousePoint);
    // The paths tool takes the picked path when it opens or refreshes.
    pathPick = pick;
    pathPickPending = true;
}

void PerformerListSingleton::BeginPress(const VECTOR3& point)
{
    SetMouseDownPoint(point);
    SetMousePoint(point);
}

// Gives null when no drop is possible: no current set, no invalid form in it, or nothing selected.
// DropSelectionOn accepts that null and then does nothing.
std::shared_ptr<Form> PerformerListSingleton::GetDropForm()
{
    DrillSet* set = DrillSetListSingleton::GetInstance()->GetDrillSetAt(-1);
    if (!set || !set->HasInvalidForm() || !GetSelection(false))
        return nullptr;
    return set->GetFirstInvalidForm();
}

void PerformerListSingleton::DropSelectionOn(const std::shared_ptr<Form>& form)
{
    PerformerGroup* selected = GetSelection(false);
    if (!form || !selected)
        return;
    form->InsertGroup(selected);
    // A form that took a single performer is not selected.
    if (selected->GetNumberOfMembers() > 1)
        form->Select(true);
}

// ---- Drags ------------------------------------------------------------------------------------------------------

namespace {

VECTOR3 Snapped(const VECTOR3& point)
{
    return Gui::HasInstance() ? Gui::GetInstance()->SnapToGrid(point) : point;
}

void ShowRotation(const wxString& text)
{
    DrillSetListSingleton::GetInstance()->SetRotationLabel(text);
}

} // namespace

// One step of a drag, given the pointer's absolute place. The first element of pickNames chooses
// what moves and the second which performer or handle. Steps are ignored when there are no sets or
// the moment is not at a subset's first count.
void PerformerListSingleton::MouseInput(double x, double y)
{
    if (pickNames.empty()) {
        wxLogError("PLS::MouseInput selectionNames is empty.");
        return;
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() == 0 || sets->GetCurrentCountInSubset() != 0)
        return;
    const unsigned int code = static_cast<unsigned int>(pickNames[0]);
    if (code == kPickGroupLine)
        return;
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    mousePoint.Set(static_cast<float>(x), static_cast<float>(y), 0.0f);
    // Path drags go before the selection check because they act on the picked performer, selected
    // or not.
    if ((code == kPickNextPath || code == kPickPreviousPath) && pickNames.size() >= 2) {
        prv_DragPath(code == kPickNextPath, set, subset);
        return;
    }
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    InsertSubset(set, subset, sets->GetCurrentCount(), selected);

    if (code == kPickRotate && pickNames.size() >= 2) {
        RotateWidget(mousePoint, pickNames[1]);
        UpdateSelectionWidgets(false, pickNames[1] != WIDGET_ROTATE_CENTER);
        ShowRotation(rotateWidget.GetRotateText());
    } else if (code == kPickExpand && pickNames.size() >= 2) {
        DragExpandHandle(Snapped(mousePoint), pickNames[1]);
        // The offset is zero because the performers already stand at their scaled places; the call
        // is for the rest of what MoveSelection does, such as detaching them from forms.
        MoveSelection(VECTOR3(0.0f, 0.0f, 0.0f));
        UpdateSelectionWidgets(false, true);
        ShowRotation(expandWidget.GetScaleText());
    } else if (code == kPickPerformer && pickNames.size() >= 2) {
        const int index = pickNames[1];
        if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
            wxLogError("PLS::MouseInput::PERFORMER performer %i doesn't exist", index);
            return;
        }
        // The offset brings the picked performer onto the snapped point and the others keep their
        // distances to it. With the picked one at (10, 4) and the pointer snapped to (12, 8),
        // everyone moves by (2, 4). It is measured from the present position at each step, so
        // steps don't add up errors.
        MoveSelection(Snapped(mousePoint) - performers[index]->GetPosition(set, subset));
        MarkFormsNearPoint(mousePoint);
    }
}

// Relies on MouseInput having checked that pickNames has at least two elements, for both the index
// and the iterator past it.
void PerformerListSingleton::prv_DragPath(bool next, int set, int subset)
{
    const int index = pickNames[1];
    if (index < 0 || index >= GetNumberOfPerformers() || !performers[index])
        return;
    const std::vector<int> rest(pickNames.begin() + 2, pickNames.end());
    performers[index]->MouseInput(next || subset > 0 ? set : set - 1, static_cast<int>(rest.size()), rest,
                                  mousePoint);
    // The path edit may have moved the performer's place in this subset, so the position now shown
    // is read again from it.
    performers[index]->GetCurrentPosition().SetPosition(performers[index]->GetPosition(set, subset));
}

void PerformerListSingleton::OnMouseUp()
{
    if (pickNames.empty() || !DrillSetListSingleton::GetInstance()->IsSubsetStart())
        return;
    // The kind is read before pickNames is cleared, since only an expand drag has a snapshot to
    // drop.
    if (static_cast<unsigned int>(pickNames[0]) == kPickExpand) {
        EndExpand();
        // The scale shown was the drag's own; once it ends the label shows the handles' angle again.
        ShowRotation(rotateWidget.GetRotateText());
    }
    pickNames.clear();
}

// The move shared by the drags. The three widgets shift by the same offset as the performers, so
// they stay in place around the selection.
void PerformerListSingleton::MoveSelection(const VECTOR3& offset)
{
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    DetachFromForms(selected, set, subset);
    for (int i = 0; i < selected->GetNumberOfMembers(); ++i)
        if (auto performer = selected->GetPerformerAt<Performer>(i))
            performer->MoveBy(offset, set, subset);
    rotateWidget.Translate(offset);
    expandWidget.Translate(offset);
    slantWidget.Translate(offset);
    if (Gui::HasInstance())
        Gui::GetInstance()->TidyBullPen();
}

void PerformerListSingleton::RotateWidget(const VECTOR3& point, int handle)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    if (handle == WIDGET_ROTATE_CENTER) {
        const VECTOR3 snapped = Snapped(point);
        MarkFormsNearPoint(snapped);
        // With Ctrl alone held, only the centre moves and the performers stay, which sets a new
        // pivot. Otherwise the selection comes along by the distance from the old centre: from
        // (10, 10) to (14, 10) it moves by (4, 0).
        if (!qvt::platform::IsControlAlone()) {
            const VECTOR2 centre = rotateWidget.GetCenter();
            MoveSelection(snapped - VECTOR3(centre.x, centre.y, 0.0f));
        }
        rotateWidget.MoveHandle(snapped, WIDGET_ROTATE_CENTER);
        return;
    }
    std::vector<std::shared_ptr<Performer>> turned;
    std::vector<VECTOR3> positions;
    for (int i = 0; i < selection.GetNumberOfMembers(); ++i) {
        auto performer = selection.GetPerformerAt<Performer>(i);
        if (!performer) {
            wxLogWarning("PLS::RotateWidget performer doesn't exist: %i", i);
            continue;
        }
        // Both vectors grow together and skip missing members, so one index means the same
        // performer in each.
        turned.push_back(performer);
        positions.push_back(performer->GetPosition(set, subset));
    }
    MoveSelection(VECTOR3(0.0f, 0.0f, 0.0f));
    std::vector<VECTOR3*> points;
    for (VECTOR3& p : positions)
        points.push_back(&p);
    // The widget turns the positions in place through these pointers. They point into the vector's
    // storage, so nothing may be added to positions once they are taken.
    rotateWidget.MoveHandle(point, handle, &points);
    // The views draw where each stands now: the turned place, not the one of the drag's step before.
    for (size_t i = 0; i < turned.size(); ++i) {
        turned[i]->SetPosition(positions[i], set, subset);
        turned[i]->SetCurrentPositionToSubset(set, subset);
    }
}

// Keeps the corners and positions from the drag's start. Each step scales from these, not from the
// step before, so scaling doesn't compound: a distance of 8 dragged to 150% and then 200% ends at
// 16, not 24.
void PerformerListSingleton::BeginExpand()
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    expandWidget.SaveCorners();
    expandStartPositions = std::make_unique<std::vector<VECTOR3>>();
    for (int i = 0; i < selection.GetNumberOfMembers(); ++i)
        if (auto performer = selection.GetPerformerAt<Performer>(i))
            expandStartPositions->push_back(performer->GetPosition(set, subset));
    ShowRotation("x: 100%  y: 100%");
}

void PerformerListSingleton::DragExpandHandle(const VECTOR3& point, int corner)
{
    if (!expandStartPositions)
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    // A copy is scaled, so the start positions stay intact for the next step.
    std::vector<VECTOR3> mapped = *expandStartPositions;
    std::vector<VECTOR3*> points;
    for (VECTOR3& p : mapped)
        points.push_back(&p);
    expandWidget.MoveHandle(point, corner, &points, true);
    size_t next = 0;
    // Places are matched by order, as BeginExpand stored them, so the selection must stay the same
    // during the drag. The size check keeps members beyond the snapshot where they are.
    for (int i = 0; i < selection.GetNumberOfMembers() && next < mapped.size(); ++i)
        if (auto performer = selection.GetPerformerAt<Performer>(i))
            performer->SetPosition(mapped[next++], set, subset);
}

void PerformerListSingleton::EndExpand()
{
    expandStartPositions.reset();
}

// ---- Hovering ----------------------------------------------------------------------------------------------------

void PerformerListSingleton::ClearHover()
{
    hoverNames.clear();
    // Minus one means no line, as 0 is a real list and a real group.
    hoveredGroup[0] = -1;
    hoveredGroup[1] = -1;
}

// The old hover is cleared first, so a bad index leaves nothing hovered.
void PerformerListSingleton::HoverPerformer(int index, int modifiers, bool leftDown)
{
    ClearHover();
    if (index < 0 || index >= GetNumberOfPerformers() || !performers[index])
        return;
    hoverNames = {static_cast<int>(kPickPerformer), index};
    ToolContextSingleton::GetInstance()->SelectContext(_("Performer"), performers[index]->GetName());
    // Sweeping over performers with Shift and the button held collects them.
    if ((modifiers & wxMOD_SHIFT) && leftDown && !IsSelected(performers[index]->GetName())) {
        // Adds to the selection without replacing it; the check above makes a second pass over the
        // same performer do nothing.
        SelectPerformer(performers[index]->GetName(), false);
        UpdateSelectionWidgets(true, true);
    }
}

void PerformerListSingleton::HoverGroupLine(int list, int group)
{
    ClearHover();
    hoverNames = {static_cast<int>(kPickGroupLine), list, group};
    hoveredGroup[0] = static_cast<std::int16_t>(list);
    hoveredGroup[1] = static_cast<std::int16_t>(group);
}
