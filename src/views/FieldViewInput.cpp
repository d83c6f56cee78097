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

int DragKindOf(PressDrag drag)
{
    switch (drag) {
    case PressDrag::None: return 0;
    case PressDrag::FormHandle: return static_cast<int>(FieldViewInput::kPickForms);
    case PressDrag::Tool:
    default: return static_cast<int>(FieldViewInput::kPickTool);
    }
}

}  // namespace

bool FirstHitName(int count, const std::vector<unsigned int>& buffer, unsigned int& name)
{
    // A record: the number of names, two depths, then the names.
    if (count <= 0 || buffer.size() < 4 || buffer[0] < 1)
        return false;
    name = buffer[3];
    return true;
}

ToolPointer FieldViewInput::Pointer(const VECTOR3& field, const wxPoint& point, int modifiers) const
{
    const bool perspective = Camera::IsPerspective(m_window.GetCamera().GetViewType());
    return {perspective ? ToolView::Field3D : ToolView::Top, field, point, modifiers};
}

// ---- Left press -----------------------------------------------------------------------------------------------

void FieldViewInput::LeftDown(const wxPoint& point, int modifiers)
{
    m_window.TakeFocus();
    const wxSize client = m_window.GetClientSize();
    const int group = PaneGroupOfEdge(EdgeBandAt(point.x, point.y, client.x, client.y));
    if (group != 0) {
        GetLink().TogglePanes(group);
        return;
    }
    m_window.CaptureMouse();
    const VECTOR3 field = m_window.FieldPointAt(point);
    Performers().BeginPress(field);
    m_leftDragOpen = true;

    ToolLink& link = GetLink();
    if (link.TakesPress()) {
        const bool consumed = link.Press(Pointer(Gui::GetInstance()->SnapToGrid(field), point, modifiers));
        m_dragKind = DragKindOf(link.GetPressDrag());
        if (consumed)
            return;
    }
    std::vector<unsigned int> buffer;
    const int hits = m_window.Pick(point, buffer);
    ProcessHits(hits, buffer, modifiers);
}

void FieldViewInput::ProcessHits(int count, const std::vector<unsigned int>& buffer, int modifiers)
{
    ToolLink& link = GetLink();
    const bool restricted = link.IsFunctionalityRestricted();
    m_dragKind = kNoDrag;
    if (!restricted && count == 0)
        ClickOnNothing(modifiers);
    unsigned int first = 0;
    const bool toolFirst = FirstHitName(count, buffer, first) && first == kPickTool;
    if ((restricted && !toolFirst) || count <= 0) {
        link.UpdateToolDisplay();
        m_window.Redraw();
        return;
    }
    try {
        const PriorityHitList hits(count, buffer.data(), buffer.size());
        const std::vector<unsigned int>& names = hits.GetHighestPriorityHit();
        m_dragKind = static_cast<int>(names[0]);
        const int rest = static_cast<int>(names.size()) - 1;
        const unsigned int* after = names.data() + 1;
        switch (names[0]) {
        case kPickTool: link.HandleHits(rest, after); break;
        case kPickForms: Sets().ProcessFormHits(rest, after); break;
        case kPickPerformers: Performers().ProcessMouseHits(rest, after); break;
        case kPickGroups: link.GroupHits(rest, after); break;
        default: break;
        }
    } catch (const std::out_of_range& error) {
        wxLogWarning("Can't get GL hit: %s", error.what());
    }
    link.UpdateToolDisplay();
    m_window.Redraw();
}

void FieldViewInput::ClickOnNothing(int modifiers)
{
    if (Sets().GetNumberOfSets() > 0 && Sets().GetDrillSetAt(-1) && Sets().GetDrillSetAt(-1)->HasSelectedForm())
        Sets().DeselectAllForms("");
    if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
        if (!(modifiers & (wxMOD_CONTROL | wxMOD_SHIFT)))
            Performers().ClearSelection();
        if (modifiers & wxMOD_SHIFT)
            return;
        if (Selection* band = Band()) {
            const VECTOR3& at = Performers().GetMousePoint();
            band->Begin(VECTOR2(at.x, at.y));
        }
    } else if (CurrentToolMode() == TOOL_MODE_FORM) {
        GetLink().ResetHits();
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
    m_window.GetCamera().SetMousePoint(point.x, point.y);
}

// ---- Motion -------------------------------------------------------------------------------------------------------

