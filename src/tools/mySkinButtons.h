#pragma once
// The image buttons of the panels, each a skin window of a fixed look whose images come from the shared skin
// images: lock check boxes, the focus button of the timeline, the wizard's big buttons, the properties buttons
// (full and half width, with a highlighted look), arrow buttons and the horizontal slider. The images are the
// bitmap cache's (BitmapSingleton), which loads each file of the resource folder once.

#include "field/BitmapSingleton.h"
#include "platform/SkinSlider.h"
#include "platform/SkinWindow.h"

#include <wx/font.h>

class myLockCheck : public qvt::platform::SkinCheckBox {
public:
    myLockCheck(wxWindow* parent, wxWindowID id);
};

// Passes its key presses on to its parent at once.
class myFocusButton : public qvt::platform::SkinButton {
public:
    myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = "wxSkinButton");
    bool AcceptsFocus() const override { return true; }

private:
    void OnKeyDown(wxKeyEvent& event);
};

class myQuorvantButton : public qvt::platform::SkinButton {
public:
    myQuorvantButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = "wxSkinButton");
};

// A skinned button of a fixed width whose caption breaks between words where the face is too narrow for it, the
// button growing taller for its lines (its images stretched) and laying its panel out again; a word wider than the
// face by itself (a long word of a translation on a half-width button) takes a smaller size of the font rather than
// being cut. The caption is centred, or starts at a given x (a section header's, after its sign).
class myCaptionButton : public qvt::platform::SkinButton {
public:
    // face: the width, and the height the button keeps at least.
    myCaptionButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& face,
                    long style, const wxString& name, int captionLeft = kCentred);

    static constexpr int kCentred = -1;

    wxArrayString CaptionLines(wxDC& dc) const override;
    wxFont CaptionFont() const override;
    void SetLabel(const wxString& label) override;
    bool SetFont(const wxFont& font) override;

protected:
    int CaptionX(int lineWidth) const override;
    // Gives the button the height its caption's lines need, never below the face's.
    void FitCaption();

private:
    int CaptionRoom() const;
    // The button's font, or a smaller size of it in which every word of the label fits the caption's room.
    wxFont FontFittingEveryWord(wxDC& dc) const;

    wxSize m_face;
    int m_captionLeft;
    wxFont m_captionFont;
};

// The property buttons: a shape cut from the normal image, the parent's font, and a green look for the button of
// the choice in force.
class myPropertiesButtonBase : public myCaptionButton {
public:
    struct Look {
        wxSize size;
        SkinGroup group;       // off, pressed, hover, disabled
        SkinGroup greenGroup;  // the highlighted look: off, pressed, hover
    };

    void SetHighlighted(bool highlighted);

protected:
    myPropertiesButtonBase(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, long style,
                           const wxString& name, const Look& look);

private:
    Look m_look;
};

class myPropertiesButton : public myPropertiesButtonBase {
public:
    myPropertiesButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, long style = 0,
                       const wxString& name = "wxSkinButton");
};

class myPropertiesButtonHalf : public myPropertiesButtonBase {
public:
    myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, long style = 0,
                           const wxString& name = "wxSkinButton");
};

// An arrow button pointing up (0), down (1), left (2) or right (3), or a plain small button (4).
class myButtonArrow : public qvt::platform::SkinButton {
public:
    enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kPlain = 4 };

    myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  Direction direction = kPlain, const wxString& name = "wxSkinButton");
    void SetDirection(Direction direction);
};

class mySkinSliderHorz : public qvt::platform::SkinSlider {
public:
    mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int maximum,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = "wxSkinSlider");
};

// Sets a skin window's normal, second, hover and disabled images from a group of the bitmap cache ordered off,
// pressed, hover, disabled (a group without a disabled image leaves that state without one).
void SetSkinImages(qvt::platform::SkinWindow& window, SkinGroup group);
