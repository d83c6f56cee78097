#pragma once
// Labelled skinned check boxes and radio buttons. Neither is a window: each is a horizontal sizer holding the
// kit control and a skinned label, both created on the given parent, 5 pixels apart. Setting a value from code
// repaints the box and sends no event; the user's click sends the kit's command event up to the panel.

#include "field/BitmapSingleton.h"
#include "platform/SkinWindow.h"
#include "tools/myStaticText.h"

#include <wx/sizer.h>

template <class Control>
class mySkinLabelled : public wxBoxSizer {
public:
    bool GetValue() const { return m_control->GetValue(); }
    void SetValue(bool value) { m_control->SetValue(value); }
    void SetLabel(const wxString& text) { m_label->SetLabel(text); }
    void Enable(bool enable)
    {
        m_label->Enable(enable);
        m_control->Enable(enable);
    }
    void Disable() { Enable(false); }
    // Only the box: the label stays readable.
    void DisableButton() { m_control->Enable(false); }

    template <class Handler>
    void Connect(wxEventType type, Handler handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr)
    {
        m_control->Connect(type, handler, userData, sink);
    }
    template <class Handler>
    bool Disconnect(wxEventType type, Handler handler, wxObject* userData = nullptr, wxEvtHandler* sink = nullptr)
    {
        return m_control->Disconnect(type, handler, userData, sink);
    }

    Control* GetControl() const { return m_control; }
    myStaticText* GetLabelWindow() const { return m_label; }

protected:
    mySkinLabelled(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                   const wxSize& size, long style, const wxString& name, SkinGroup images);

    Control* m_control;
    myStaticText* m_label;
};

class mySkinCheckBox : public mySkinLabelled<qvt::platform::SkinCheckBox> {
public:
    mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "wxSkinCheckBox");
};

class mySkinRadioButton : public mySkinLabelled<qvt::platform::SkinRadioButton> {
public:
    mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                      const wxString& name = "wxSkinRadioButton");
};