void FieldViewInput::Motion(const wxPoint& point, bool leftDown, bool rightDown, int modifiers)
{
    PerformerListSingleton& performers = Performers();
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
    const VECTOR3 previous = performers.GetMousePoint();
    performers.SetMousePoint(field);
    wxString depth;
    const wxString across = Gui::GetInstance()->GetHumanReadablePosition(field, depth, true);
    Sets().SetPositionLabels(across, depth);

    ToolLink& link = GetLink();
    if (link.IsFunctionalityRestricted() && m_dragKind != static_cast<int>(kPickTool))
        return;
    if (!leftDown || (modifiers & wxMOD_SHIFT)) {
        std::vector<unsigned int> buffer;
        const int hits = m_window.Pick(point, buffer);
        HoverHits(hits, buffer);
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
    case kPickForms:
        performers.SetMouseDownPoint(previous);
        Sets().MouseDragForms(field.x, field.y);
        break;
    case kPickPerformers:
        performers.SetMouseDownPoint(previous);
        performers.MouseInput(field.x, field.y);
        break;
    case kPickTool:
        performers.SetMouseDownPoint(previous);
        GetLink().Drag(Pointer(field, point, modifiers));
        break;
    case kNoDrag:
        if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
            if (Selection* band = Band())
                band->Update(VECTOR2(field.x, field.y));
            if (GetLink().FollowsSelection())
                GetLink().UpdateToolDisplay();
        } else if (CurrentToolMode() == TOOL_MODE_FORM) {
            WidgetExpand rect;
            rect.SetMaxCorner(performers.GetMouseDownPoint());
            rect.SetMinCorner(field);
            Sets().SelectFormsInRect(rect);
        }
        break;
    default:
        break;
    }
}

void FieldViewInput::HoverHits(int count, const std::vector<unsigned int>& buffer)
{
    switch (m_hoverKind) {
    case kPickForms: Sets().ClearFormHighlight(); break;
    case kPickPerformers: Performers().ClearHover(); break;
    case kPickGroups: GetLink().SetGroupHover(false); break;
    default: break;
    }
    m_hoverKind = kNoDrag;
    unsigned int first = 0;
    if (!FirstHitName(count, buffer, first))
        return;
    // A record that claims more names than the buffer holds is damaged: nothing is hovered.
    const int rest = static_cast<int>(buffer[0]) - 1;
    if (rest > static_cast<int>(buffer.size()) - 4)
        return;
    m_hoverKind = static_cast<int>(first);
    switch (first) {
    case kPickForms: Sets().ProcessFormMouseOver(rest, buffer.data() + 4); break;
    case kPickPerformers: Performers().ProcessHoverHits(rest, buffer.data() + 4); break;
    case kPickGroups: GetLink().SetGroupHover(true); break;
    default: break;
    }
}

void FieldViewInput::ResetHover()
{
    m_dragKind = kNoDrag;
    m_hoverKind = kNoDrag;
}

// ---- Release ------------------------------------------------------------------------------------------------------

void FieldViewInput::Up(int button, const wxPoint& point, int modifiers)
{
    m_window.ReleaseMouse();
    const VECTOR3 field = m_window.FieldPointAt(point);
    PerformerListSingleton& performers = Performers();
    const bool left = button == wxMOUSE_BTN_LEFT;
    const bool endsDrag = left && m_leftDragOpen;
    if (left && m_dragKind == kNoDrag) {
        if (Selection* band = Band())
            band->End();
        performers.GetFunctionList().RemoveFromGroup(kSquareFunction, kFunctionGroup, true);
    }
    performers.SetMouseDownPoint(field);
    if (Sets().GetNumberOfSets() == 0 || !Sets().GetDrillSetAt(-1)) {
        wxLogError("GL_Window::mouseUp drillSet does not exist: %i(-1)", Sets().GetCurrentSet());
        return;
    }
    if (endsDrag) {
        performers.CompleteDropOnInvalidForm();
        if (m_dragKind == static_cast<int>(kPickPerformers))
            performers.OnMouseUp();
        else if (m_dragKind == static_cast<int>(kPickTool))
            GetLink().Release(Pointer(field, point, modifiers));
        m_leftDragOpen = false;
    }
    ShowSelectedCount();
    Sets().UpdateTimeline();
    GetLink().UpdateToolDisplay();
    m_window.Redraw();
}

void FieldViewInput::ShowSelectedCount()
{
    Sets().SetSelectedCountLabel(wxGetTranslation("# Selected: ") +
                                 wxString::Format("%d", Performers().GetSelectionCount()));
}

// ---- Wheel and keys -------------------------------------------------------------------------------------------------

void FieldViewInput::Wheel(int rotation, int delta, const wxPoint& point, bool ctrl)
{
    if (delta == 0)
        return;
    float step = static_cast<float>(rotation) / static_cast<float>(delta) / 2.0f;
    if (!ctrl)
        step *= 4.0f;
    // During playback the zoom keeps the centre: the performers move under the mouse.
    m_window.Zoom(step, Performers().IsPlaying() ? wxPoint(-1, -1) : point);
}

bool FieldViewInput::KeyDown(int keyCode)
{
    if (keyCode != WXK_DELETE && keyCode != WXK_BACK)
        return false;
    GetLink().CloseTool();
    if (CurrentToolMode() == TOOL_MODE_FORM) {
        ResetHover();
        Sets().DeleteSelectedForms();
        return true;
    }
    // Delete in performer mode is the frame's key of Delete Selected Performer.
    if (CurrentToolMode() == TOOL_MODE_PERFORMER && keyCode == WXK_BACK) {
        GetLink().DeleteSelectedPerformers();
        return true;
    }
    return false;
}

}  // namespace qvt::views
