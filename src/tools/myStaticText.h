#pragma once
// The skinned label: its text drawn over the parent's background (it paints none of its own), in a 10-pixel
// font, grey while disabled, line by line, centred or right-aligned by its style. Its mouse events are passed on
// to the parent with y in the parent's coordinates, so a press and drag on a label scrolls a ToolPanel like a
// press on its background.

#include <wx/control.h>

class myStaticText : public wxControl {
public:
    myStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "staticText");

    // The toolkit asks a native widget for these at every device context made on a text (to size it, at each
    // paint). A text sets its own font and colour and paints its parent's background, never its own: the answer
    // the first text got serves every text.
    wxVisualAttributes GetDefaultAttributes() const override;

    // Sets the text and refreshes the parent without erasing, so its background replaces the old text.
    void SetLabel(const wxString& label) override;
    bool AcceptsFocus() const override { return false; }

    // The lines drawn for a text: split at line feeds, a final line feed adding no line, an empty line between
    // two line feeds drawn as one space so that it keeps its height.
    static wxArrayString SplitLines(const wxString& text);
    // The x of a line of lineWidth in a label of clientWidth with style.
    static int LineX(long style, int clientWidth, int lineWidth);

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
};
