#include "tools/mySkinCheckBox.h"

#include "tools/SkinBitmaps.h"

using qvt::platform::SkinImage;

template <class Control>
mySkinLabelled<Control>::mySkinLabelled(wxWindow* parent, wxWindowID id, const wxString& label,
                                        const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                                        const char* normal, const char* ticked, const char* disabled)
    : wxBoxSizer(wxHORIZONTAL)
{
    m_control = new Control(parent, id, pos, size, style, name);
    m_control->SetImage(SkinImage::Normal, qvt::tools::SkinBitmap(normal));
    m_control->SetImage(SkinImage::Second, qvt::tools::SkinBitmap(ticked));
    m_control->SetImage(SkinImage::Disabled, qvt::tools::SkinBitmap(disabled));
    m_control->SetStretch(false);
    m_control->SetInitialSize();
    m_label = new myStaticText(parent, wxID_ANY, label);
    Add(m_control, 0, 0);
    AddSpacer(5);
    Add(m_label, 0, 0);
}

template class mySkinLabelled<qvt::platform::SkinCheckBox>;
template class mySkinLabelled<qvt::platform::SkinRadioButton>;

mySkinCheckBox::mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : mySkinLabelled(parent, id, label, pos, size, style, name, "bitmaps/Toggles/SelectorOFF.gif",
                     "bitmaps/Toggles/SelectorON.gif", "bitmaps/Toggles/SelectorDISABLED.gif")
{
}

mySkinRadioButton::mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : mySkinLabelled(parent, id, label, pos, size, style, name, "bitmaps/Toggles/Radio_OFF.gif",
                     "bitmaps/Toggles/Radio_ON.gif", "bitmaps/Toggles/Radio_DISABLED.gif")
{
}
