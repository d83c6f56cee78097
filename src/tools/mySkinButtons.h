#pragma once
// The image buttons of the panels, each a skin window of a fixed look whose images come from the shared skin
// images: lock check boxes, the focus button of the timeline, the wizard's big buttons, the properties buttons
// (full and half width, with a highlighted look), arrow buttons and the horizontal slider.

#include "platform/SkinSlider.h"
#include "platform/SkinWindow.h"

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

// The property buttons: a fixed size, a shape cut from the normal image, the parent's font, and a green look for
// the button of the choice in force.
class myPropertiesButtonBase : public qvt::platform::SkinButton {
public:
    struct Look {
        wxSize size;
        const char* base;        // "bitmaps/Interface/Button"
        const char* greenBase;   // "bitmaps/Interface/ButtonG"
        const char* pressed;     // the pressed image's suffix
        const char* disabled;    // the disabled image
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
    // "bitmaps/Interface/ArrowU" ... "ArrowR", or "bitmaps/Interface/Button20" for the plain button.
    static wxString ImageBase(Direction direction);
};

class mySkinSliderHorz : public qvt::platform::SkinSlider {
public:
    mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int maximum,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = "wxSkinSlider");
};

// Sets the four images of a skin window from a base name and four suffixes (normal, second, hover, disabled).
void SetSkinImages(qvt::platform::SkinWindow& window, const wxString& base, const char* const suffixes[4]);
