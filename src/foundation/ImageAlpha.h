#pragma once
// Images become textures through their alpha channel; an image that has none is given one, so that no reader
// walks past the end of a missing channel.

#include <wx/image.h>

namespace qvt {

// For images drawn in colour (marbles, digits): alpha from the mask when there is one, else opaque.
void EnsureAlpha(wxImage& image);
// For images that are only a shape (markers, highlighters, the form dot): alpha from the mask when there is
// one, else from darkness, so that a black symbol on white becomes the symbol.
void EnsureShapeAlpha(wxImage& image);

} // namespace qvt
