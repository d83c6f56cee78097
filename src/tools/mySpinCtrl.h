#pragma once
// The skinned spin controls: an edit field with small up and down buttons. Buttons, the wheel, Enter and typed
// text (applied 650 ms after the last keystroke, or at once when the user goes on elsewhere first: a mouse press
// anywhere but in the field, or the field losing the keyboard focus) change the value within its bounds, or past
// one bound to the other with wxSP_WRAP, and each change by the user sends wxEVT_SPINCTRL with the control's id
// (position 0: receivers read GetValue). A value set from code, or written back into the field, sends nothing.

#include "platform/QvtTextCtrl.h"
#include "platform/SkinWindow.h"
#include "tools/SpinValue.h"

#include <wx/spinctrl.h>
#include <wx/timer.h>

template <class T>
class mySpinCtrlBase : public qvt::platform::SkinPanel {
public:
    static constexpr int kTimerId = 2;
    static constexpr int kTypingPauseMs = 650;

    T GetValue() const { return m_value; }
    // Stored as given, without clamping.
    void SetValue(T value);
    void SetMin(T minimum) { m_rules.SetMin(minimum); }
    void SetMax(T maximum) { m_rules.SetMax(maximum); }
    bool Enable(bool enable = true) override;
    void UpdateText();
    QvtTextCtrl* GetText() const { return m_text; }
    // Typed text waits for the pause to pass.
    bool IsTypingPending() const { return m_timer.IsRunning(); }

    void OnButtonUp(wxCommandEvent& event);
    void OnButtonDown(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
    // What the typing pause does when it expires: the field's text becomes the value, clamped.
    void ApplyTypedText();
    // Ends the typing pause now and applies what was typed; nothing when no typing waits.
    void FinishTyping();

protected:
    mySpinCtrlBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   T minimum, T maximum, T initial, const wxString& name, const char* logName);
    ~mySpinCtrlBase() override;

    // The integer control sends through its own handler (then its parent), the decimal one through its parent's.
    virtual void SendSpinEvent() = 0;
    virtual bool IgnoresWheelWhileDisabled() const = 0;
    virtual void EnterPressed();
    void Apply(const qvt::tools::SpinResult<T>& result, const char* step);

    T m_value{};
    qvt::tools::SpinValue<T> m_rules;
    QvtTextCtrl* m_text = nullptr;
    qvt::platform::SkinButton* m_up = nullptr;
    qvt::platform::SkinButton* m_down = nullptr;
    wxTimer m_timer;
    const char* m_logName;
};

class mySpinCtrl : public mySpinCtrlBase<int> {
public:
    mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(60, 20), long style = 0,
               int minimum = 0, int maximum = 100, int initial = 0, const wxString& name = "mySpinCtrl");
    void Disable() { Enable(false); }

protected:
    void SendSpinEvent() override;
    bool IgnoresWheelWhileDisabled() const override { return true; }
};

class mySpinCtrlFloat : public mySpinCtrlBase<float> {
public:
    mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(60, 20), long style = 0,
                    float minimum = 0.0f, float maximum = 100.0f, float initial = 0.0f,
                    const wxString& name = "mySpinCtrlFloat");
    void Disable() { Enable(false); }

protected:
    void SendSpinEvent() override;
    bool IgnoresWheelWhileDisabled() const override { return false; }
    void EnterPressed() override;
};
