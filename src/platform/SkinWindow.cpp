/*
 * Paints controls from images and turns mouse events into clicks. Each paint lays down the
 * parent's background first, then the image that CurrentImage picks from the enabled, hover and
 * pressed state. A press inside the shape captures the mouse, and a release inside it calls
 * OnUserClick, which the button, check box and radio button override to change their value and
 * send their event. Radio buttons also look through their parent's children to untick the rest of
 * their group.
 */
#include "platform/SkinWindow.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/radiobut.h>

namespace qvt::platform {

void PaintParentBackground(wxWindow* child, wxDC& dc)
{
    wxWindow* parent = child->GetParent();
    if (auto* background = dynamic_cast<SkinBackground*>(parent)) {
        // Shifting the origin by the child's position lets the parent draw in its own coordinates:
        // for a child at (30, 20) the parent's pixel (30, 20) lands on the child's (0, 0). The
        // origin is put back afterwards because the caller goes on to draw the child's image with
        // the same dc.
        const wxPoint origin = dc.GetDeviceOrigin();
        const wxPoint position = child->GetPosition();
        dc.SetDeviceOrigin(origin.x - position.x, origin.y - position.y);
        background->PaintSkinBackground(dc);
        dc.SetDeviceOrigin(origin.x, origin.y);
        return;
    }
    // Also reached without a parent, as the cast of a null pointer gives null; the child's own
    // colour is used then.
    const wxColour colour = parent ? parent->GetBackgroundColour() : child->GetBackgroundColour();
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxPoint(0, 0), child->GetClientSize());
}

bool ShapeContains(const wxImage& shape, const wxSize& windowSize, bool stretch, const wxPoint& point)
{
    // This test comes first because it also rules out a zero window size, by which the stretched
    // case divides below.
    if (point.x < 0 || point.y < 0 || point.x >= windowSize.x || point.y >= windowSize.y)
        return false;
    if (!shape.IsOk())
        return true;
    int x = point.x;
    int y = point.y;
    if (stretch) {
        // Scales the point down to the image: in a window 100 wide with an image 50 wide, x = 99
        // gives 99 * 50 / 100 = 49, the last column.
        x = point.x * shape.GetWidth() / windowSize.x;
        y = point.y * shape.GetHeight() / windowSize.y;
    }
    // An unstretched image may be smaller than the window; the area beyond it is not hit.
    if (x >= shape.GetWidth() || y >= shape.GetHeight())
        return false;
    if (shape.HasAlpha())
        return shape.GetAlpha(x, y) >= 128;
    // Without alpha, a mask counts as the shape: pixels in the mask colour are not hit.
    if (shape.HasMask())
        return !(shape.GetRed(x, y) == shape.GetMaskRed() && shape.GetGreen(x, y) == shape.GetMaskGreen() &&
                 shape.GetBlue(x, y) == shape.GetMaskBlue());
    return true;
}

void SkinPanel::PaintSkinBackground(wxDC& dc)
{
    // Nested panels pass the call upwards, each adding its own offset to the origin, until a
    // parent paints a background itself or its plain colour is used.
    PaintParentBackground(this, dc);
}

// ---- SkinWindow --------------------------------------------------------------------------------------------

SkinWindow::SkinWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name)
{
    // The toolkit then does not erase the window before a paint, which avoids flicker; OnPaint
    // must therefore cover the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SkinWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &SkinWindow::OnMouseDown, this);
    // The second press of a quick pair arrives as a double click instead of a left down, so
    // without this binding it would be lost.
    Bind(wxEVT_LEFT_DCLICK, &SkinWindow::OnMouseDown, this);
    Bind(wxEVT_LEFT_UP, &SkinWindow::OnMouseUp, this);
    Bind(wxEVT_MOTION, &SkinWindow::OnMouseMove, this);
    Bind(wxEVT_ENTER_WINDOW, &SkinWindow::OnMouseMove, this);
    Bind(wxEVT_LEAVE_WINDOW, &SkinWindow::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SkinWindow::OnCaptureLost, this);
}

