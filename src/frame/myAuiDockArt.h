#pragma once
// The art of the main frame's docking manager: the toolkit's default dock art with a bitmap behind every
// caption, the caption text at fixed pixel offsets without the pane icon, and the program's own close-button
// images, the active one while the mouse is over or presses the button, with no highlight rectangle.

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/bitmap.h>

class myAuiDockArt : public wxAuiDefaultDockArt {
public:
    myAuiDockArt();
    ~myAuiDockArt() override;

    void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                     wxAuiPaneInfo& pane) override;
    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;
    // Draws the caption bitmap at the top left of rect, unscaled; the same whether active or not.
    void DrawCaptionBackground(wxDC& dc, const wxRect& rect, bool active);

    // The text cut to fit maxWidth on dc, ending with an ellipsis when it was cut.
    static wxString ChopText(wxDC& dc, const wxString& text, int maxWidth);
    // The bundle a pane button of kind button in buttonState draws.
    const wxBitmapBundle& ButtonBundle(int button, int buttonState, const wxAuiPaneInfo& pane) const;

private:
    wxBitmap m_captionBar;
};
