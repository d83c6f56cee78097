/*
 * Turns mouse events on the drill page into picks, tool drags, a selection square, panning and
 * wheel zoom. The left press decides what follows: it holds the lock icon, hands the drag to the
 * tool link by setting m_toolDrag, or leaves the motion to the selection square; the release reads
 * the same state and clears it. Dragging an arrow node or panning opens an edit at the press,
 * which is pushed at the end only if something differs from the values kept then. The window
 * supplies page geometry and redraws, and the performer list holds the press point and the
 * selection.
 */
#include "views/DrillPageInput.h"

#include "edits/EditCommit.h"
#include "edits/PageEdits.h"
#include "field/Gui.h"
#include "foundation/Bezier.h"
#include "foundation/WidgetRotate.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/Selection.h"

#include <wx/defs.h>
#include <wx/textctrl.h>

namespace qvt::views {

namespace {

// Compares squared distances in x and y, leaving z out; a point exactly at the pick distance
// misses.
bool WithinPick(const VECTOR3& a, float x, float y)
{
    const VECTOR2 d(a.x - x, a.y - y);
    return d.GetLengthSquared() < DrillPageInput::kPickDistanceSquared;
}

// Where each node of the arrow stands.
std::vector<VECTOR3> NodePositions(const Bezier& arrow)
{
    // Missing nodes are skipped, so an index in this list need not be the node's number. The list
    // serves to compare an arrow before and after a drag.
    std::vector<VECTOR3> nodes;
    for (int node = 0; node < arrow.GetNumberOfNodes(); ++node)
        if (const VECTOR3* at = arrow.GetNodePosition(node))
            nodes.push_back(*at);
    return nodes;
}

// Control and no other modifier.
bool ControlAlone(int modifiers)
{
    // The whole mask is compared, so Control with Shift does not count, unlike the bit test in
    // Wheel.
    return modifiers == wxMOD_CONTROL;
}

}  // namespace

DrillPageInput::DrillPageInput(Window& window) : m_window(window), m_square("")
{
    m_square.SetShouldPop(false);
}

DrillPageInput::~DrillPageInput() = default;

ToolPointer DrillPageInput::Pointer(const VECTOR3& field, const wxPoint& point, int modifiers, ToolHit hit) const
{
    ToolPointer pointer;
    pointer.view = ToolView::DrillPage;
    pointer.field = field;
    pointer.page = point;
    pointer.modifiers = modifiers;
    pointer.hit = std::move(hit);
    return pointer;
}

// ---- Left button ------------------------------------------------------------------------------------------------

void DrillPageInput::LeftDown(const wxPoint& point, int modifiers)
{
    // Settles an arrow edit still open from a press whose release did not arrive, before this
    // press can start another.
    EndArrowGesture();
    m_window.TakeFocus();
    m_toolDrag = false;
    // The icon is tested ahead of everything on the page. The lock changes in LeftUp, and only if
    // the button is also released over the icon, so sliding off cancels it.
    if (m_window.IsPointInLockIcon(point)) {
        m_lockPressed = true;
        m_window.RefreshLockIcon();
        return;
    }
    const VECTOR3 field = m_window.PageToField(point);
    // DragSquare takes its fixed corner from the performer list, so the press is registered there
    // before any picking.
    Performers().BeginPress(field);
    // PickTextBox tests this stored point and not an argument, so it has to be set before the
    // picks run.
    m_lastPoint = point;

    ToolLink& link = GetLink();
    if (link.TakesPress() && link.PressBeforePick(Pointer(field, point, modifiers))) {
        m_toolDrag = true;
        return;
    }
    // A label is a small target: it wins over the arrow node or text box around it.
    const bool label = PickLabel(field);
    if (!label && PickArrowNode(field))
        return;
    // Performers are drawn over the text boxes, so a dot seen in a box is picked before the box.
    const bool performer = !label && PickPerformer(field, point, modifiers);
    if (!label && !performer && PickTextBox())
        return;
    if (!label && !performer) {
        // Control alone keeps the present selection, so the square that follows adds to it.
        if (!ControlAlone(modifiers))
            Performers().ClearSelection();
        m_window.ShowSelectionSquare(true);
        m_window.Redraw(true);
    } else {
        m_window.Redraw(false);
    }
}

bool DrillPageInput::PickLabel(const VECTOR3& field)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    const auto& performers = PerformerListSingleton::GetPerformers();
    for (size_t i = 0; i < performers.size(); ++i) {
        if (!performers[i])
            continue;
        const VECTOR2 offset = performers[i]->GetShownLabelOffset(set, subset);
        const VECTOR3& at = performers[i]->GetCurrentPosition().GetPosition();
        // Label offsets are hundredths of a field unit and are subtracted: a performer at x = 3
        // with an offset of 50 has its label picked around x = 2.5.
        if (!WithinPick(field, at.x - offset.x / 100.0f, at.y - offset.y / 100.0f))
            continue;
        ToolHit hit;
        hit.kind = ToolHit::Kind::Label;
        hit.performer = performers[i];
        hit.index = static_cast<int>(i);
        // The answer decides who gets the drag, not whether the label was hit: when it is false
        // the press still counts as used, and later motion draws the selection square.
        m_toolDrag = GetLink().TakePageHit(hit);
        return true;
    }
    return false;
}

