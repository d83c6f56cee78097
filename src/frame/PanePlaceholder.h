#pragma once
// A docked pane whose window belongs to a later part of the program (the main view, the timeline, the tool
// bars): a real panel under the pane's name that paints the program's background, and a faint title so that
// the layout reads while the pane is still empty.

#include <wx/panel.h>

class PanePlaceholder : public wxPanel {
public:
    enum class Look { View, Bar, Strip };

    PanePlaceholder(wxWindow* parent, const wxString& name, const wxString& title, Look look);

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_title;
    Look m_look;
};
