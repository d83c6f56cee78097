/*
 * Rotates the selected performers about a movable centre, showing the result live in the drill
 * before it is accepted. SetGroup stages the old state in a commit and makes one path for each
 * member; SetAngle and MoveHandle then recompute the positions through prv_UpdateRotation. Apply
 * turns the paths into the performers' motion and pushes the commit, while Cancel and Forget give
 * the rotation up. Names and paths lie in two parallel lists, so index i must mean the same member
 * in both. The tool owns the rotation and the panel works on it by reference.
 */
#include "performertools/ToolRotatePath.h"

#include "edits/PathEdits.h"
#include "foundation/FieldServices.h"
#include "foundation/PointExtents.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "motion/MORotate.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/PanelRows.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

#include <GL/gl.h>

#include <cmath>

namespace qvt::performertools {

namespace {

// Members are kept by name and looked up at each use, so no Performer is kept alive by this class.
// Callers must test the result for null.
std::shared_ptr<Performer> Member(const std::string& name)
{
    return PerformerListSingleton::GetInstance()->GetPerformerByName(name);
}

}  // namespace

PathRotation::PathRotation() : m_commit(_("Rotate Path").ToStdString()) {}

PathRotation::~PathRotation()
{
    m_paths.clear();
    // An unpushed commit undoes what it staged: the preview goes.
}

bool PathRotation::SetGroup(const PerformerGroup* group)
{
    // A second group is refused while one is held; Apply, Cancel or Forget has to empty the member
    // list first.
    if (!group || group->IsEmpty() || !m_members.empty())
        return false;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();

    // Collects the members that already have this subset. Their positions are staged together
    // after the loop, while the others have the insertion of the subset staged instead.
    auto hadSubset = std::make_unique<PerformerGroup>();
    hadSubset->SetShouldPop(false);
    PointExtents extents(false);
    for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
        std::shared_ptr<Performer> performer = group->GetPerformerAt<Performer>(i);
        // A member that does not resolve keeps its place, so that arc i stays with member i.
        m_members.push_back(performer ? performer->GetName() : std::string());
        m_paths.push_back(std::make_shared<MORotate>());
        if (!performer)
            continue;
        if (performer->HasSubset(set, subset)) {
            hadSubset->AddMember(performer);
        } else {
            // Staged before the insertion, while the performer still lacks the subset.
            edits::StageSubsetInsertion(m_commit, set, subset, *performer);
            performer->InsertSubset(set, subset, count);
        }
        int previousSet = 0;
        int previousSubset = 0;
        performer->GetPreviousSubset(set, subset, previousSet, previousSubset);
        // The path is staged at the previous subset, because that is where Apply will put the new
        // motion.
        edits::StagePath(m_commit, previousSet, previousSubset, *performer);
        extents.AddPoint(performer->GetPreviousSubsetPosition(set, subset));
    }
    // Must come before prv_UpdateRotation below, which overwrites these positions with the
    // preview.
    edits::StagePositions(m_commit, set, subset, *hadSubset);
    // The centre is taken from where the members start, in the previous subset, not from where
    // they stand now.
    const VECTOR3 centre = extents.GetCenter();
    m_handle.SetCenter(VECTOR2(centre.x, centre.y));
    prv_UpdateRotation(m_handle.GetAngle());
    return true;
}

// Every preview is computed from the start points in the previous subset, not from the last
// preview, so angles do not add up: 30 and then 45 degrees gives 45, not 75.
void PathRotation::prv_UpdateRotation(double degrees)
{
    if (m_members.empty())
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();
    const VECTOR2 centre = m_handle.GetCenter();
    for (size_t i = 0; i < m_paths.size(); ++i) {
        std::shared_ptr<Performer> performer = m_members[i].empty() ? nullptr : Member(m_members[i]);
        if (!performer)
            continue;
        MORotate& path = *m_paths[i];
        path.SetAngle(static_cast<float>(degrees));
        // The same point is given as both centres, so the centre does not move during the turn.
        path.SetCenters(VECTOR3(centre.x, centre.y, 0), VECTOR3(centre.x, centre.y, 0));
        path.SetStartPoint(performer->GetPreviousSubsetPosition(set, subset));
        // The end of the path becomes the position in this subset. SetCurrentPosition then brings
        // the performer's drawn place into line with it.
        performer->SetPosition(path.GetPointAt(1.0f), set, subset);
        performer->SetCurrentPosition(set, count);
    }
}

