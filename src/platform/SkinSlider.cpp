/*
 * Converts mouse positions to values and back, and draws a thumb over the track image. A press
 * captures the mouse and moves the value to the pointer, later moves take the same path while the
 * button is down, and the release ends the drag. One dragging flag joins these steps: it picks the
 * thumb's image and shuts out values set from code.
 */
#include "platform/SkinSlider.h"

#include <wx/slider.h>

#include <algorithm>
#include <cmath>

namespace qvt::platform {

int SliderValueAt(int position, int trackLength, int thumbLength, int maximum)
{
    // The thumb's near edge travels only over the track less the thumb's own length. With track
    // 110, thumb 10 and maximum 100, position 55 gives (55 - 5) / 100 = 0.5, so value 50.
    const int usable = trackLength - thumbLength;
    if (usable <= 0 || maximum <= 0)
        return 0;
    const double fraction = static_cast<double>(position - thumbLength / 2) / usable;
    const int value = static_cast<int>(std::lround(fraction * maximum));
    return std::clamp(value, 0, maximum);
}

int SliderThumbOffset(int value, int trackLength, int thumbLength, int maximum)
{
    const int usable = trackLength - thumbLength;
    if (usable <= 0 || maximum <= 0)
        return 0;
    const int clamped = std::clamp(value, 0, maximum);
    // The product is taken in long long because value times pixels can exceed an int.
    return static_cast<int>(static_cast<long long>(clamped) * usable / maximum);
}

SkinSlider::SkinSlider(wxWindow* parent, wxWindowID id, int value, int maximum, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
    : SkinWindow(parent, id, pos, size, style & ~(wxSL_VERTICAL | wxSL_HORIZONTAL), name),
      m_value(value),
      m_maximum(maximum),
      m_vertical((style & wxSL_VERTICAL) != 0)
{
    // Without this a lost capture would leave the flag set and SetValue ignored. No release event
    // is sent.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_dragging = false;
        Refresh(false);
    });
}

void SkinSlider::SetValue(int value)
{
    if (m_dragging || value == m_value)
        return;
    m_value = value;
    Refresh(false);
}

void SkinSlider::SetMax(int maximum)
{
    m_maximum = maximum;
    Refresh(false);
}

int SkinSlider::TrackLength() const
{
    const wxSize size = GetClientSize();
    return m_vertical ? size.y : size.x;
}

int SkinSlider::ThumbLength() const
{
    // Comparing addresses shows whether ImageOrNormal fell back to the track image, which must not
    // be measured as a thumb.
    const wxBitmap& thumb = ImageOrNormal(SkinImage::Second);
    if (!thumb.IsOk() || &thumb == &GetImage(SkinImage::Normal))
        return 0;
    return m_vertical ? thumb.GetHeight() : thumb.GetWidth();
}

void SkinSlider::DrawSkin(wxDC& dc)
{
    DrawImage(dc, SkinImage::Normal, wxPoint(0, 0));
    // A missing hover image falls back to the thumb image here, since ImageOrNormal would draw the
    // track again.
    const wxBitmap& thumb = GetImage(m_dragging ? SkinImage::Hover : SkinImage::Second);
    const wxBitmap& drawn = thumb.IsOk() ? thumb : GetImage(SkinImage::Second);
    if (!drawn.IsOk())
        return;
    const int offset = SliderThumbOffset(m_value, TrackLength(), ThumbLength(), m_maximum);
    const wxSize size = GetClientSize();
    const wxPoint at = m_vertical ? wxPoint((size.x - drawn.GetWidth()) / 2, offset)
                                  : wxPoint(offset, (size.y - drawn.GetHeight()) / 2);
    dc.DrawBitmap(drawn, at, true);
}

void SkinSlider::MoveTo(const wxPoint& point)
{
    const int value = SliderValueAt(Along(point), TrackLength(), ThumbLength(), m_maximum);
    // Moves that round to the same value send no event.
    if (value == m_value)
        return;
    m_value = value;
    Refresh(false);
    SendCommand(wxEVT_SLIDER, m_value);
}

void SkinSlider::OnMouseDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    m_dragging = true;
    if (!HasCapture())
        CaptureMouse();
    MoveTo(event.GetPosition());
}

void SkinSlider::OnMouseUp(wxMouseEvent&)
{
    // The flag is cleared before the event goes out, so a handler may call SetValue and have it
    // take effect.
    const bool dragged = m_dragging;
    m_dragging = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
    if (dragged) {
        wxScrollEvent released(wxEVT_SCROLL_THUMBRELEASE, GetId(), m_value, m_vertical ? wxVERTICAL : wxHORIZONTAL);
        released.SetEventObject(this);
        HandleWindowEvent(released);
    }
}

void SkinSlider::OnMouseMove(wxMouseEvent& event)
{
    if (m_dragging && event.LeftIsDown())
        MoveTo(event.GetPosition());
    event.Skip();
}

}  // namespace qvt::platform
