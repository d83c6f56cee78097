#pragma once
// The single-line text field of the panels, editors and wizard pages. Entering it selects all of its text, so
// that typing replaces the old value: when it gets the focus, and when the user clicks into it while it does not
// have the focus yet. A click into the focused field places the caret as usual.

#include <wx/textctrl.h>

class QvtTextCtrl : public wxTextCtrl {
public:
    QvtTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    void OnLeftDown(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);

private:
    // Whether the field holds the keyboard focus; tests without a window manager replace the answer.
    bool HasKeyboardFocus() const;

    wxDECLARE_EVENT_TABLE();
};
