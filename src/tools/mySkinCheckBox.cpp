/*
 * Builds a box and its label as one row. The constructor creates both as children of the parent
 * window, which destroys them, while the sizer only places them. The two derived classes differ in
 * the control type and the image group they hand down.
 */
#include "tools/mySkinCheckBox.h"

using qvt::platform::SkinImage;

template <class Control>
mySkinLabelled<Control>::mySkinLabelled(wxWindow* parent, wxWindowID id, const wxString& label,
                                        const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                                        SkinGroup images)
    : wxBoxSizer(wxHORIZONTAL)
{
    // The cache orders a toggle's images off, on, disabled.
    const BitmapSingleton* cache = BitmapSingleton::GetInstance();
    m_control = new Control(parent, id, pos, size, style, name);
    m_control->SetImage(SkinImage::Normal, cache->Get(images, 0));
    m_control->SetImage(SkinImage::Second, cache->Get(images, 1));
    m_control->SetImage(SkinImage::Disabled, cache->Get(images, 2));
    m_control->SetStretch(false);
    m_control->SetInitialSize();
    // The label takes an id of its own, so the caller's id belongs to the control alone.
    m_label = new myStaticText(parent, wxID_ANY, label);
    Add(m_control, 0, 0);
    AddSpacer(5);
    Add(m_label, 0, 0);
}

// The constructor is defined here and not in the header, so a further control type needs its own
// line here or fails to link.
template class mySkinLabelled<qvt::platform::SkinCheckBox>;
template class mySkinLabelled<qvt::platform::SkinRadioButton>;

mySkinCheckBox::mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : mySkinLabelled(parent, id, label, pos, size, style, name, SkinGroup::Toggle)
{
}

mySkinRadioButton::mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : mySkinLabelled(parent, id, label, pos, size, style, name, SkinGroup::Radio)
{
}
