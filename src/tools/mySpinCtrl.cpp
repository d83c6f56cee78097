#include "tools/mySpinCtrl.h"

#include "tools/mySkinButtons.h"

#include <wx/eventfilter.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <vector>

using qvt::platform::SkinButton;

namespace {

// The spin fields whose typed text waits for its pause. A value typed and followed at once by a press on Add or
// Apply must count: the skinned buttons take no keyboard focus, so the field never hears of the press itself.
// Every mouse press of the program passes here first and ends the pause of every waiting field but the one
// pressed in. The filter stays installed once a field has waited: taking it out while the toolkit walks its
// filters would skip the filters after it.
class WaitingTyping : public wxEventFilter {
public:
    static WaitingTyping& Get()
    {
        static WaitingTyping instance;
        return instance;
    }

    ~WaitingTyping() override
    {
        if (m_installed)
            wxEvtHandler::RemoveFilter(this);
    }

    void Watch(wxWindow* field, std::function<void()> finish)
    {
        Forget(field);
        if (!m_installed) {
            wxEvtHandler::AddFilter(this);
            m_installed = true;
        }
        m_waiting.push_back({field, std::move(finish)});
    }

    void Forget(wxWindow* field)
    {
        m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                       [field](const Waiting& waiting) { return waiting.field == field; }),
                        m_waiting.end());
    }

    int FilterEvent(wxEvent& event) override
    {
        if (m_waiting.empty())
            return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN)
            return Event_Skip;
        auto* pressedWindow = dynamic_cast<wxWindow*>(event.GetEventObject());
        const wxWeakRef<wxWindow> pressed(pressedWindow);
        // One field at a time, taken off the list before it applies: what it sends may close other fields.
        for (;;) {
            auto next = std::find_if(m_waiting.begin(), m_waiting.end(),
                                     [&](const Waiting& waiting) { return waiting.field != pressedWindow; });
            if (next == m_waiting.end())
                break;
            const std::function<void()> finish = std::move(next->finish);
            m_waiting.erase(next);
            finish();
        }
        // A press on a window that the applied value took away goes nowhere.
        return pressedWindow && !pressed ? Event_Processed : Event_Skip;
    }

private:
    struct Waiting {
        wxWindow* field;
        std::function<void()> finish;
    };
    std::vector<Waiting> m_waiting;
    bool m_installed = false;
};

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
    m_text->Bind(wxEVT_KILL_FOCUS, &mySpinCtrlBase::OnTextKillFocus, this);
    Bind(wxEVT_TIMER, &mySpinCtrlBase::OnTimer, this, kTimerId);
}

template <class T>
mySpinCtrlBase<T>::~mySpinCtrlBase()
{
    m_timer.Stop();
    WaitingTyping::Get().Forget(m_text);
}

template <class T>
void mySpinCtrlBase<T>::SetValue(T value)
{
    // The program's value replaces what was being typed: the pause ends without applying it.
    m_timer.Stop();
    WaitingTyping::Get().Forget(m_text);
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
    WaitingTyping::Get().Watch(m_text, [this] { FinishTyping(); });
}

template <class T>
void mySpinCtrlBase<T>::OnTimer(wxTimerEvent&)
{
    WaitingTyping::Get().Forget(m_text);
    ApplyTypedText();
}

template <class T>
void mySpinCtrlBase<T>::OnTextKillFocus(wxFocusEvent& event)
{
    FinishTyping();
    event.Skip();
}

template <class T>
void mySpinCtrlBase<T>::FinishTyping()
{
    if (!m_timer.IsRunning())
        return;
    m_timer.Stop();
    WaitingTyping::Get().Forget(m_text);
    // A panel being closed hears nothing more from its fields.
    if (!IsBeingDeleted())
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
