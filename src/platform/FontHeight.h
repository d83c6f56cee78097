#pragma once
// Fonts sized by the height of their lines in pixels. The toolkit sizes a font in points and finds the size for a
// height in pixels by measuring the font at one size after another, each size a font loaded anew (four or five of
// them for a small height, and fonts are slow to load while the program starts). Here a first measure at the
// font's own size guesses the answer, which the next one or two measures confirm, and the answer to the same
// request is kept for the rest of the run.

#include <wx/font.h>

namespace qvt::platform {

// Gives font the largest whole point size at which the height of its characters on the screen is at most
// pixels: the size the toolkit's SetPixelSize(wxSize(0, pixels)) gives it, found with fewer measures. A font too
// large at every size, or a height below one pixel, is left to the toolkit. Main thread only.
void SetPixelHeight(wxFont& font, int pixels);

// The same font with that height.
wxFont WithPixelHeight(wxFont font, int pixels);

}  // namespace qvt::platform