void PathRotation::SetAngle(double degrees)
{
    m_handle.SetAngle(degrees);
    // The angle is read back from the handle, which stays the one source for the drawing, the
    // panel and the preview.
    prv_UpdateRotation(m_handle.GetAngle());
}

void PathRotation::MoveHandle(const VECTOR3& point, int id)
{
    // Handle 903 snaps to the grid; other handles follow the pointer freely.
    const VECTOR3 at = id == 903 ? GetFieldServices().SnapToGrid(point) : point;
    m_handle.MoveHandle(at, id);
    prv_UpdateRotation(m_handle.GetAngle());
}

bool PathRotation::Apply()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // The first subset of the show has no earlier one to carry the path, so set 1 subset 0 is
    // refused while set 1 subset 1 and set 2 subset 0 pass. A refusal leaves the preview and the
    // member list as they were.
    if (m_members.empty() || (set <= 1 && subset == 0))
        return false;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    // Rebuilt from the names, leaving out members that no longer resolve.
    PerformerGroup members;
    members.SetShouldPop(false);
    for (const std::string& name : m_members)
        if (auto performer = name.empty() ? nullptr : Member(name))
            members.AddMember(performer);
    list->DetachFromForms(&members, set, subset);
    for (size_t i = 0; i < m_paths.size(); ++i) {
        std::shared_ptr<Performer> performer = m_members[i].empty() ? nullptr : Member(m_members[i]);
        if (!performer)
            continue;
        // Turned on only now, when the preview has given the path its final centre and start.
        m_paths[i]->SetCenterFollowsStart(true);
        int previousSet = 0;
        int previousSubset = 0;
        performer->GetPreviousSubset(set, subset, previousSet, previousSubset);
        // The motion belongs to the subset it leaves from, hence the previous set and subset and
        // not the current ones.
        performer->SetMotionObject(previousSet, m_paths[i], previousSubset);
    }
    m_paths.clear();
    // With the list empty, a later Cancel returns false, and the tool's destructor leaves the
    // applied rotation and the view alone.
    m_members.clear();
    // Pushed after the last change to the drill, so the whole rotation is one commit.
    m_commit.Push();
    list->UpdateSelectionWidgets(true, true);
    return true;
}

// The result tells the tool whether a rotation was still pending: false means there was nothing to
// give up.
bool PathRotation::Cancel()
{
    if (m_members.empty())
        return false;
    m_commit.Drop();
    m_paths.clear();
    m_members.clear();
    return true;
}

void PathRotation::Forget()
{
    // Clears the same lists as Cancel, but ends the commit with Discard where Cancel uses Drop.
    m_commit.Discard();
    m_paths.clear();
    m_members.clear();
}

}  // namespace qvt::performertools

