// The 3D canvas's mouse and keys: picking in GL selection mode, handing the chosen hit to its owner, the drag
// that follows, hovering, the rubber band, completing the move undo step on release, and the camera's right drag
// and wheel.
//
// A drag is ended by the left release alone, once: a right or middle release afterwards ends nothing, so that a
// tool or the performer list never sees one drag end twice. The invalid-form completion on release hands the form
// only to the move action that this press pushed, never to an older one that happens to be newest.

#include "views/GL_Window.h"

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "foundation/WidgetExpand.h"
#include "forms/Form.h"
#include "performerlist/GOFunction.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/KeyState.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"
#include "views/CanvasGeometry.h"
#include "views/PanelMain.h"
#include "views/PriorityHitList.h"
#include "views/Selection.h"
#include "views/ViewScene.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <stdexcept>

namespace {

const char* const kSquareFunction = "DrawSelectionSquare";
const char* const kFunctionGroup = "PLS";

int CurrentToolMode()
{
    return qvt::GetProgramServices().GetToolMode();
}

UndoAction* NewestUndoAction()
{
    UndoSingleton* undo = UndoSingleton::GetInstance();
    return undo->GetUndoCount() > 0 ? undo->GetUndoAt(undo->GetUndoCount() - 1) : nullptr;
}

bool ShiftDown()
{
    return qvt::platform::IsKeyDown(WXK_SHIFT);
}

} // namespace

VECTOR3 GL_Window::GetFieldPoint(int x, int y) const
{
    return qvt::views::FieldPointUnder(m_camera, x, y);
}

int GL_Window::Pick(int x, int y, std::vector<unsigned int>& buffer)
{
    buffer.assign(kPickBufferSize, 0);
    if (!m_context || !SetCurrentContext())
        return 0;
    return qvt::views::PickScene(m_camera, GetLink(), x, y, buffer);
}

// ---- Left press -----------------------------------------------------------------------------------------------

void GL_Window::leftMouseDown(wxMouseEvent& event)
{
    wxLogStatus("GL_Window::leftMouseDown SetFocus()");
    SetFocus();
    const wxSize client = GetClientSize();
    const int group = qvt::views::PaneGroupOfEdge(qvt::views::EdgeBandAt(event.GetX(), event.GetY(), client.x, client.y));
    if (group != 0) {
        GetLink().TogglePanes(group);
        return;
    }
    if (!HasCapture())
        CaptureMouse();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    const VECTOR3 f = GetFieldPoint(event.GetX(), event.GetY());
    performers->SetMouseDownPoint(f);
    performers->SetMousePoint(f);
    m_leftDragOpen = true;
    m_pressAction = nullptr;

    CanvasLink& link = GetLink();
    if (link.TakesLeftMouseDown()) {
        const bool consumed = link.OnLeftMouseDown(Gui::GetInstance()->SnapToGrid(f));
        const int tool = link.GetCurrentToolId();
        m_dragKind = tool == TOOL_FORM_BEZIER ? 0
                     : (tool == TOOL_FORM_LINE || tool == TOOL_FORM_CIRCLE || tool == TOOL_FOLLOW_LEADER) ? 203
                                                                                                             : 800;
        if (consumed)
            return;
    }
    std::vector<unsigned int> buffer;
    const int hits = Pick(event.GetX(), event.GetY(), buffer);
    processHits(hits, buffer.data());
}

void GL_Window::processHits(int count, const unsigned int* buffer)
{
    CanvasLink& link = GetLink();
    const bool restricted = link.IsFunctionalityRestricted();
    m_dragKind = -1;
    if (!restricted && count == 0)
        prv_ClickOnNothing();
    const bool toolFirst = count > 0 && buffer[0] > 0 && buffer[3] == kPickTool;
    if ((restricted && !toolFirst) || count <= 0) {
        link.UpdateToolDisplay();
        display();
        return;
    }
    try {
        PriorityHitList hits(count, buffer, kPickBufferSize);
        const std::vector<unsigned int>& names = hits.GetHighestPriorityHit();
        if (names.empty())
            return;
        m_dragKind = static_cast<int>(names[0]);
        const int k = static_cast<int>(names.size()) - 1;
        const unsigned int* rest = names.data() + 1;
        const UndoAction* newestBefore = NewestUndoAction();
        switch (names[0]) {
        case kPickTool: link.ProcessToolHits(k, rest); break;
        case kPickForms: DrillSetListSingleton::GetInstance()->ProcessFormHits(k, rest); break;
        case kPickPerformers: PerformerListSingleton::GetInstance()->ProcessMouseHits(k, rest); break;
        case kPickGroups: link.ProcessGroupHits(k, rest); break;
        default: break;
        }
        // Compared by identity: a full undo stack drops its oldest step, so the count may not grow.
        if (UndoAction* newest = NewestUndoAction(); newest && newest != newestBefore)
            m_pressAction = newest;
    } catch (const std::out_of_range& error) {
        wxLogWarning("Can't get GL hit: %s", error.what());
    }
    link.UpdateToolDisplay();
    display();
}

