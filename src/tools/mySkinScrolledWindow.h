#pragma once
// The scrolled window of the new-drill wizard: it paints the wizard background so that it continues seamlessly
// from its parent's.

#include <wx/scrolwin.h>

class mySkinScrolledWindow : public wxScrolledWindow {
public:
    mySkinScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
                         const wxString& name = "scrolledWindow");

private:
    void OnPaint(wxPaintEvent& event);
};