// The rotation is taken by reference, so it must outlive the panel.
ToolRPPanel::ToolRPPanel(wxWindow* parent, qvt::performertools::PathRotation& rotation)
    : ToolPanel(parent, false, true), m_rotation(rotation)
{
    CreateSection0(_("Rotate"));
    wxBoxSizer& section = *GetSectionSizer(0);
    section.Add(new myStaticText(this, wxID_ANY, _("Rotate Selection:")), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Narrower than the panels' usual spin, and without a margin of its own at its left, so that the unit stands
    // whole beside it within the panel's width; "-1080" still shows.
    m_degrees = new mySpinCtrl(this, kDegreesId, wxEmptyString, wxDefaultPosition,
                               wxSize(72, qvt::tools::PanelRows::kSpinSize.y), 0, -1080, 1080, 0);
    row->Add(m_degrees, 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    row->Add(new myStaticText(this, wxID_ANY, _("Degrees")), 0, wxALIGN_CENTRE_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT,
             5);
    section.Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    auto* perform = new myPropertiesButton(this, kRotateId, _("Perform Rotation"));
    section.Add(perform, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);

    m_degrees->Bind(wxEVT_SPINCTRL, &ToolRPPanel::OnSpinDegrees, this);
    perform->Bind(wxEVT_BUTTON, &ToolRPPanel::OnButtonPerformRotation, this);
    LayoutSections();
    Layout();
}

void ToolRPPanel::UpdateToolDisplay()
{
    {
        wxWindowUpdateLocker freeze(this);
        // Without paths the section is disabled and the spin keeps its old number.
        EnableSection(0, m_rotation.HasPaths());
        if (m_rotation.HasPaths()) {
            // Truncated towards zero: a dragged 44.9 shows as 44.
            m_degrees->SetValue(static_cast<int>(m_rotation.GetHandle().GetAngle()));
            m_degrees->UpdateText();
        }
    }
    Refresh(false);
    // Paints at once without waiting for the event loop, so the number keeps up with a handle
    // being dragged.
    Update();
}

void ToolRPPanel::OnSpinDegrees(wxSpinEvent&)
{
    // The angle goes in first; the refresh then shows what the handle holds.
    m_rotation.SetAngle(m_degrees->GetValue());
    UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

void ToolRPPanel::OnButtonPerformRotation(wxCommandEvent&)
{
    // The result is not used, so the tool closes either way. A refused rotation is still pending
    // then, and the tool's destructor cancels it.
    m_rotation.Apply();
    qvt::GetProgramServices().RefreshDisplay();
    ToolSingleton::GetInstance()->PostSetTool(TOOL_DEFAULT);
}

// Brings back the selection widgets that CreatePanel hid. What m_before recorded is restored only
// if a pending rotation was cancelled; after Apply or Forget the view stays as it is.
ToolRotatePath::~ToolRotatePath()
{
    PerformerListSingleton::GetInstance()->SetShowSelectionWidgets(true);
    if (m_rotation.Cancel() && m_before)
        m_before->Restore();
}

ToolPanel* ToolRotatePath::CreatePanel(wxWindow* parent)
{
    // Recorded before the next line moves the current count, so that cancelling can return to it.
    m_before.emplace();
    // SetGroup and the preview both use the current count, so it has to be at the start of the
    // subset before the group is set.
    DrillSetListSingleton::GetInstance()->SetCurrentCountInSubset(0);
    auto* panel = new ToolRPPanel(parent, m_rotation);
    SetPanel(panel);
    panel->SetTool(this);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->SetShowSelectionWidgets(false);
    // With nothing selected this returns false, no paths exist and the panel comes up disabled.
    m_rotation.SetGroup(list->GetSelection(false));
    panel->UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
    return panel;
}

void ToolRotatePath::Draw(unsigned int renderMode)
{
    // The handle is drawn under this pick name, which Press later looks for in the hit. The paths
    // are drawn in the render pass only, so they cannot be picked.
    glPushName(qvt::performertools::kRotatePathPickName);
    if (renderMode == GL_RENDER)
        for (const auto& path : m_rotation.GetPaths())
            path->Draw(renderMode, false);
    m_rotation.GetHandle().DrawGL(renderMode, true);
    glPopName();
}

bool ToolRotatePath::Press(const qvt::views::ToolPointer& pointer)
{
    const qvt::views::ToolHit& hit = pointer.hit;
    // Other kinds of hit, other pick names and a hit without a handle id are declined.
    if (hit.kind != qvt::views::ToolHit::Kind::ToolHandle ||
        hit.part != static_cast<int>(qvt::performertools::kRotatePathPickName) || hit.handle.empty())
        return false;
    m_handle = hit.handle.front();
    return true;
}

void ToolRotatePath::Drag(const qvt::views::ToolPointer& pointer)
{
    // Zero means that no handle has been pressed.
    if (m_handle == 0 || !m_rotation.HasPaths())
        return;
    m_rotation.MoveHandle(pointer.field, m_handle);
    if (m_panel)
        m_panel->UpdateToolDisplay();
    qvt::GetProgramServices().RefreshDisplay();
}

bool ToolRotatePath::Reset(ToolResetReason)
{
    // The pending rotation is given up here, so the destructor's Cancel finds nothing and restores
    // nothing.
    m_rotation.Forget();
    return false;
}