void GL_Window::prv_ClickOnNothing()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() > 0 && sets->GetDrillSetAt(-1) && sets->GetDrillSetAt(-1)->HasSelectedForm())
        sets->DeselectAllForms("");
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
        const int modifiers = qvt::platform::GetModifiers();
        if (!(modifiers & (wxMOD_CONTROL | wxMOD_SHIFT)))
            performers->ClearSelection();
        if (ShiftDown())
            return;
        if (Selection* selection = Gui::GetInstance()->GetSelection()) {
            const VECTOR3& at = performers->GetMousePoint();
            selection->Begin(VECTOR2(at.x, at.y));
        } else {
            wxLogError("GL_Window::processHits GUI Selection doesn't exist!");
        }
    } else if (CurrentToolMode() == TOOL_MODE_FORM) {
        GetLink().ResetHits();
        auto square = std::make_shared<GOFunction>(
            [](PerformerListSingleton& list, int) { list.DrawSelectionSquare(); }, kSquareFunction);
        performers->GetFunctionList().AddObjectToGroup(square, kFunctionGroup);
    }
}

// ---- Other presses ----------------------------------------------------------------------------------------------

void GL_Window::rightMouseDown(wxMouseEvent& event)
{
    wxLogStatus("GL_Window::rightMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_camera.SetMousePoint(event.GetX(), event.GetY());
}

void GL_Window::middleMouseDown(wxMouseEvent& event)
{
    wxLogStatus("GL_Window::middleMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    m_camera.SetMousePoint(event.GetX(), event.GetY());
}

// ---- Motion -------------------------------------------------------------------------------------------------------

void GL_Window::mouseMotion(wxMouseEvent& event)
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (event.RightIsDown()) {
        const DisplaySettings* settings = GetCurrentDisplaySettings();
        if (event.AltDown() || (performers->IsPlaying() && settings && settings->GetAutoFitPerformers()))
            m_camera.Orbit(event.GetX(), event.GetY());
        else
            m_camera.DragView(event.GetX(), event.GetY());
        if (s_pendingRedraws < 1) {
            ++s_pendingRedraws;
            Refresh(false);
            Update();
        }
        return;
    }
    if (performers->IsPlaying())
        return;
    const VECTOR3 f = GetFieldPoint(event.GetX(), event.GetY());
    const VECTOR3 previous = performers->GetMousePoint();
    performers->SetMousePoint(f);
    wxString depth;
    const wxString across = Gui::GetInstance()->GetHumanReadablePosition(f, depth, true);
    DrillSetListSingleton::GetInstance()->SetPositionLabels(across, depth);

    CanvasLink& link = GetLink();
    if (link.IsFunctionalityRestricted() && m_dragKind != static_cast<int>(kPickTool))
        return;
    Selection* selection = Gui::GetInstance()->GetSelection();
    if (!event.LeftIsDown() || ShiftDown()) {
        std::vector<unsigned int> buffer;
        const int hits = Pick(event.GetX(), event.GetY(), buffer);
        prv_HoverHits(hits, buffer.data());
        if (selection)
            selection->Update(VECTOR2(f.x, f.y));
        else
            wxLogError("GL_Window::mouseMotion GUI Selection doesn't exist!");
        display();
        return;
    }
    switch (m_dragKind) {
    case kPickForms:
        performers->SetMouseDownPoint(previous);
        DrillSetListSingleton::GetInstance()->MouseDragForms(f.x, f.y);
        break;
    case kPickPerformers:
        performers->SetMouseDownPoint(previous);
        performers->MouseInput(f.x, f.y);
        break;
    case kPickTool:
        performers->SetMouseDownPoint(previous);
        link.OnMouseMotion(f.x, f.y);
        break;
    case -1:
        if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
            if (selection)
                selection->Update(VECTOR2(f.x, f.y));
            else
                wxLogError("GL_Window::mouseMotion GUI Selection doesn't exist!");
            if (link.GetCurrentToolId() == TOOL_GROUPS || link.GetCurrentToolId() == TOOL_ORDERING)
                link.UpdateToolDisplay();
        } else if (CurrentToolMode() == TOOL_MODE_FORM) {
            WidgetExpand rect;
            rect.SetMaxCorner(performers->GetMouseDownPoint());
            rect.SetMinCorner(f);
            DrillSetListSingleton::GetInstance()->SelectFormsInRect(rect);
        }
        break;
    default:
        break;
    }
    display();
}

