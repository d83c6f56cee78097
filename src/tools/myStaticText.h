#pragma once
// The skinned label: its text drawn over the parent's background (it paints none of its own), grey while
// disabled, line by line, centred or right-aligned by its style. On a tool or editor panel it is in the system's
// GUI font and wraps its lines to the width it is given (the panel gives it the room it has); elsewhere (the
// information and timeline panels) in a 10-pixel font. Its mouse events are passed on to the parent with y in the
// parent's coordinates, so a press and drag on a label scrolls a ToolPanel like a press on its background.

#include "foundation/TextWrap.h"

#include <wx/control.h>

class myStaticText : public wxControl {
public:
    myStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "staticText");

    // The toolkit asks a native widget for these at every device context made on a text (to size it, at each
    // paint). A text sets its own font and colour and paints its parent's background, never its own: the answer
    // the first text got serves every text.
    wxVisualAttributes GetDefaultAttributes() const override;

    // Sets the text and refreshes the parent without erasing, so its background replaces the old text; a text
    // that now needs another size has its panel lay it out again.
    void SetLabel(const wxString& label) override;
    // Lines wider than width (pixels) break between words; 0 never breaks them. True when the width changed.
    bool SetWrapWidth(int width);
    int GetWrapWidth() const { return m_wrapWidth; }
    // The lines as drawn: split at line feeds (SplitLines), then wrapped to the wrap width.
    wxArrayString GetLines() const;
    bool AcceptsFocus() const override { return false; }

    // The lines drawn for a text: split at line feeds, a final line feed adding no line, an empty line between
    // two line feeds drawn as one space so that it keeps its height.
    static wxArrayString SplitLines(const wxString& text);
    // One line broken between words (a word wider than the width cut) into lines each within width, as measured;
    // the blanks where it broke are dropped.
    static wxArrayString WrapLine(const qvt::misc::TextMeasure& measure, const wxString& line, int width);
    // The x of a line of lineWidth in a label of clientWidth with style.
    static int LineX(long style, int clientWidth, int lineWidth);

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void Resized();

    int m_wrapWidth = 0;
};