void SkinWindow::SetImage(SkinImage which, const wxBitmap& bitmap)
{
    m_images[static_cast<int>(which)] = bitmap;
    // DoGetBestSize depends on the normal image alone, so only that one drops the cached size.
    if (which == SkinImage::Normal)
        InvalidateBestSize();
    Refresh(false);
}

const wxBitmap& SkinWindow::GetImage(SkinImage which) const
{
    return m_images[static_cast<int>(which)];
}

const wxBitmap& SkinWindow::ImageOrNormal(SkinImage which) const
{
    const wxBitmap& image = GetImage(which);
    return image.IsOk() ? image : GetImage(SkinImage::Normal);
}

void SkinWindow::SetShape(const wxImage& image)
{
    m_shape = image;
}

void SkinWindow::SetStretch(bool stretch)
{
    m_stretch = stretch;
    Refresh(false);
}

bool SkinWindow::IsInShape(const wxPoint& point) const
{
    return ShapeContains(m_shape, GetClientSize(), m_stretch, point);
}

bool SkinWindow::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    if (!enable) {
        // Dropping both flags cancels a press under way, so its release makes no click, and no old
        // hover shows when the window is enabled again.
        m_hover = false;
        m_pressed = false;
    }
    Refresh(false);
    return changed;
}

wxSize SkinWindow::DoGetBestSize() const
{
    const wxBitmap& normal = GetImage(SkinImage::Normal);
    return normal.IsOk() ? normal.GetSize() : wxSize(16, 16);
}

SkinImage SkinWindow::CurrentImage() const
{
    if (!IsEnabled())
        return SkinImage::Disabled;
    return m_hover ? SkinImage::Hover : SkinImage::Normal;
}

void SkinWindow::DrawImage(wxDC& dc, SkinImage which, const wxPoint& at)
{
    const wxBitmap& bitmap = ImageOrNormal(which);
    if (!bitmap.IsOk())
        return;
    const wxSize size = GetClientSize();
    // Scaling is skipped when the sizes already match, and for an empty window, as Scale needs a
    // positive width and height.
    if (!m_stretch || bitmap.GetSize() == size || size.x <= 0 || size.y <= 0) {
        dc.DrawBitmap(bitmap, at, true);
        return;
    }
    wxImage scaled = bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR);
    dc.DrawBitmap(wxBitmap(scaled), at, true);
}

void SkinWindow::DrawSkin(wxDC& dc)
{
    DrawImage(dc, CurrentImage(), wxPoint(0, 0));
}

void SkinWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintParentBackground(this, dc);
    DrawSkin(dc);
}

void SkinWindow::SendCommand(wxEventType type, int value)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(value);
    HandleWindowEvent(event);
}

void SkinWindow::OnMouseDown(wxMouseEvent& event)
{
    if (!IsEnabled() || !IsInShape(event.GetPosition())) {
        event.Skip();
        return;
    }
    m_pressed = true;
    // The capture brings the release here even when the pointer has left the window, so the
    // pressed state cannot stick. Capturing twice is an error in the toolkit, hence the test.
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
}

void SkinWindow::OnMouseUp(wxMouseEvent& event)
{
    // The press is cleared and the mouse released before OnUserClick runs, so a handler that opens
    // a dialog does not do so with the mouse still captured. Letting go outside the shape drops
    // the click.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
    if (wasPressed && IsEnabled() && IsInShape(event.GetPosition()))
        OnUserClick();
}

void SkinWindow::OnMouseMove(wxMouseEvent& event)
{
    // Crossing into a transparent part ends the hover although the pointer is still in the window.
    // Only a change repaints, as motion events come in great numbers.
    const bool hover = IsEnabled() && IsInShape(event.GetPosition());
    if (hover != m_hover) {
        m_hover = hover;
        Refresh(false);
    }
    event.Skip();
}

void SkinWindow::OnLeave(wxMouseEvent& event)
{
    if (m_hover) {
        m_hover = false;
        Refresh(false);
    }
    event.Skip();
}

void SkinWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // A press that loses the capture ends without a click.
    m_pressed = false;
    Refresh(false);
}

// ---- SkinButton --------------------------------------------------------------------------------------------

