// The drill page's mouse, wheel, size, paint and focus handling. A left press picks, in this order, a performer
// label, a print-arrow node, a text box or a performer (closer than one step, x and y only) and hands it to the
// label tool, the arrow tool, the text-box tool or the performer list; a press on empty paper starts a selection
// square. A right drag pans the page and the wheel zooms it; each gesture is one undo step of the subset.

#include "views/DrillPanel.h"

#include "field/Gui.h"
#include "foundation/Bezier.h"
#include "foundation/PickNames.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/KeyState.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "views/HighlightTextCtrl.h"
#include "views/Selection.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/log.h>

namespace {

// Closer than one step (0.1875 field units), in x and y only.
constexpr double kPickDistanceSquared = 0.03515625;
const char* const kSquareGroup = "SELECTION2";

bool WithinPick(const VECTOR3& a, float x, float y)
{
    const VECTOR2 d(a.x - x, a.y - y);
    return d.GetLengthSquared() < kPickDistanceSquared;
}

VECTOR3 PagePoint(const wxPoint& p)
{
    return VECTOR3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

bool SameView(const Subset& a, const Subset& b)
{
    return a.GetPrintUserScale() == b.GetPrintUserScale() && a.GetPrintOrigin() == b.GetPrintOrigin();
}

} // namespace

// ---- Focus --------------------------------------------------------------------------------------------------------

void DrillPanel::SetFocus()
{
    wxLogStatus("DrillPanel::SetFocus SetFocus()");
    wxPanel::SetFocus();
}

void DrillPanel::OnSetFocus(wxFocusEvent& /*event*/)
{
    SetDrillSet(-1);
}

void DrillPanel::OnEraseBackground(wxEraseEvent& /*event*/)
{
}

// ---- Undo steps of the subset ---------------------------------------------------------------------------------------

void DrillPanel::prv_RecordSubsetChange()
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    if (Subset* live = prv_CurrentSubset())
        UndoSingleton::GetInstance()->AddAction(std::make_unique<UASubsetChange>(*live, set, subset));
}

void DrillPanel::prv_BeginViewGesture()
{
    prv_EndViewGesture();
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    if (Subset* live = prv_CurrentSubset())
        m_pendingViewChange = std::make_unique<UASubsetChange>(*live, set, subset);
}

void DrillPanel::prv_EndViewGesture()
{
    if (!m_pendingViewChange)
        return;
    std::unique_ptr<UASubsetChange> change = std::move(m_pendingViewChange);
    // A press that moved nothing leaves the history (and the redo steps) alone.
    const Subset* live = prv_CurrentSubset();
    if (live && !SameView(*live, change->GetStored()))
        UndoSingleton::GetInstance()->AddAction(std::move(change));
}

// ---- Left button ------------------------------------------------------------------------------------------------------

void DrillPanel::LeftMouseDown(wxMouseEvent& event)
{
    wxLogStatus("DrillPanel::LeftMouseDown SetFocus()");
    SetFocus();
    const wxPoint p = event.GetPosition();
    if (IsPointInLockIcon(p)) {
        m_lockIconPressed = true;
        const wxRect icon = GetLockIconRefreshRect();
        icon.IsEmpty() ? Refresh(true) : RefreshRect(icon, true);
        return;
    }
    const VECTOR3 f = PanelToField(PagePoint(p));
    PerformerListSingleton::GetInstance()->SetMouseDownPoint(f);
    m_lastMousePoint = p;

    DrillPageToolLink& tools = GetTools();
    if (tools.GetCurrentToolId() == TOOL_PRINT_TEXT_BOXES) {
        if (tools.TextToolHasSelection()) {
            tools.TextToolSetSelection(nullptr, 0);
            wxLogStatus("DrillPanel::LeftMouseDown 2 SetFocus()");
            SetFocus();
        }
        if (tools.IsAdding(TOOL_PRINT_TEXT_BOXES))
            tools.TextToolLeftMouseDown(p, f);
    } else if (tools.GetCurrentToolId() == TOOL_PRINT_ARROWS && tools.IsAdding(TOOL_PRINT_ARROWS)) {
        tools.ArrowToolLeftMouseDown(p, f);
        return;
    }

    const bool label = prv_PickLabel(f);
    if (prv_PickArrowNode(f) || prv_PickTextBox())
        return;
    const bool performer = !label && prv_PickPerformer(f);
    if (!label && !performer) {
        if (!qvt::platform::IsControlAlone())
            PerformerListSingleton::GetInstance()->ClearSelection();
        AddDrawFunction(kSelectionSquare, [](DrillPanel& panel, wxDC& dc) { panel.prv_DrawSelectionSquare(dc); });
        Refresh(true);
    } else {
        Refresh();
    }
    Update();
}