bool DrillPageInput::PickArrowNode(const VECTOR3& field)
{
    Subset* subset = m_window.GetCurrentSubset();
    if (!subset)
        return false;
    for (const std::shared_ptr<Bezier>& arrow : subset->GetPrintArrows()) {
        if (!arrow)
            continue;
        for (int node = 0; node < arrow->GetNumberOfNodes(); ++node) {
            const VECTOR3* at = arrow->GetNodePosition(node);
            if (!at || !WithinPick(field, at->x, at->y))
                continue;
            // The subset as it was before the node is dragged, recorded as one step at the release if a node
            // moved: a press alone changes nothing and leaves the history (and its redo steps) alone.
            m_arrowGesture = std::make_unique<edits::EditCommit>("Move Arrow");
            edits::StageCurrentSubset(*m_arrowGesture);
            // Shared ownership keeps the arrow alive until EndArrowGesture compares its nodes,
            // even if the subset drops it during the drag.
            m_pressArrow = arrow;
            m_pressNodes = NodePositions(*arrow);
            ToolHit hit;
            hit.kind = ToolHit::Kind::ArrowNode;
            hit.arrow = arrow;
            hit.node = node;
            m_toolDrag = GetLink().TakePageHit(hit);
            return true;
        }
    }
    return false;
}

bool DrillPageInput::PickTextBox()
{
    DrillSet* set = m_window.GetDrillSet();
    TextCtrlList* boxes = set ? set->GetTextCtrlList(-1) : nullptr;
    if (!boxes)
        return false;
    for (DrillTextCtrlObj& box : *boxes) {
        ToolHit hit;
        hit.kind = ToolHit::Kind::TextBox;
        // A plain pointer to the list's element, valid only as long as that element stays in
        // place.
        hit.box = &box;
        WidgetRotate rotate(box.GetRotateAngle());
        rotate.SetCenter(box.GetRotateCenter());
        // Handles are tried before the box's area, and expand handles before the rotation handle,
        // so where they overlap the expand handle wins.
        if (box.GetWidgetExpand().HitTestDC(m_lastPoint, hit.boxHandle, m_window.GetMapping()) ||
            rotate.HitTestDC(m_lastPoint, hit.boxHandle, m_window.GetMapping(), false)) {
            m_toolDrag = GetLink().TakePageHit(hit);
            m_window.Redraw(false);
            return true;
        }
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        // Field y grows upward and page y downward, so the larger field y is passed as the upper
        // edge.
        const wxRect rect = m_window.FieldRectToPageRect(a.x, b.y, b.x, a.y);
        if (!rect.Contains(m_lastPoint))
            continue;
        // The box's page rectangle moves with zoom and pan, so the control and the box are given
        // the current one when the box is pressed.
        if (wxTextCtrl* control = box.GetTextCtrl())
            control->SetSize(rect);
        box.SetRect(rect);
        // The hit tests above were handed this field, so it is set back to 0 for a press inside
        // the box and off its handles.
        hit.boxHandle = 0;
        m_toolDrag = GetLink().TakePageHit(hit);
        m_window.Redraw(false);
        return true;
    }
    return false;
}