SkinButton::SkinButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
    : SkinWindow(parent, id, pos, size, style, name)
{
    SetLabel(label);
}

SkinImage SkinButton::CurrentImage() const
{
    // The order sets the priority: disabled wins over pressed, and pressed over hover.
    if (!IsEnabled())
        return SkinImage::Disabled;
    if (IsPressed())
        return SkinImage::Second;
    return IsHovered() ? SkinImage::Hover : SkinImage::Normal;
}

void SkinButton::OnUserClick()
{
    SendCommand(wxEVT_BUTTON, 0);
}

wxArrayString SkinButton::CaptionLines(wxDC&) const
{
    wxArrayString lines;
    lines.Add(GetLabel());
    return lines;
}

void SkinButton::DrawSkin(wxDC& dc)
{
    SkinWindow::DrawSkin(dc);
    if (GetLabel().empty())
        return;
    // The caption sits centred on the image, a pixel lower while pressed.
    dc.SetFont(CaptionFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(150, 150, 150));
    const wxArrayString lines = CaptionLines(dc);
    const int lineHeight = dc.GetCharHeight();
    const wxSize size = GetClientSize();
    int y = (size.y - lineHeight * static_cast<int>(lines.size())) / 2 + (IsPressed() ? 1 : 0);
    for (const wxString& line : lines) {
        dc.DrawText(line, CaptionX(dc.GetTextExtent(line).x), y);
        y += lineHeight;
    }
}

// ---- SkinCheckBox ------------------------------------------------------------------------------------------

SkinCheckBox::SkinCheckBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
    : SkinWindow(parent, id, pos, size, style, name)
{
}

void SkinCheckBox::SetValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    Refresh(false);
}

SkinImage SkinCheckBox::CurrentImage() const
{
    if (!IsEnabled())
        return SkinImage::Disabled;
    // A press already shows the ticked image, before the release changes the value.
    if (m_value || IsPressed())
        return SkinImage::Second;
    return IsHovered() && GetImage(SkinImage::Hover).IsOk() ? SkinImage::Hover : SkinImage::Normal;
}

void SkinCheckBox::OnUserClick()
{
    // The value changes before the event is sent, so a handler calling GetValue reads the new
    // state.
    m_value = !m_value;
    Refresh(false);
    SendCommand(wxEVT_CHECKBOX, m_value ? 1 : 0);
}

// ---- SkinRadioButton ---------------------------------------------------------------------------------------

SkinRadioButton::SkinRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : SkinCheckBox(parent, id, pos, size, style, name)
{
}

// Hides the base version, which is not virtual: a call through a SkinCheckBox pointer does not
// clear the group.
void SkinRadioButton::SetValue(bool value)
{
    if (value)
        ClearGroup();
    SkinCheckBox::SetValue(value);
}

void SkinRadioButton::OnUserClick()
{
    // Clicking the selected button neither unticks it nor sends an event.
    if (m_value)
        return;
    ClearGroup();
    m_value = true;
    Refresh(false);
    SendCommand(wxEVT_RADIOBUTTON, 1);
}

void SkinRadioButton::ClearGroup()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const wxWindowList& siblings = parent->GetChildren();
    // The group runs from the last group start at or before this button to the next group start after it.
    std::vector<SkinRadioButton*> group;
    bool passedSelf = false;
    for (wxWindow* window : siblings) {
        auto* radio = dynamic_cast<SkinRadioButton*>(window);
        if (!radio)
            continue;
        // Take A (start), B, C (start), D among the siblings. For B the walk collects A and B and
        // breaks at C. For D it collects A and B, empties the list at C, and ends with C and D.
        // Other kinds of sibling are passed over and do not end a group.
        const bool starts = radio->HasFlag(wxRB_GROUP);
        if (starts && passedSelf && radio != this)
            break;
        if (starts && !passedSelf)
            group.clear();
        group.push_back(radio);
        if (radio == this)
            passedSelf = true;
    }
    for (SkinRadioButton* radio : group) {
        if (radio != this)
            radio->SkinCheckBox::SetValue(false);
    }
}

}  // namespace qvt::platform