bool DrillPanel::prv_PickLabel(const VECTOR3& field)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    const auto& performers = PerformerListSingleton::GetPerformers();
    for (size_t i = 0; i < performers.size(); ++i) {
        if (!performers[i])
            continue;
        VECTOR2 offset;
        performers[i]->GetLabelOffset(offset, set, subset);
        const VECTOR3& at = performers[i]->GetCurrentPosition().GetPosition();
        if (!WithinPick(field, at.x - offset.x / 100.0f, at.y - offset.y / 100.0f))
            continue;
        if (GetTools().SetTool(TOOL_PERFORMER_LABEL))
            GetTools().SetLabelPerformer(performers[i], static_cast<int>(i));
        return true;
    }
    return false;
}

bool DrillPanel::prv_PickArrowNode(const VECTOR3& field)
{
    Subset* subset = prv_CurrentSubset();
    if (!subset)
        return false;
    for (const std::shared_ptr<Bezier>& arrow : subset->GetPrintArrows()) {
        if (!arrow)
            continue;
        for (int node = 0; node < arrow->GetNumberOfNodes(); ++node) {
            const VECTOR3* at = arrow->GetNodePosition(node);
            if (!at || !WithinPick(field, at->x, at->y))
                continue;
            prv_RecordSubsetChange();
            if (GetTools().SetTool(TOOL_PRINT_ARROWS))
                GetTools().ArrowToolSelectArrow(arrow, node);
            else
                wxLogWarning("DrillPanel::LeftMouseDown - setting tool print arrow failed.");
            return true;
        }
    }
    return false;
}

bool DrillPanel::prv_PickTextBox()
{
    DrillSet* set = GetDrillSet();
    TextCtrlList* boxes = set ? set->GetTextCtrlList(-1) : nullptr;
    if (!boxes)
        return false;
    for (DrillTextCtrlObj& box : *boxes) {
        int handle = 0;
        WidgetRotate rotate(box.GetRotateAngle());
        rotate.SetCenter(box.GetRotateCenter());
        if (box.GetWidgetExpand().HitTestDC(m_lastMousePoint, handle, *this) ||
            rotate.HitTestDC(m_lastMousePoint, handle, *this, false)) {
            if (GetTools().SetTool(TOOL_PRINT_TEXT_BOXES))
                GetTools().TextToolSetSelection(&box, handle);
            Refresh();
            Update();
            return true;
        }
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        const wxRect rect = FieldRectToPanelRect(a.x, b.y, b.x, a.y);
        if (!rect.Contains(m_lastMousePoint))
            continue;
        if (wxTextCtrl* control = box.GetTextCtrl())
            control->SetSize(rect);
        box.SetRect(rect);
        if (GetTools().SetTool(TOOL_PRINT_TEXT_BOXES))
            GetTools().TextToolSetSelection(&box, 0);
        Refresh();
        Update();
        return true;
    }
    return false;
}

bool DrillPanel::prv_PickPerformer(const VECTOR3& field)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const auto& performers = PerformerListSingleton::GetPerformers();
    for (size_t i = 0; i < performers.size(); ++i) {
        if (!performers[i])
            continue;
        const VECTOR3& at = performers[i]->GetCurrentPosition().GetPosition();
        if (!WithinPick(field, at.x, at.y))
            continue;
        const unsigned int names[2] = {kPickPerformer, static_cast<unsigned int>(i)};
        list->ProcessMouseHits(2, names);
        return true;
    }
    return false;
}

void DrillPanel::OnLeftMouseUp(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    if (m_lockIconPressed) {
        if (IsPointInLockIcon(p))
            ToggleLock();
        m_lockIconPressed = false;
        const wxRect icon = GetLockIconRefreshRect();
        icon.IsEmpty() ? Refresh(true) : RefreshRect(icon, true);
    }
    RemoveDrawFunction(kSelectionSquare);
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (performers->GetPerformerGroups().GetGroup(kSquareGroup))
        performers->GetPerformerGroups().DeleteGroup(kSquareGroup, false);

    DrillPageToolLink& tools = GetTools();
    const VECTOR3 f = PanelToField(PagePoint(p));
    switch (tools.GetCurrentToolId()) {
    case TOOL_PERFORMER_LABEL:
        tools.OnLeftMouseUp(VECTOR3());
        break;
    case TOOL_PRINT_TEXT_BOXES:
        if (tools.IsAdding(TOOL_PRINT_TEXT_BOXES) || tools.IsDragging(TOOL_PRINT_TEXT_BOXES))
            tools.TextToolMouseUp(p, f);
        break;
    case TOOL_PRINT_ARROWS:
        if (tools.IsAdding(TOOL_PRINT_ARROWS) || tools.IsDragging(TOOL_PRINT_ARROWS))
            tools.ArrowToolMouseUp(p, f);
        break;
    default:
        break;
    }
    tools.UpdateToolDisplay();
    if (!m_squareRefreshRect.IsEmpty()) {
        RefreshRect(m_squareRefreshRect, true);
        m_squareRefreshRect = wxRect();
    }
}