void GL_Window::prv_HoverHits(int count, const unsigned int* buffer)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    switch (m_hoverKind) {
    case kPickForms: sets->ClearFormHighlight(); break;
    case kPickPerformers: performers->ClearHover(); break;
    case kPickGroups: GetLink().SetGroupHover(false); break;
    default: break;
    }
    m_hoverKind = -1;
    if (count <= 0)
        return;
    const int names = static_cast<int>(buffer[0]);
    if (names <= 0)
        return;
    m_hoverKind = static_cast<int>(buffer[3]);
    const unsigned int* rest = buffer + 4;
    switch (buffer[3]) {
    case kPickForms: sets->ProcessFormMouseOver(names - 1, rest); break;
    case kPickPerformers: performers->ProcessHoverHits(names - 1, rest); break;
    case kPickGroups: GetLink().SetGroupHover(true); break;
    default: break;
    }
}

// ---- Release ------------------------------------------------------------------------------------------------------

void GL_Window::mouseUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    const VECTOR3 f = GetFieldPoint(event.GetX(), event.GetY());
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    const bool left = event.GetButton() == wxMOUSE_BTN_LEFT;
    const bool endsDrag = left && m_leftDragOpen;
    if (left && m_dragKind == -1) {
        if (Selection* selection = Gui::GetInstance()->GetSelection())
            selection->End();
        else
            wxLogError("GL_Window::mouseUp GUI Selection doesn't exist!");
        performers->GetFunctionList().RemoveFromGroup(kSquareFunction, kFunctionGroup, true);
    }
    performers->SetMouseDownPoint(f);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() == 0 || !sets->GetDrillSetAt(-1)) {
        wxLogError("GL_Window::mouseUp drillSet does not exist: %i(-1)", sets->GetCurrentSet());
        return;
    }
    if (endsDrag) {
        prv_CompleteInvalidForm();
        if (m_dragKind == static_cast<int>(kPickPerformers))
            performers->OnMouseUp();
        else if (m_dragKind == static_cast<int>(kPickTool))
            GetLink().OnLeftMouseUp(f);
        m_leftDragOpen = false;
        m_pressAction = nullptr;
    }
    prv_ShowSelectedCount();
    sets->UpdateTimeline();
    GetLink().UpdateToolDisplay();
    display();
}

void GL_Window::prv_CompleteInvalidForm()
{
    DrillSet* set = DrillSetListSingleton::GetInstance()->GetDrillSetAt(-1);
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    PerformerGroup* selected = performers->GetSelection(false);
    if (!set || !set->HasInvalidForm() || !selected)
        return;
    std::shared_ptr<Form> form = set->GetFirstInvalidForm();
    if (!form)
        return;
    UndoSingleton* undo = UndoSingleton::GetInstance();
    UAMovePerformer* move = nullptr;
    if (undo->GetUndoCount() == 0) {
        wxLogError("GL_Window::mouseUp undo list is empty");
    } else if (UndoAction* newest = undo->GetUndoAt(undo->GetUndoCount() - 1); !newest) {
        wxLogError("GL_Window::mouseUp Last undo is NULL");
    } else if (newest == m_pressAction && newest->GetName() == "UAMovePerformer") {
        move = static_cast<UAMovePerformer*>(newest);
        move->SetChangeForm(form);
    }
    form->InsertGroup(selected);
    if (selected->GetNumberOfMembers() > 1)
        form->Select(true);
    if (move)
        move->SetNewDotData(selected);
}

void GL_Window::prv_ShowSelectedCount()
{
    DrillSetListSingleton::GetInstance()->SetSelectedCountLabel(
        wxGetTranslation("# Selected: ") +
        wxString::Format("%d", PerformerListSingleton::GetInstance()->GetSelectionCount()));
}

// ---- Wheel and keys -------------------------------------------------------------------------------------------------

void GL_Window::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelDelta() == 0)
        return;
    float step = static_cast<float>(event.GetWheelRotation()) / event.GetWheelDelta() / 2.0f;
    if (!event.ControlDown())
        step *= 4.0f;
    if (PerformerListSingleton::GetInstance()->IsPlaying())
        Zoom(step, -1, -1);
    else
        Zoom(step, event.GetX(), event.GetY());
}

void GL_Window::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key != WXK_DELETE && key != WXK_BACK) {
        event.Skip();
        Refresh(false);
        return;
    }
    CanvasLink& link = GetLink();
    link.SetTool(TOOL_WELCOME);
    if (CurrentToolMode() == TOOL_MODE_FORM) {
        ResetHover();
        DrillSetListSingleton::GetInstance()->DeleteSelectedForms();
    } else if (CurrentToolMode() == TOOL_MODE_PERFORMER) {
        if (key == WXK_BACK)
            link.DeleteSelectedPerformers();
        else
            event.Skip();
    }
    Refresh(false);
}