bool DrillPageInput::PickPerformer(const VECTOR3& field, const wxPoint& point, int modifiers)
{
    const auto& performers = PerformerListSingleton::GetPerformers();
    // The first performer within reach wins, even if a later one stands nearer to the pointer.
    for (size_t i = 0; i < performers.size(); ++i) {
        if (!performers[i])
            continue;
        const VECTOR3& at = performers[i]->GetCurrentPosition().GetPosition();
        if (!WithinPick(field, at.x, at.y))
            continue;
        // The tools select it; the drag that follows draws the selection square all the same.
        ToolHit hit;
        hit.kind = ToolHit::Kind::Performer;
        hit.index = static_cast<int>(i);
        GetLink().Press(Pointer(field, point, modifiers, std::move(hit)));
        return true;
    }
    return false;
}

void DrillPageInput::LeftUp(const wxPoint& point, int modifiers)
{
    if (m_lockPressed) {
        if (m_window.IsPointInLockIcon(point))
            m_window.ToggleLock();
        m_lockPressed = false;
        m_window.RefreshLockIcon();
    }
    m_window.ShowSelectionSquare(false);
    // Empties the square's own group without taking its members out of the selection, so what the
    // square caught stays selected.
    m_square.RemoveAllMembers();
    const VECTOR3 field = m_window.PageToField(point);
    // The tool gets its release before the arrow edit is closed, so a last move of the node made
    // there is still part of the comparison.
    if (m_toolDrag)
        GetLink().Release(Pointer(field, point, modifiers));
    m_toolDrag = false;
    EndArrowGesture();
    // The square or the tool may have changed the selection: the information pane counts it again.
    Performers().ShowSelectedCount();
    GetLink().UpdateToolDisplay();
    if (!m_squareRect.IsEmpty()) {
        m_window.RefreshRect(m_squareRect);
        m_squareRect = wxRect();
    }
}

// ---- Right and middle buttons: panning ---------------------------------------------------------------------------

void DrillPageInput::RightDown(const wxPoint& point)
{
    EndViewGesture();
    if (Subset* subset = m_window.GetCurrentSubset()) {
        m_viewGesture = std::make_unique<edits::EditCommit>("Move Page");
        edits::StageCurrentSubset(*m_viewGesture);
        // Scale and origin are both kept, so a change of scale while the button is down is
        // recorded as well as a pan.
        m_pressScale = subset->GetPrintUserScale();
        m_pressOrigin = subset->GetPrintOrigin();
    }
    m_lastPoint = point;
    m_window.TakeFocus();
}

void DrillPageInput::RightUp()
{
    EndViewGesture();
    m_window.Redraw(true);
}

void DrillPageInput::EndViewGesture()
{
    if (!m_viewGesture)
        return;
    // A press that moved nothing leaves the history, and its redo steps, alone.
    std::unique_ptr<edits::EditCommit> gesture = std::move(m_viewGesture);
    const Subset* subset = m_window.GetCurrentSubset();
    if (subset && (subset->GetPrintUserScale() != m_pressScale || subset->GetPrintOrigin() != m_pressOrigin))
        gesture->Push();
    else
        gesture->Discard();
}

void DrillPageInput::EndArrowGesture()
{
    if (!m_arrowGesture)
        return;
    std::unique_ptr<edits::EditCommit> gesture = std::move(m_arrowGesture);
    const std::shared_ptr<Bezier> arrow = std::move(m_pressArrow);
    // All node positions are compared, so a node dragged away and put back exactly where it was
    // leaves no step in the history.
    if (arrow && NodePositions(*arrow) != m_pressNodes)
        gesture->Push();
    else
        gesture->Discard();
    m_pressNodes.clear();
}

// ---- Motion -------------------------------------------------------------------------------------------------------

