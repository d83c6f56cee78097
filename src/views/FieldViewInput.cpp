/*
 * Turns mouse, wheel and key events on the field canvas into tool actions, rubber-band selection
 * and camera moves. A left press decides what the drag will be and stores it in m_dragKind; Motion
 * acts on that choice until Up ends it. An open tool may claim a press before anything is picked;
 * otherwise the pick buffer decides, and a press on nothing starts a band. The right button's
 * camera drag bypasses this state.
 */
#include "views/FieldViewInput.h"

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "foundation/WidgetExpand.h"
#include "performerlist/GOFunction.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "views/Camera.h"
#include "views/CanvasGeometry.h"
#include "views/PriorityHitList.h"
#include "views/Selection.h"

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <stdexcept>

namespace qvt::views {

namespace {

// Up removes the square by the same name and group under which ClickOnNothing added it, so both
// places must use these constants.
const char* const kSquareFunction = "DrawSelectionSquare";
const char* const kFunctionGroup = "PLS";

int CurrentToolMode()
{
    return GetProgramServices().GetToolMode();
}

Selection* Band()
{
    Selection* selection = Gui::GetInstance()->GetSelection();
    if (!selection)
        wxLogError("FieldViewInput: the field state has no rubber band");
    return selection;
}

}  // namespace

bool FirstHitName(int count, const std::vector<unsigned int>& buffer, unsigned int& name)
{
    // A record: the number of names, two depths, then the names.
    if (count <= 0 || buffer.size() < 4 || buffer[0] < 1)
        return false;
    // The record {2, depth, depth, 7, 9} gives 7. Four entries are the least that can hold one
    // name.
    name = buffer[3];
    return true;
}

ToolHit FirstHit(int count, const std::vector<unsigned int>& buffer)
{
    // FirstHitName must be tested first: it ensures at least four entries, so the subtraction
    // cannot wrap below zero. A record claiming 2 names in a buffer of 4 is rejected, because 2 is
    // more than 4 - 3.
    unsigned int first = 0;
    // A record that claims more names than the buffer holds is damaged: nothing is under the pointer.
    if (!FirstHitName(count, buffer, first) || buffer[0] > buffer.size() - 3)
        return {};
    return HitOfNames(std::vector<unsigned int>(buffer.begin() + 3, buffer.begin() + 3 + buffer[0]));
}

// Weighs all records by priority, where FirstHit takes the first one as it comes. Presses use this
// choice and hovering uses FirstHit.
ToolHit ChosenHit(int count, const std::vector<unsigned int>& buffer)
{
    if (count <= 0)
        return {};
    try {
        const PriorityHitList hits(count, buffer.data(), buffer.size());
        // A damaged buffer makes the list throw out_of_range; the press then counts as a hit on
        // nothing.
        return HitOfNames(hits.GetHighestPriorityHit());
    } catch (const std::out_of_range& error) {
        wxLogWarning("Can't get GL hit: %s", error.what());
    }
    return {};
}

ToolPointer FieldViewInput::Pointer(const VECTOR3& field, const wxPoint& point, int modifiers, ToolHit hit) const
{
    const bool perspective = Camera::IsPerspective(m_window.GetCamera().GetViewType());
    ToolPointer pointer;
    pointer.view = perspective ? ToolView::Field3D : ToolView::Top;
    pointer.field = field;
    pointer.page = point;
    pointer.modifiers = modifiers;
    pointer.hit = std::move(hit);
    return pointer;
}

// ---- Left press -----------------------------------------------------------------------------------------------

void FieldViewInput::LeftDown(const wxPoint& point, int modifiers)
{
    // The focus is taken before the edge test, so a click that only toggles panes also brings the
    // keyboard here.
    m_window.TakeFocus();
    const wxSize client = m_window.GetClientSize();
    const int group = PaneGroupOfEdge(EdgeBandAt(point.x, point.y, client.x, client.y));
    // A press on an edge band ends here: no capture and no new drag, so the tools do not see it.
    if (group != 0) {
        GetLink().TogglePanes(group);
        return;
    }
    // Capture brings the release to this window even if the pointer has left it; Up gives it back.
    m_window.CaptureMouse();
    const VECTOR3 field = m_window.FieldPointAt(point);
    Performers().BeginPress(field);
    m_leftDragOpen = true;
    m_pressHit = ToolHit::Kind::None;
    m_openToolsDrag = false;

    ToolLink& link = GetLink();
    // The open tool is offered the point snapped to the grid and may take the press without a
    // pick. PressPicked passes the unsnapped point instead.
    if (link.TakesPress() &&
        link.PressBeforePick(Pointer(Gui::GetInstance()->SnapToGrid(field), point, modifiers))) {
        m_dragKind = link.GetPressDrag() == PressDrag::Tool ? DragKind::Tool : DragKind::None;
        // This flag lets Motion pass the drag on while the tool restricts everything else.
        m_openToolsDrag = true;
        return;
    }
    std::vector<unsigned int> buffer;
    const int hits = m_window.Pick(point, buffer);
    PressPicked(hits, buffer, field, point, modifiers);
}

void FieldViewInput::PressPicked(int count, const std::vector<unsigned int>& buffer, const VECTOR3& field,
                                 const wxPoint& point, int modifiers)
{
    ToolLink& link = GetLink();
    m_dragKind = DragKind::None;
    unsigned int first = 0;
    const bool toolFirst = FirstHitName(count, buffer, first) && first == kPickTool;
    // While the open tool restricts the program, only its own handles are pressed.
    if (!link.IsFunctionalityRestricted() || toolFirst) {
        ToolHit hit = ChosenHit(count, buffer);
        // The kind is read here and just below because the hit is moved into the pointer when the
        // link is asked. A band needs an empty pick as well as no hit: a press on something that
        // yields no usable hit starts none.
        m_pressHit = hit.kind;
        m_openToolsDrag = hit.kind == ToolHit::Kind::ToolHandle;
        const bool nothing = hit.kind == ToolHit::Kind::None;
        if (link.Press(Pointer(field, point, modifiers, std::move(hit))))
            m_dragKind = DragKind::Tool;
        else if (nothing && count == 0)
            ClickOnNothing(modifiers);
    }
    // This runs even when a restricted press was ignored.
    link.UpdateToolDisplay();
    m_window.Redraw();
}

void FieldViewInput::ClickOnNothing(int modifiers)
{
    m_dragKind = DragKind::Band;
    if (Sets().GetNumberOfSets() > 0 && Sets().GetDrillSetAt(-1) && Sets().GetDrillSetAt(-1)->HasSelectedForm())
        Sets().DeselectAllForms("");
    if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
        // Control or Shift keeps the selection, so that a new band can add to it.
        if (!(modifiers & (wxMOD_CONTROL | wxMOD_SHIFT)))
            Performers().ClearSelection();
        // With Shift no band is begun here, though the drag kind is already Band.
        if (modifiers & wxMOD_SHIFT)
            return;
        if (Selection* band = Band()) {
            const VECTOR3& at = Performers().GetMousePoint();
            band->Begin(VECTOR2(at.x, at.y));
        }
    } else if (CurrentToolMode() == TOOL_MODE_FORM) {
        auto square = std::make_shared<GOFunction>(
            [](PerformerListSingleton& list, int) { list.DrawSelectionSquare(); }, kSquareFunction);
        Performers().GetFunctionList().AddObjectToGroup(square, kFunctionGroup);
    }
}

