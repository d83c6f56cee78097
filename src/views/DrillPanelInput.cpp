// The drill page's mouse, wheel, size, paint and focus handling. The mouse goes to the page's windowless input
// (DrillPageInput.h) with the page point and the modifier keys; the window answers its questions about the page
// and repaints.

#include "views/DrillPanel.h"

#include "edits/EditCommit.h"
#include "edits/PageEdits.h"
#include "platform/KeyState.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/HighlightTextCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/log.h>

namespace {

// The page is flat, so the third coordinate is 0: the pixel (120, 45) becomes (120.0, 45.0, 0.0).
VECTOR3 PagePoint(const wxPoint& p)
{
    return VECTOR3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

// The modifier keys as the keyboard holds them now (the tests script them the same way).
int PageModifiers()
{
    return qvt::platform::GetModifiers();
}

} // namespace

// What the page's input asks of the window.
class DrillPanel::InputWindow : public qvt::views::DrillPageInput::Window {
public:
    // Only a reference is kept, so the page must outlive this object.
    explicit InputWindow(DrillPanel& page) : m_page(page) {}
    PageMapping& GetMapping() override { return m_page; }
    VECTOR3 PageToField(const wxPoint& point) override { return m_page.PanelToField(PagePoint(point)); }
    wxRect FieldRectToPageRect(float x1, float y1, float x2, float y2) override
    {
        return m_page.FieldRectToPanelRect(x1, y1, x2, y2);
    }
    DrillSet* GetDrillSet() override { return m_page.GetDrillSet(); }
    Subset* GetCurrentSubset() override { return m_page.prv_CurrentSubset(); }
    // The caller writes the origin: a page nobody framed first takes the view it shows.
    VECTOR2 PannedOrigin(int dx, int dy) override
    {
        // The origin is copied before prv_KeepShownView() runs, so the value returned belongs to
        // the view as it stood when the pan was asked for.
        const VECTOR2 origin = m_page.GetGeometry().PannedOrigin(dx, dy);
        m_page.prv_KeepShownView();
        return origin;
    }
    void Zoom(float step) override { m_page.Zoom(step); }
    bool IsLocked() const override { return m_page.IsLocked(); }
    void ToggleLock() override { m_page.ToggleLock(); }
    bool IsPointInLockIcon(const wxPoint& point) const override { return m_page.IsPointInLockIcon(point); }
    void RefreshLockIcon() override
    {
        const wxRect icon = m_page.GetLockIconRefreshRect();
        // An empty icon rectangle names no area, so the whole page is repainted instead. There is
        // no Update() here: the icon is drawn with the next paint event.
        icon.IsEmpty() ? m_page.Refresh(true) : m_page.RefreshRect(icon, true);
    }
    void SetHandCursor(bool hand) override { m_page.SetCursor(wxCursor(hand ? wxCURSOR_HAND : wxCURSOR_ARROW)); }
    void ShowSelectionSquare(bool show) override { m_page.ShowSelectionSquare(show); }
    wxRect GetSelectionSquareRect() override { return m_page.GetSelectionSquareRect(); }
    void RefreshRect(const wxRect& rect) override
    {
        m_page.RefreshRect(rect, true);
        // Update() paints at once instead of waiting for the event loop, so what is dragged keeps
        // up with the mouse.
        m_page.Update();
    }
    void Redraw(bool erase) override
    {
        m_page.Refresh(erase);
        m_page.Update();
    }
    void TakeFocus() override
    {
        wxLogStatus("DrillPanel::LeftMouseDown SetFocus()");
        m_page.SetFocus();
    }

private:
    DrillPanel& m_page;
};

std::unique_ptr<qvt::views::DrillPageInput::Window> DrillPanel::MakeInputWindow()
{
    return std::make_unique<InputWindow>(*this);
}

// ---- Focus --------------------------------------------------------------------------------------------------------

void DrillPanel::SetFocus()
{
    wxLogStatus("DrillPanel::SetFocus SetFocus()");
    // The call must name wxPanel: an unqualified SetFocus() would call this method again without
    // end.
    wxPanel::SetFocus();
}

void DrillPanel::OnSetFocus(wxFocusEvent& /*event*/)
{
    SetDrillSet(-1);
}

// The handler is empty and does not skip the event, so the background is not cleared before
// OnPaint copies its buffer to the window. Clearing first would show as flicker.
void DrillPanel::OnEraseBackground(wxEraseEvent& /*event*/)
{
}

// ---- Mouse --------------------------------------------------------------------------------------------------------

void DrillPanel::LeftMouseDown(wxMouseEvent& event)
{
    m_input->LeftDown(event.GetPosition(), PageModifiers());
}

void DrillPanel::OnLeftMouseUp(wxMouseEvent& event)
{
    m_input->LeftUp(event.GetPosition(), PageModifiers());
}

void DrillPanel::MiddleMouseDown(wxMouseEvent& event)
{
    // The input handles the press before the focus moves here. For the left button the page leaves
    // the focus to the input, which asks for it through TakeFocus().
    m_input->MiddleDown(event.GetPosition());
    wxLogStatus("DrillPanel::MiddleMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::RightMouseDown(wxMouseEvent& event)
{
    m_input->RightDown(event.GetPosition());
}

void DrillPanel::OnRightMouseUp(wxMouseEvent& /*event*/)
{
    m_input->RightUp();
}

void DrillPanel::OnMouseMotion(wxMouseEvent& event)
{
    // The buttons are taken from the event, as they were when the mouse moved, while the modifiers
    // are read from the keyboard.
    m_input->Motion(event.GetPosition(), event.LeftIsDown(), event.RightIsDown(), PageModifiers());
}

void DrillPanel::OnMouseLeave(wxMouseEvent& /*event*/)
{
    m_input->Leave();
}

void DrillPanel::OnMouseWheel(wxMouseEvent& event)
{
    int modifiers = PageModifiers();
    // A wheel event can carry Control while the key is up, as a touchpad pinch does on Windows, so
    // either source is enough to set the flag.
    if (event.ControlDown())
        modifiers |= wxMOD_CONTROL;
    m_input->Wheel(event.GetWheelRotation(), event.GetWheelDelta(), modifiers);
}

// ---- Wheel zoom ---------------------------------------------------------------------------------------------------

void DrillPanel::Zoom(float step)
{
    // The view is stored in the subset, so without a current one there is nothing to zoom.
    Subset* subset = prv_CurrentSubset();
    if (!subset)
        return;
    PageView view;
    if (!GetGeometry().Zoom(step, view)) {
        // Against a limit nothing changes: the gesture ends and records nothing.
        EndZoomGesture();
        return;
    }
    // Kept in a local because m_zoomInProgress is set below, and the text layout further down
    // still has to know whether this was the first turn.
    const bool first = !m_zoomInProgress;
    if (first) {
        // The subset before the gesture, one step of the history however many turns follow.
        qvt::edits::EditCommit commit("Zoom Page");
        // The subset must be staged before the new scale and origin are written below, or the
        // history would hold the view already zoomed.
        qvt::edits::StageCurrentSubset(commit);
        commit.Push();
        m_zoomInProgress = true;
    }
    subset->SetPrintUserScale(view.sx, view.sy);
    subset->SetPrintOrigin(view.origin);
    // The text boxes are laid out on the first turn and again in EndZoomGesture(). The turns
    // between only repaint, which keeps the wheel responsive.
    if (first)
        LayoutTextBoxes();
    Refresh(true);
    Update();
    // Each turn restarts the 200 ms wait, so only a pause ends the gesture. Turns at 0, 100 and
    // 250 ms end it at 450 ms and make one history step.
    m_layoutTimer.Stop();
    m_layoutTimer.StartOnce(200);
}

void DrillPanel::EndZoomGesture()
{
    // This is also called when no zoom is under way, for example at a limit. It then only stops
    // the timer, without a layout or a repaint.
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
    // The event gives the window's outer size, which can exceed the client area by its borders.
    // One pixel of difference is tolerated: 800x600 against 800x599 passes, while against 796x596
    // the field bitmap is dropped and the page laid out for 800x600.
    const bool differs = std::abs(size.x - client.x) > 1 || std::abs(size.y - client.y) > 1;
    if (differs) {
        InvalidateFieldBitmap();
        ComputePageLayout(size);
    }
    // Skip() only marks the event, so the default size handling runs after this method returns and
    // the repaint below comes first.
    event.Skip();
    if (differs)
        RefreshRect(wxRect(0, 0, size.x, size.y));
    Refresh(true);
    Update();
}

void DrillPanel::OnPaint(wxPaintEvent& /*event*/)
{
    // The buffer reaches the window when this object is destroyed at the end of the method, so all
    // drawing must go through it.
    wxBufferedPaintDC buffered(this);
    const wxSize client = GetClientSize();
    wxRect update = GetUpdateRegion().GetBox();
    // A null rectangle asks for the whole page. In an 800x600 client area, an 800x600 update
    // passes null and a 40x40 one passes its own box.
    const bool whole = update.IsEmpty() || update.GetSize() == client;
    wxGraphicsContext* context = wxGraphicsRenderer::GetDefaultRenderer()->CreateContext(buffered);
    if (context) {
        // The wxGCDC owns the context and deletes it. It goes out of scope before the buffer does,
        // so its drawing is complete when the buffer is copied out.
        wxGCDC dc(context);
        dc.SetMapMode(wxMM_TEXT);
        DrawDrillPage(dc, whole ? nullptr : &update);
    } else {
        // Without a graphics context the page is still drawn, straight into the buffer.
        buffered.SetMapMode(wxMM_TEXT);
        DrawDrillPage(buffered, whole ? nullptr : &update);
    }
}
