#pragma once
// Fonts, pens and clipping of printed pages (the drill page, the field drawn in 2D, dot sheets).
//
// Fonts come from the system's font configuration (Debian's font packages). A Chinese user interface needs a face
// with CJK glyphs on every page; the first installed face that covers Simplified Chinese serves, and without one
// the ordinary face stands (the toolkit then falls back glyph by glyph where it can).

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

namespace qvt::misc {

// Whether the user interface is Chinese; the language set-up tells it once at start-up.
bool IsChineseInterface();
void SetChineseInterface(bool chinese);

// The family name of an installed face that covers Simplified Chinese; empty when there is none.
wxString GetCjkFaceName();
// The page font of a Chinese interface at that pixel height: the CJK face, bold or not.
wxFont MakeCjkPageFont(int pixelHeight, bool bold = false);

// A pen width given in the context's logical units, widened to at least one device pixel: lines of charts drawn
// at a small user scale stay visible (and crisp in PDF) instead of fading to a fraction of a pixel.
int PenWidthAtLeastOnePixel(const wxDC& dc, int width);

// Clipping that also works on a graphics context without a size of its own (a PDF page): the toolkit's own
// clipping of such a context intersects with its size of 0 x 0 and hides everything drawn after it.
void SetPageClip(wxDC& dc, const wxRect& rect);
void ResetPageClip(wxDC& dc);

}  // namespace qvt::misc