// ---- Camera presses -----------------------------------------------------------------------------------------------

void FieldViewInput::OtherDown(const wxPoint& point)
{
    m_window.TakeFocus();
    m_window.CaptureMouse();
    // The press only gives the camera its starting point; the view moves in Motion while the right
    // button is down.
    m_window.GetCamera().SetMousePoint(point.x, point.y);
}

// ---- Motion -------------------------------------------------------------------------------------------------------

void FieldViewInput::Motion(const wxPoint& point, bool leftDown, bool rightDown, int modifiers)
{
    PerformerListSingleton& performers = Performers();
    // The right button is handled before the playback test, so the camera can be moved while the
    // drill plays.
    if (rightDown) {
        const DisplaySettings* settings = GetCurrentDisplaySettings();
        Camera& camera = m_window.GetCamera();
        if ((modifiers & wxMOD_ALT) || (performers.IsPlaying() && settings && settings->GetAutoFitPerformers()))
            camera.Orbit(point.x, point.y);
        else
            camera.DragView(point.x, point.y);
        m_window.RequestRedraw();
        return;
    }
    if (performers.IsPlaying())
        return;
    const VECTOR3 field = m_window.FieldPointAt(point);
    // Copied before SetMousePoint overwrites it; DragBy needs the point of the previous motion.
    const VECTOR3 previous = performers.GetMousePoint();
    performers.SetMousePoint(field);
    wxString depth;
    const wxString across = Gui::GetInstance()->GetHumanReadablePosition(field, depth, true);
    Sets().SetPositionLabels(across, depth);

    ToolLink& link = GetLink();
    // A restricting tool lets through only a drag that began on the tool itself.
    if (link.IsFunctionalityRestricted() && !(m_dragKind == DragKind::Tool && m_openToolsDrag))
        return;
    // Shift with the left button down also takes this path, so such a motion hovers and updates
    // the band but never reaches DragBy.
    if (!leftDown || (modifiers & wxMOD_SHIFT)) {
        std::vector<unsigned int> buffer;
        const int hits = m_window.Pick(point, buffer);
        ToolPointer over = Pointer(field, point, modifiers, FirstHit(hits, buffer));
        over.leftDown = leftDown;
        link.Hover(over);
        if (Selection* band = Band())
            band->Update(VECTOR2(field.x, field.y));
        m_window.Redraw();
        return;
    }
    DragBy(field, previous, point, modifiers);
    m_window.Redraw();
}