// ---- Middle and right buttons: panning -------------------------------------------------------------------------------

void DrillPanel::MiddleMouseDown(wxMouseEvent& event)
{
    m_lastMousePoint = event.GetPosition();
    wxLogStatus("DrillPanel::MiddleMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::RightMouseDown(wxMouseEvent& event)
{
    prv_BeginViewGesture();
    m_lastMousePoint = event.GetPosition();
    wxLogStatus("DrillPanel::RightMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::OnRightMouseUp(wxMouseEvent& /*event*/)
{
    prv_EndViewGesture();
    RequestRedraw();
}

// ---- Motion ---------------------------------------------------------------------------------------------------------

void DrillPanel::OnMouseMotion(wxMouseEvent& event)
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (performers->IsPlaying())
        return;
    const wxPoint p = event.GetPosition();
    const bool hover = IsPointInLockIcon(p);
    const wxRect icon = GetLockIconRefreshRect();
    if (hover != m_lockIconHover) {
        m_lockIconHover = hover;
        SetCursor(wxCursor(hover ? wxCURSOR_HAND : wxCURSOR_ARROW));
        icon.IsEmpty() ? Refresh(true) : RefreshRect(icon, true);
    }
    if (m_lockIconPressed && !hover)
        icon.IsEmpty() ? Refresh(true) : RefreshRect(icon, true);

    const VECTOR3 f = PanelToField(PagePoint(p));
    performers->SetMousePoint(f);
    wxString depth;
    const wxString across = Gui::GetInstance()->GetHumanReadablePosition(f, depth, true);
    DrillSetListSingleton::GetInstance()->SetPositionLabels(across, depth);

    DrillPageToolLink& tools = GetTools();
    if (event.RightIsDown()) {
        const bool textToolHolds = tools.GetCurrentToolId() == TOOL_PRINT_TEXT_BOXES && tools.TextToolHasSelection() &&
                                   !tools.IsDragging(TOOL_PRINT_TEXT_BOXES);
        if (m_locked || textToolHolds)
            return;
        const VECTOR2 origin = GetGeometry().PannedOrigin(p.x - m_lastMousePoint.x, p.y - m_lastMousePoint.y);
        if (Subset* subset = prv_CurrentSubset())
            subset->SetPrintOrigin(origin);
        m_lastMousePoint = p;
        RequestRedraw();
        return;
    }
    if (!event.LeftIsDown()) {
        prv_HoverTextBoxes(p);
        return;
    }
    const int tool = tools.GetCurrentToolId();
    if ((tool == TOOL_PERFORMER_LABEL && tools.LabelToolHasPerformer()) ||
        (tool == TOOL_PRINT_TEXT_BOXES && tools.IsDragging(TOOL_PRINT_TEXT_BOXES)) ||
        (tool == TOOL_PRINT_ARROWS && (tools.IsAdding(TOOL_PRINT_ARROWS) || tools.IsDragging(TOOL_PRINT_ARROWS)))) {
        tools.OnMouseMotion(f);
        Refresh();
        Update();
        return;
    }
    prv_DragSelectionSquare(f);
}

void DrillPanel::prv_HoverTextBoxes(const wxPoint& p)
{
    DrillSet* set = GetDrillSet();
    TextCtrlList* boxes = set ? set->GetTextCtrlList(-1) : nullptr;
    if (!boxes)
        return;
    bool changed = false;
    for (DrillTextCtrlObj& box : *boxes) {
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        const bool over = FieldRectToPanelRect(a.x, b.y, b.x, a.y).Contains(p);
        changed = changed || over != box.IsSelected();
        box.SetSelected(over);
    }
    // Only a change of what is under the pointer repaints: a move within or outside every box costs nothing.
    if (changed)
        RequestRedraw();
}

void DrillPanel::prv_DragSelectionSquare(const VECTOR3& field)
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    const VECTOR3& down = performers->GetMouseDownPoint();
    const VECTOR2 from(down.x, down.y), to(field.x, field.y);
    Groups& groups = performers->GetPerformerGroups();
    if (const Group* old = groups.GetGroup(kSquareGroup)) {
        performers->RemoveGroupFromSelection(old);
        groups.DeleteGroup(kSquareGroup, false);
    }
    for (const auto& performer : PerformerListSingleton::GetPerformers()) {
        if (!performer)
            continue;
        if (IsInsideBand(from, to, performer->GetCurrentPosition().GetPosition()))
            groups.AddPerformerToGroup(performer, kSquareGroup);
    }
    if (const Group* inside = groups.GetGroup(kSquareGroup))
        performers->SelectGroup(inside, false);

    const wxRect square = GetSelectionSquareRect();
    if (!square.IsEmpty()) {
        // The old square's pixels are refreshed too, so that a shrinking square leaves nothing behind.
        RefreshRect(m_squareRefreshRect.IsEmpty() ? square : wxRect(square).Union(m_squareRefreshRect), true);
        m_squareRefreshRect = square;
        Update();
    } else if (!m_squareRefreshRect.IsEmpty()) {
        Refresh();
        Update();
        m_squareRefreshRect = wxRect();
    }
}

// ---- Wheel zoom ---------------------------------------------------------------------------------------------------

void DrillPanel::OnMouseWheel(wxMouseEvent& event)
{
    if (m_locked || event.GetWheelDelta() == 0)
        return;
    float step = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(event.GetWheelDelta()) / 15.0f;
    if (qvt::platform::IsControlAlone() || event.ControlDown())
        step /= 20.0f;
    Zoom(step);
}

void DrillPanel::Zoom(float step)
{
    Subset* subset = prv_CurrentSubset();
    if (!subset)
        return;
    PageView view;
    if (!GetGeometry().Zoom(step, view)) {
        // Against a limit nothing changes: the gesture ends and records nothing.
        EndZoomGesture();
        return;
    }
    const bool first = !m_zoomInProgress;
    if (first) {
        prv_RecordSubsetChange();
        m_zoomInProgress = true;
    }
    subset->SetPrintUserScale(view.sx, view.sy);
    subset->SetPrintOrigin(view.origin);
    if (first)
        LayoutTextBoxes();
    Refresh(true);
    Update();
    m_layoutTimer.Stop();
    m_layoutTimer.StartOnce(200);
}

void DrillPanel::EndZoomGesture()
{
    const bool wasZooming = m_zoomInProgress;
    m_zoomInProgress = false;
    m_layoutTimer.Stop();
    if (!wasZooming)
        return;
    LayoutTextBoxes();
    Refresh();
    Update();
}

void DrillPanel::OnTimer(wxTimerEvent& /*event*/)
{
    EndZoomGesture();
}

// ---- Size and paint ---------------------------------------------------------------------------------------------

void DrillPanel::Reshape(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    const wxSize client = GetClientSize();
    const wxSize dc = GetGeometry().GetCurrentDCSize();
    wxLogDebug("DrillPanel::Reshape: event.GetSize()=(%d,%d), GetClientSize()=(%d,%d), _currentDCSize=(%d,%d)",
               size.x, size.y, client.x, client.y, dc.x, dc.y);
    const bool differs = std::abs(size.x - client.x) > 1 || std::abs(size.y - client.y) > 1;
    if (differs) {
        InvalidateFieldBitmap();
        ComputePageLayout(size);
    }
    event.Skip();
    if (differs)
        RefreshRect(wxRect(0, 0, size.x, size.y));
    Refresh(true);
    Update();
}

void DrillPanel::OnPaint(wxPaintEvent& /*event*/)
{
    wxBufferedPaintDC buffered(this);
    const wxSize client = GetClientSize();
    wxRect update = GetUpdateRegion().GetBox();
    const bool whole = update.IsEmpty() || update.GetSize() == client;
    wxGraphicsContext* context = wxGraphicsRenderer::GetDefaultRenderer()->CreateContext(buffered);
    if (context) {
        wxGCDC dc(context);
        dc.SetMapMode(wxMM_TEXT);
        DrawDrillPage(dc, whole ? nullptr : &update);
    } else {
        buffered.SetMapMode(wxMM_TEXT);
        DrawDrillPage(buffered, whole ? nullptr : &update);
    }
}