void DrillPageInput::Motion(const wxPoint& point, bool leftDown, bool rightDown, int modifiers)
{
    PerformerListSingleton& performers = Performers();
    // During playback motion is dropped whole: no hover, position labels, panning or dragging.
    if (performers.IsPlaying())
        return;
    const bool hover = m_window.IsPointInLockIcon(point);
    if (hover != m_lockHover) {
        m_lockHover = hover;
        m_window.SetHandCursor(hover);
        m_window.RefreshLockIcon();
    }
    if (m_lockPressed && !hover)
        m_window.RefreshLockIcon();

    const VECTOR3 field = m_window.PageToField(point);
    performers.SetMousePoint(field);
    wxString depth;
    // Gives back the position across the field as its result and fills in depth through the
    // argument.
    const wxString across = Gui::GetInstance()->GetHumanReadablePosition(field, depth, true);
    DrillSetListSingleton::GetInstance()->SetPositionLabels(across, depth);

    // The right button is looked at first, so with both buttons down the page pans and the tool
    // sees no drag.
    if (rightDown) {
        if (m_window.IsLocked() || GetLink().HoldsPage())
            return;
        const VECTOR2 origin = m_window.PannedOrigin(point.x - m_lastPoint.x, point.y - m_lastPoint.y);
        if (Subset* subset = m_window.GetCurrentSubset())
            subset->SetPrintOrigin(origin);
        // Each pan is measured from the previous event: x at 100, 110 and 115 pans by 10 and then
        // 5. Without this step the first 10 would be added twice.
        m_lastPoint = point;
        m_window.Redraw(true);
        return;
    }
    if (!leftDown) {
        HoverTextBoxes(&point);
        return;
    }
    if (m_toolDrag) {
        GetLink().Drag(Pointer(field, point, modifiers));
        m_window.Redraw(false);
        return;
    }
    DragSquare(field);
}

// A null point stands for a pointer that is over no box, and clears the highlight of them all.
void DrillPageInput::HoverTextBoxes(const wxPoint* point)
{
    DrillSet* set = m_window.GetDrillSet();
    TextCtrlList* boxes = set ? set->GetTextCtrlList(-1) : nullptr;
    if (!boxes)
        return;
    bool changed = false;
    for (DrillTextCtrlObj& box : *boxes) {
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        const bool over = point && m_window.FieldRectToPageRect(a.x, b.y, b.x, a.y).Contains(*point);
        changed = changed || over != box.IsSelected();
        box.SetSelected(over);
    }
    // Only a change of what is under the pointer repaints: a move within or outside every box costs nothing.
    if (changed)
        m_window.Redraw(true);
}

void DrillPageInput::DragSquare(const VECTOR3& field)
{
    PerformerListSingleton& performers = Performers();
    const VECTOR3& down = performers.GetMouseDownPoint();
    const VECTOR2 from(down.x, down.y), to(field.x, field.y);
    if (!m_square.IsEmpty()) {
        // The square is rebuilt on each move. Its old members have to leave the selection while
        // the group still holds them; emptied first, it would leave performers selected that the
        // square no longer covers.
        performers.RemoveGroupFromSelection(&m_square);
        m_square.RemoveAllMembers();
    }
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (performer && IsInsideBand(from, to, performer->GetCurrentPosition().GetPosition()))
            m_square.AddMember(performer);
    if (!m_square.IsEmpty())
        performers.SelectGroup(&m_square, false);

    const wxRect square = m_window.GetSelectionSquareRect();
    if (!square.IsEmpty()) {
        // The old square's pixels are refreshed too, so that a shrinking square leaves nothing behind.
        m_window.RefreshRect(m_squareRect.IsEmpty() ? square : wxRect(square).Union(m_squareRect));
        m_squareRect = square;
    } else if (!m_squareRect.IsEmpty()) {
        m_window.Redraw(false);
        m_squareRect = wxRect();
    }
}

// ---- Wheel zoom ---------------------------------------------------------------------------------------------------

void DrillPageInput::Wheel(int rotation, int delta, int modifiers)
{
    if (m_window.IsLocked() || delta == 0)
        return;
    // One full notch, 120 of 120, gives 1/15, a zoom of about 6.7 percent, and Control cuts that
    // to about 0.33 percent. Dividing as floats keeps part notches: 30 of 120 gives 1/60, where
    // integers would give 0.
    float step = static_cast<float>(rotation) / static_cast<float>(delta) / 15.0f;
    if (modifiers & wxMOD_CONTROL)
        step /= 20.0f;
    m_window.Zoom(step);
}

}  // namespace qvt::views
