#pragma once
// Glyphs of the 3D view's text for the characters that have no glyph marker of their own (letters with accents,
// other scripts, brackets, the space): drawn on demand through the toolkit's text layout in the look of the stock
// glyphs, so that a tag reads in the field views as it is stored.

#include <wx/image.h>
#include <wx/string.h>

namespace qvt::field {

// A 64 x 64 image of the character in black on transparency: bold, its advance centred and its baseline where
// the stock glyphs have theirs (their capital height centred), narrowed to fit when it is wider than the image.
// Not valid for a control character, which has nothing to show.
wxImage MakeGlyphImage(wxUniChar character);

} // namespace qvt::field