void FieldViewInput::DragBy(const VECTOR3& field, const VECTOR3& previous, const wxPoint& point, int modifiers)
{
    PerformerListSingleton& performers = Performers();
    switch (m_dragKind) {
    case DragKind::Tool:
        // The mouse-down point moves along with the drag, so the tool sees one step at a time:
        // going from x 10 to 12 to 15 gives steps of 2 and 3, not 2 and 5.
        performers.SetMouseDownPoint(previous);
        GetLink().Drag(Pointer(field, point, modifiers));
        break;
    case DragKind::Band:
        if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
            if (Selection* band = Band())
                band->Update(VECTOR2(field.x, field.y));
            // A tool that follows the selection must be refreshed as the band changes it.
            if (GetLink().FollowsSelection())
                GetLink().UpdateToolDisplay();
        } else if (CurrentToolMode() == TOOL_MODE_FORM) {
            WidgetExpand rect;
            // Unlike a tool drag, the band leaves the mouse-down point alone, so this corner stays
            // fixed while the other follows the pointer.
            rect.SetMaxCorner(performers.GetMouseDownPoint());
            rect.SetMinCorner(field);
            Sets().SelectFormsInRect(rect);
        }
        break;
    case DragKind::None:
    default:
        break;
    }
}

// Forgets what was pressed but leaves m_leftDragOpen set, so the coming release still closes the
// drag without sending the tool a Release.
void FieldViewInput::ResetHover()
{
    m_dragKind = DragKind::None;
    m_pressHit = ToolHit::Kind::None;
    m_openToolsDrag = false;
}

// ---- Release ------------------------------------------------------------------------------------------------------

void FieldViewInput::Up(int button, const wxPoint& point, int modifiers)
{
    // The capture is given back first, so the early return below cannot leave the mouse held.
    m_window.ReleaseMouse();
    const VECTOR3 field = m_window.FieldPointAt(point);
    PerformerListSingleton& performers = Performers();
    const bool left = button == wxMOUSE_BTN_LEFT;
    // A left release with no open drag, such as one after a press on an edge band, does not reach
    // the tool.
    const bool endsDrag = left && m_leftDragOpen;
    if (left && m_dragKind == DragKind::Band) {
        if (Selection* band = Band())
            band->End();
        performers.GetFunctionList().RemoveFromGroup(kSquareFunction, kFunctionGroup, true);
    }
    performers.SetMouseDownPoint(field);
    // The count is tested first, so the current set is not asked for in an empty list.
    if (Sets().GetNumberOfSets() == 0 || !Sets().GetDrillSetAt(-1)) {
        wxLogError("GL_Window::mouseUp drillSet does not exist: %i(-1)", Sets().GetCurrentSet());
        return;
    }
    if (endsDrag) {
        if (m_dragKind == DragKind::Tool)
            GetLink().Release(Pointer(field, point, modifiers));
        m_leftDragOpen = false;
    }
    Performers().ShowSelectedCount();
    Sets().UpdateTimeline();
    GetLink().UpdateToolDisplay();
    m_window.Redraw();
}

// ---- Wheel and keys -------------------------------------------------------------------------------------------------

void FieldViewInput::Wheel(int rotation, int delta, const wxPoint& point, bool ctrl)
{
    if (delta == 0)
        return;
    // One notch of 120 with a delta of 120 gives 0.5. Without Control it is multiplied to 2.0, so
    // Control is the fine zoom.
    float step = static_cast<float>(rotation) / static_cast<float>(delta) / 2.0f;
    if (!ctrl)
        step *= 4.0f;
    // During playback the zoom keeps the centre: the performers move under the mouse.
    m_window.Zoom(step, Performers().IsPlaying() ? wxPoint(-1, -1) : point);
}

bool FieldViewInput::KeyDown(int keyCode)
{
    // The deleted object may be the one being dragged, so the drag is dropped before the tool gets
    // the key.
    if (keyCode == WXK_DELETE || keyCode == WXK_BACK)
        ResetHover();
    return GetLink().Key(keyCode);
}

}  // namespace qvt::views
