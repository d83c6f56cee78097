#include "tools/mySpinCtrl.h"

#include "tools/mySkinButtons.h"

#include <wx/log.h>
#include <wx/sizer.h>

using qvt::platform::SkinButton;

namespace {

SkinButton* MakeSpinButton(wxWindow* parent, wxWindowID id, SkinGroup group)
{
    auto* button = new SkinButton(parent, id, wxEmptyString, wxDefaultPosition, wxSize(20, 10), 0, "wxSkinButton");
    SetSkinImages(*button, group);
    button->SetShape(button->GetImage(qvt::platform::SkinImage::Normal));
    button->SetMinSize(wxSize(20, 10));
    return button;
}

}  // namespace

template <class T>
mySpinCtrlBase<T>::mySpinCtrlBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style, T minimum, T maximum, T initial, const wxString& name,
                                  const char* logName)
    : SkinPanel(parent, id, pos, size, style, name),
      m_rules(minimum, maximum, (style & wxSP_WRAP) != 0),
      m_timer(this, kTimerId),
      m_logName(logName)
{
    InheritAttributes();
    const int width = size.x > 20 ? size.x - 20 : 40;
    m_text = new QvtTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, 19),
                             wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    m_up = MakeSpinButton(this, 0, SkinGroup::SpinUp);
    m_down = MakeSpinButton(this, 1, SkinGroup::SpinDown);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(m_up);
    buttons->Add(m_down);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_text, 1, wxEXPAND);
    row->Add(buttons, 0, wxFIXED_MINSIZE);
    SetSizer(row);
    Layout();
    SetMin(minimum);
    SetMax(maximum);
    SetValue(initial);
    m_up->Bind(wxEVT_BUTTON, &mySpinCtrlBase::OnButtonUp, this);
    m_down->Bind(wxEVT_BUTTON, &mySpinCtrlBase::OnButtonDown, this);
    Bind(wxEVT_MOUSEWHEEL, &mySpinCtrlBase::OnMouseWheel, this);
    m_text->Bind(wxEVT_MOUSEWHEEL, &mySpinCtrlBase::OnMouseWheel, this);
    m_text->Bind(wxEVT_TEXT_ENTER, &mySpinCtrlBase::OnTextEnter, this);
    m_text->Bind(wxEVT_TEXT, &mySpinCtrlBase::OnText, this);
    Bind(wxEVT_TIMER, &mySpinCtrlBase::OnTimer, this, kTimerId);
}

template <class T>
mySpinCtrlBase<T>::~mySpinCtrlBase()
{
    m_timer.Stop();
}

template <class T>
void mySpinCtrlBase<T>::SetValue(T value)
{
    // The program's value replaces what was being typed: the pause ends without applying it.
    m_timer.Stop();
    m_value = value;
    UpdateText();
}

template <class T>
void mySpinCtrlBase<T>::UpdateText()
{
    // Written without a text event, so that the program's own writes never start the typing timer.
    m_text->ChangeValue(qvt::tools::SpinValue<T>::Format(m_value));
}

template <class T>
bool mySpinCtrlBase<T>::Enable(bool enable)
{
    m_text->Enable(enable);
    return SkinPanel::Enable(enable);
}

template <class T>
void mySpinCtrlBase<T>::Apply(const qvt::tools::SpinResult<T>& result, const char* step)
{
    m_value = result.value;
    if (result.send)
        SendSpinEvent();
    UpdateText();
    wxLogStatus("%s::%s SetFocus()", m_logName, step);
    m_text->SetFocus();
}

template <class T>
void mySpinCtrlBase<T>::OnButtonUp(wxCommandEvent&)
{
    Apply(m_rules.Up(m_value), "OnButtonUp");
}

template <class T>
void mySpinCtrlBase<T>::OnButtonDown(wxCommandEvent&)
{
    Apply(m_rules.Down(m_value), "OnButtonDown");
}

template <class T>
void mySpinCtrlBase<T>::OnMouseWheel(wxMouseEvent& event)
{
    if (IgnoresWheelWhileDisabled() && !IsEnabled())
        return;
    Apply(m_rules.Wheel(m_value, event.GetWheelRotation()), "OnMouseWheel");
}

template <class T>
void mySpinCtrlBase<T>::OnTextEnter(wxCommandEvent&)
{
    EnterPressed();
}

template <class T>
void mySpinCtrlBase<T>::EnterPressed()
{
    const qvt::tools::SpinResult<T> result = m_rules.Typed(m_value, m_text->GetValue());
    if (!result.send)
        return;
    Apply(result, "OnTextEnter");
}

template <class T>
void mySpinCtrlBase<T>::OnText(wxCommandEvent&)
{
    m_timer.StartOnce(kTypingPauseMs);
}

template <class T>
void mySpinCtrlBase<T>::OnTimer(wxTimerEvent&)
{
    ApplyTypedText();
}

template <class T>
void mySpinCtrlBase<T>::ApplyTypedText()
{
    const qvt::tools::SpinResult<T> result = m_rules.Typed(m_value, m_text->GetValue());
    if (!result.send)
        return;
    m_value = result.value;
    UpdateText();
    SendSpinEvent();
}

template class mySpinCtrlBase<int>;
template class mySpinCtrlBase<float>;

mySpinCtrl::mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize& size,
                       long style, int minimum, int maximum, int initial, const wxString& name)
    : mySpinCtrlBase<int>(parent, id, pos, size, style, minimum, maximum, initial, name, "mySpinCtrl")
{
}

void mySpinCtrl::SendSpinEvent()
{
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    event.SetPosition(0);
    HandleWindowEvent(event);
}

mySpinCtrlFloat::mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style, float minimum, float maximum, float initial,
                                 const wxString& name)
    : mySpinCtrlBase<float>(parent, id, pos, size, style, minimum, maximum, initial, name, "mySpinCtrlFloat")
{
}

void mySpinCtrlFloat::SendSpinEvent()
{
    if (!GetParent())
        return;
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    event.SetPosition(0);
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

void mySpinCtrlFloat::EnterPressed()
{
    // Applied like typed text: no log line and no focus change.
    ApplyTypedText();
}
