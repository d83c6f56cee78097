#pragma once
// Fonts, pens and clipping of printed pages (the drill page, the field drawn in 2D, dot sheets).
//
// Fonts come from the system's font configuration (Debian's font packages). A Chinese user interface needs a face
// with CJK glyphs on every page; the first installed face that covers Simplified Chinese serves, and without one
// the ordinary face stands (the toolkit then falls back glyph by glyph where it can).

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxDC;
class wxGraphicsContext;

namespace qvt::misc {

// Whether the user interface is Chinese; the language set-up tells it once at start-up.
bool IsChineseInterface();
void SetChineseInterface(bool chinese);

// The family name of an installed face that covers Simplified Chinese; empty when there is none.
wxString GetCjkFaceName();
// The page font of a Chinese interface at that pixel height: the CJK face, bold or not.
wxFont MakeCjkPageFont(int pixelHeight, bool bold = false);

// The font at that pixel height, as SetPixelSize makes it, made once for each face, style and height of a run: the
// toolkit finds a pixel height by measuring the font at one point size after another, and a page sets the same
// few heights on every page.
wxFont WithPixelHeight(const wxFont& font, int pixelHeight);

// A pen width given in the context's logical units, widened to at least one device pixel: lines of charts drawn
// at a small user scale stay visible (and crisp in PDF) instead of fading to a fraction of a pixel.
int PenWidthAtLeastOnePixel(const wxDC& dc, int width);

// Lines of one pen, drawn as one path where the context draws through a graphics context (a PDF page then holds
// one stroke where it held one per line, each with its own state and clip) and one by one elsewhere. Flush (or
// the end of the batch) draws them in the context's pen of that moment: flush before the pen changes or before
// anything that is to lie over them, or ask FlushUnder to flush only when that thing would touch them.
class LineBatch {
public:
    explicit LineBatch(wxDC& dc);
    ~LineBatch() { Flush(); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void Add(int x1, int y1, int x2, int y2);
    void Flush();
    // Flushes when a line waiting to be drawn comes near the rectangle (logical units), where something is about
    // to be drawn: it then lies over the line as it would over a line drawn at once. Near means within the pen's
    // half width and two device units, the reach of the edges a renderer smooths.
    void FlushUnder(const wxRect& rect);

private:
    wxDC& m_dc;
    wxGraphicsContext* m_context = nullptr;
    std::vector<wxPoint> m_ends;  // from, to, from, to ...
    std::vector<wxRect> m_reach;  // of each line waiting, and of them all
    wxRect m_allReach;
};

// Clipping that also works on a graphics context without a size of its own (a PDF page): the toolkit's own
// clipping of such a context intersects with its size of 0 x 0 and hides everything drawn after it.
void SetPageClip(wxDC& dc, const wxRect& rect);
void ResetPageClip(wxDC& dc);

}  // namespace qvt::misc
