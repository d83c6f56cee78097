#include "tools/mySkinButtons.h"

#include "tools/SkinBitmaps.h"

using qvt::platform::SkinImage;
using qvt::tools::SkinBitmap;

namespace {

void SetImages(qvt::platform::SkinWindow& window, const wxString& normal, const wxString& second,
               const wxString& hover, const wxString& disabled)
{
    window.SetImage(SkinImage::Normal, SkinBitmap(normal));
    window.SetImage(SkinImage::Second, second.empty() ? wxBitmap() : SkinBitmap(second));
    window.SetImage(SkinImage::Hover, hover.empty() ? wxBitmap() : SkinBitmap(hover));
    window.SetImage(SkinImage::Disabled, disabled.empty() ? wxBitmap() : SkinBitmap(disabled));
}

void FixSize(wxWindow& window, const wxSize& size)
{
    window.SetSize(size);
    window.SetMinSize(size);
}

}  // namespace

void SetSkinImages(qvt::platform::SkinWindow& window, const wxString& base, const char* const suffixes[4])
{
    SetImages(window, base + suffixes[0], base + suffixes[1], base + suffixes[2], base + suffixes[3]);
}

myLockCheck::myLockCheck(wxWindow* parent, wxWindowID id)
    : SkinCheckBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "wxSkinCheckBox")
{
    SetImages(*this, "bitmaps/Toggles/SelectorOFF.gif", "bitmaps/Toggles/SelectorON.gif", "",
              "bitmaps/Toggles/SelectorOFF.gif");
    SetInitialSize();
}

myFocusButton::myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : SkinButton(parent, id, label, pos, size, style, name)
{
    const wxString image = "bitmaps/Timeline/FlowSelector.gif";
    SetImages(*this, image, image, image, image);
    SetMinSize(wxSize(12, 12));
    Bind(wxEVT_KEY_DOWN, &myFocusButton::OnKeyDown, this);
}

void myFocusButton::OnKeyDown(wxKeyEvent& event)
{
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

myQuorvantButton::myQuorvantButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : SkinButton(parent, id, label, pos, size, style, name)
{
    SetImages(*this, "bitmaps/Wizard/wizVbut_static.png", "", "bitmaps/Wizard/wizVbut_over.png",
              "bitmaps/Wizard/wizVbut_disabled.png");
    SetStretch(false);
    SetMinSize(wxSize(32, 32));
}

myPropertiesButtonBase::myPropertiesButtonBase(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, long style, const wxString& name,
                                               const Look& look)
    : SkinButton(parent, id, label, pos, look.size, style, name), m_look(look)
{
    InheritAttributes();
    SetHighlighted(false);
    SetImage(SkinImage::Disabled, SkinBitmap(look.disabled));
    SetShape(SkinBitmap(wxString(look.base) + "_off.gif"));
    FixSize(*this, look.size);
}

void myPropertiesButtonBase::SetHighlighted(bool highlighted)
{
    const wxString base = highlighted ? m_look.greenBase : m_look.base;
    SetImage(SkinImage::Normal, SkinBitmap(base + "_off.gif"));
    SetImage(SkinImage::Second, SkinBitmap(base + m_look.pressed));
    SetImage(SkinImage::Hover, SkinBitmap(base + "_over.gif"));
}

myPropertiesButton::myPropertiesButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                       long style, const wxString& name)
    : myPropertiesButtonBase(parent, id, label, pos, style, name,
                             {wxSize(132, 18), "bitmaps/Interface/Button", "bitmaps/Interface/ButtonG",
                              "_clickon.gif", "bitmaps/Interface/Button_disabled.gif"})
{
}

myPropertiesButtonHalf::myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, long style, const wxString& name)
    : myPropertiesButtonBase(parent, id, label, pos, style, name,
                             {wxSize(66, 18), "bitmaps/Interface/Button68", "bitmaps/Interface/Button68G",
                              "_click.gif", "bitmaps/Interface/Button68_disabled.png"})
{
}

myButtonArrow::myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, Direction direction, const wxString& name)
    : SkinButton(parent, id, label, pos, size, style, name)
{
    SetDirection(direction);
    SetMinSize(wxSize(20, 18));
}

wxString myButtonArrow::ImageBase(Direction direction)
{
    static const char* const letters[] = {"U", "D", "L", "R"};
    if (direction >= kUp && direction <= kRight)
        return wxString("bitmaps/Interface/Arrow") + letters[direction];
    return "bitmaps/Interface/Button20";
}

void myButtonArrow::SetDirection(Direction direction)
{
    static const char* const suffixes[] = {"_off.gif", "_click.gif", "_over.gif", "_disabled.gif"};
    const wxString base = ImageBase(direction);
    SetSkinImages(*this, base, suffixes);
    SetShape(SkinBitmap(base + suffixes[0]));
}

mySkinSliderHorz::mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int maximum, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : SkinSlider(parent, id, value, maximum, pos, size, style | wxSL_HORIZONTAL, name)
{
    SetImage(SkinImage::Normal, SkinBitmap("bitmaps/Interface/HSliderBG.gif"));
    SetImage(SkinImage::Second, SkinBitmap("bitmaps/Interface/HSlider_off.gif"));
    SetImage(SkinImage::Hover, SkinBitmap("bitmaps/Interface/HSlider_click.gif"));
}
