#pragma once
// The scrolled window of the new-drill wizard: it paints the wizard background so that it continues seamlessly
// from its parent's, also behind the skinned labels and buttons it holds.

#include "platform/SkinWindow.h"

#include <wx/scrolwin.h>

class mySkinScrolledWindow : public wxScrolledWindow, public qvt::platform::SkinBackground {
public:
    mySkinScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
                         const wxString& name = "scrolledWindow");

    void PaintSkinBackground(wxDC& dc) override;

private:
    void OnPaint(wxPaintEvent& event);
};
