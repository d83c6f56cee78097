#pragma once
// A text control that lights up light blue while the pointer is over it, whatever has the keyboard focus: the
// drill page's notes control.

#include <wx/textctrl.h>

class HighlightTextCtrl : public wxTextCtrl {
public:
    HighlightTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                      const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    static wxColour HoverColour() { return wxColour(226, 236, 255); }

private:
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
