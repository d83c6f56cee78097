// The plain selection operations: the selection group "SELECTION", the handles fitted to it and the list's
// own groups filled by name. Pointer input works through these.

#include "performerlist/PerformerListSingleton.h"

#include "field/Gui.h"
#include "foundation/PointExtents.h"
#include "foundation/ViewCamera.h"
#include "performerlist/PerformerNumber.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

// Returns null for an empty selection unless always is set. The pointer is to the list's own
// group, so callers must not delete it.
PerformerGroup* PerformerListSingleton::GetSelection(bool always)
{
    if (!always && selection.IsEmpty())
        return nullptr;
    return &selection;
}

// The result tells whether the performer exists, so it is also true for one selected already. With
// clearFirst the old selection is lost even when the name is not found.
bool PerformerListSingleton::SelectPerformer(const std::string& name, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    PerformerPtr performer = GetPerformerByName(name);
    if (!performer)
        return false;
    if (!selection.HasMember(name))
        selection.AddMember(performer);
    return true;
}

// A null group together with clearFirst simply empties the selection.
void PerformerListSingleton::SelectGroup(const Group* group, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    if (group)
        selection.AddMembersOf(*group);
}

void PerformerListSingleton::RemoveFromSelection(const std::string& name)
{
    selection.RemoveMember(name);
}

// Members are matched by name, so those that are not selected need no test first.
void PerformerListSingleton::RemoveGroupFromSelection(const Group* group)
{
    if (!group)
        return;
    for (int i = 0; i < group->GetNumberOfMembers(); ++i)
        if (std::shared_ptr<GroupableObject> member = group->GetMemberAt(i))
            selection.RemoveMember(member->GetName());
}

bool PerformerListSingleton::IsSelected(const std::string& name) const
{
    return selection.HasMember(name);
}

// The picked group's name is dropped together with the members it described. Handles and the count
// label are not refreshed here.
void PerformerListSingleton::ClearSelection()
{
    pickedGroupName.clear();
    selection.RemoveAllMembers();
}

// Adds to what is already selected and passes over hidden performers. The membership test prevents
// adding anyone twice.
void PerformerListSingleton::SelectAll()
{
    for (const PerformerPtr& performer : performers)
        if (performer->IsVisible() && !selection.HasMember(performer->GetName()))
            selection.AddMember(performer);
    UpdateSelectionWidgets(true, true);
    ShowSelectedCount();
}

void PerformerListSingleton::ShowSelectedCount() const
{
    DrillSetListSingleton::GetInstance()->SetSelectedCountLabel(
        wxGetTranslation("# Selected: ") + wxString::Format("%d", selection.GetNumberOfMembers()));
}

// Fits the handles to the box around the selected performers' current positions. With no position
// to go by it returns early and the handles stay where they were.
void PerformerListSingleton::UpdateSelectionWidgets(bool placeRotateCentre, bool placeSlant)
{
    PointExtents extents;
    for (int i = 0; i < selection.GetNumberOfMembers(); ++i)
        if (auto performer = selection.GetPerformerAt(i))
            extents.AddPoint(performer->GetCurrentPosition().GetPosition());
    if (extents.IsEmpty())
        return;
    if (placeRotateCentre) {
        VECTOR3 centre = extents.GetCenter();
        // Snapping needs the field's grid, so without a Gui the exact centre is used.
        if (Gui::HasInstance())
            centre = Gui::GetInstance()->SnapToGrid(centre);
        rotateWidget.MoveHandle(centre, WIDGET_ROTATE_CENTER);
        DrillSetListSingleton::GetInstance()->TurnRotateHandle(rotateWidget, 0.0);
    }
    // Each corner joins extremes that may come from different performers: (1, 5) and (4, 2) give
    // the corners (4, 5) and (1, 2), where nobody stands.
    expandWidget.MoveHandle(VECTOR3(extents.GetRightmost().x, extents.GetHighest().y, 0.0f), WIDGET_EXPAND_MAX);
    expandWidget.MoveHandle(VECTOR3(extents.GetLeftmost().x, extents.GetLowest().y, 0.0f), WIDGET_EXPAND_MIN);
    if (placeSlant)
        slantWidget.SetCorners(VECTOR2(extents.GetRightmost().x, extents.GetHighest().y),
                               VECTOR2(extents.GetLeftmost().x, extents.GetLowest().y));
}

// Returns the resulting state, which is false for an empty list even when on is true. Switching
// off keeps the followed name, so switching on again returns to the same performer if it can still
// be found.
bool PerformerListSingleton::SetCameraFollowPerformer(bool on)
{
    // Following looks at a performer's chest and turns about it; the field's own view looks at the ground and
    // pans.
    ViewCamera* camera = Gui::HasInstance() ? Gui::GetInstance()->GetCamera() : nullptr;
    if (performers.empty() || !on) {
        cameraFollowsPerformer = false;
        if (camera) {
            camera->SetFocusHeight(0.0f);
            camera->SetPanMode(true);
        }
        return cameraFollowsPerformer;
    }
    cameraFollowsPerformer = true;
    if (camera) {
        camera->SetFocusHeight(0.4f);
        camera->SetPanMode(false);
    }
    std::int32_t number = 0;
    // The remembered performer may have left the list since, so its number is looked up again
    // before it is kept.
    const bool resolves = !followedPerformer.empty() && qvt::perf::ParseNumber(followedPerformer, number) &&
                          FindIndex(number) >= 0;
    if (!resolves) {
        // The first selected performer is preferred, then the first in the list. The early return
        // above guarantees that the list is not empty here.
        if (auto first = selection.IsEmpty() ? nullptr : selection.GetPerformerAt(0))
            followedPerformer = first->GetName();
        else
            followedPerformer = performers.front()->GetName();
    }
    return cameraFollowsPerformer;
}

// Names that are not numbers or are not in the list are skipped without a message, so the group
// may receive fewer members than there are names.
void PerformerListSingleton::AddPerformersToGroup(Group* group, const std::vector<std::string>& names)
{
    if (!group)
        return;
    for (const std::string& name : names) {
        std::int32_t number = 0;
        if (!qvt::perf::ParseNumber(name, number))
            continue;
        const int index = FindIndex(number);
        if (index >= 0)
            group->AddMember(performers[static_cast<std::size_t>(index)]);
    }
}

void PerformerListSingleton::SelectHighlightedPerformers()
{
    ClearSelection();
    // The selection is cleared once before the loop and each call passes false; clearing in every
    // call would leave only the last performer selected.
    for (const PerformerPtr& performer : performers)
        if (performer->GetEventStateFlag() > 0)
            SelectPerformer(performer->GetName(), false);
}
