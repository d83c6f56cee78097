#pragma once
// Our own small skinning kit: windows drawn entirely from images, standing in for the wxSkin controls the panels
// are built from.
//
// Every skin window holds four images and draws the one that fits its state: the normal image, a second image
// (pressed for buttons, ticked for check boxes and radio buttons, the thumb for sliders), a hover image (the
// thumb while dragged for sliders) and a disabled image. A missing image falls back to the normal one; with no
// image nothing is drawn. The toolkit cuts no shapes from child windows here, so a window "shaped" by an image
// paints its parent's background behind the image's transparent pixels and ignores the mouse there (alpha
// below 128). A value set from code never sends an event; a change by the user always does.

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace qvt::platform {

enum class SkinImage { Normal, Second, Hover, Disabled };

// A window that can paint the background its skinned children show through their transparent parts.
class SkinBackground {
public:
    virtual ~SkinBackground() = default;
    // Paints the background of the whole window onto dc, in the window's own coordinates.
    virtual void PaintSkinBackground(wxDC& dc) = 0;
};

// Paints, onto dc of child, the part of its parent's background that lies behind it: through the parent's
// SkinBackground when it has one, else the parent's background colour.
void PaintParentBackground(wxWindow* child, wxDC& dc);

// Whether the point of a window of windowSize hits an opaque pixel of shape (alpha 128 or more; an image
// without alpha is opaque everywhere). When stretch is false the image sits unscaled at the top left, else it
// is scaled to the window. Points outside the window never hit; an invalid shape hits the whole window.
bool ShapeContains(const wxImage& shape, const wxSize& windowSize, bool stretch, const wxPoint& point);

// A panel that passes its parent's skin background on to its own skinned children.
class SkinPanel : public wxPanel, public SkinBackground {
public:
    using wxPanel::wxPanel;
    void PaintSkinBackground(wxDC& dc) override;
};

class SkinWindow : public wxControl {
public:
    SkinWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name);

    void SetImage(SkinImage which, const wxBitmap& bitmap);
    const wxBitmap& GetImage(SkinImage which) const;
    // Hit testing follows the opaque pixels of image from now on.
    void SetShape(const wxImage& image);
    void SetShape(const wxBitmap& bitmap) { SetShape(bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage()); }
    // Unstretched images are drawn at their own size at the top left.
    void SetStretch(bool stretch);
    bool IsInShape(const wxPoint& point) const;
    bool IsHovered() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }

    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;
    // The image the window shows now.
    virtual SkinImage CurrentImage() const;
    // A press and release inside the shape.
    virtual void OnUserClick() {}
    // Paints the state's image; sliders add their thumb.
    virtual void DrawSkin(wxDC& dc);
    void DrawImage(wxDC& dc, SkinImage which, const wxPoint& at);
    const wxBitmap& ImageOrNormal(SkinImage which) const;
    // Sends a command event of type with this window's id and the integer value.
    void SendCommand(wxEventType type, int value);

    virtual void OnMouseDown(wxMouseEvent& event);
    virtual void OnMouseUp(wxMouseEvent& event);
    virtual void OnMouseMove(wxMouseEvent& event);

    bool m_stretch = true;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxBitmap m_images[4];
    wxImage m_shape;
    bool m_hover = false;
    bool m_pressed = false;
};

// Sends wxEVT_BUTTON with its id when clicked. Its label is drawn centred on the image.
class SkinButton : public SkinWindow {
public:
    SkinButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
               const wxString& name = "wxSkinButton");

    // The lines the label is drawn in, measured by dc in the caption's font: the label as one line here; a button
    // that wraps its caption answers more.
    virtual wxArrayString CaptionLines(wxDC& dc) const;
    // The font the label is drawn in: the button's own here.
    virtual wxFont CaptionFont() const { return GetFont(); }

protected:
    // Where a line of the caption that wide starts: centred on the face here.
    virtual int CaptionX(int lineWidth) const { return (GetClientSize().x - lineWidth) / 2; }
    SkinImage CurrentImage() const override;
    void OnUserClick() override;
    void DrawSkin(wxDC& dc) override;
};

// Toggles and sends wxEVT_CHECKBOX when clicked.
class SkinCheckBox : public SkinWindow {
public:
    SkinCheckBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "wxSkinCheckBox");

    bool GetValue() const { return m_value; }
    void SetValue(bool value);

protected:
    SkinImage CurrentImage() const override;
    void OnUserClick() override;

    bool m_value = false;
};

// Selected by a click, which clears the other radio buttons of its group and sends wxEVT_RADIOBUTTON. A group
// is a run of sibling radio buttons; one created with wxRB_GROUP starts a new group.
class SkinRadioButton : public SkinCheckBox {
public:
    SkinRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxString& name = "wxSkinRadioButton");

    // True also clears the other buttons of the group, without an event.
    void SetValue(bool value);

protected:
    void OnUserClick() override;

private:
    void ClearGroup();
};

}  // namespace qvt::platform
