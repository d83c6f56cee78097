#pragma once
// The skin kit's slider: a track image (the normal image, stretched along the slider) with a thumb (the second
// image, the hover image while dragged). A press on the track moves the thumb there and starts a drag; every
// change by the user sends wxEVT_SLIDER with the new value, 0 to the maximum, and letting it go sends
// wxEVT_SCROLL_THUMBRELEASE (the end of the drag's burst of changes). A value set from code sends nothing, and is
// ignored while the user drags.

#include "platform/SkinWindow.h"

#include <wx/dc.h>
#include <wx/slider.h>

namespace qvt::platform {

// Where the thumb sits and what value a mouse position means, along a track of trackLength pixels with a
// thumb of thumbLength pixels. The thumb is centred on the mouse; values are clamped to 0..maximum.
int SliderValueAt(int position, int trackLength, int thumbLength, int maximum);
int SliderThumbOffset(int value, int trackLength, int thumbLength, int maximum);

class SkinSlider : public SkinWindow {
public:
    // style wxSL_VERTICAL or wxSL_HORIZONTAL (the default), plus window styles.
    SkinSlider(wxWindow* parent, wxWindowID id, int value, int maximum, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxSL_HORIZONTAL,
               const wxString& name = "wxSkinSlider");

    int GetValue() const { return m_value; }
    void SetValue(int value);
    int GetMax() const { return m_maximum; }
    void SetMax(int maximum);
    bool IsVertical() const { return m_vertical; }
    bool IsDragging() const { return m_dragging; }

protected:
    void DrawSkin(wxDC& dc) override;
    void OnMouseDown(wxMouseEvent& event) override;
    void OnMouseUp(wxMouseEvent& event) override;
    void OnMouseMove(wxMouseEvent& event) override;

private:
    int TrackLength() const;
    int ThumbLength() const;
    int Along(const wxPoint& point) const { return m_vertical ? point.y : point.x; }
    void MoveTo(const wxPoint& point);

    int m_value;
    int m_maximum;
    bool m_vertical;
    bool m_dragging = false;
};

}  // namespace qvt::platform
