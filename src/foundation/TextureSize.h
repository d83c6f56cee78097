#pragma once
// GL textures here have power-of-two sides of at most 2048 pixels; images are fitted to that before upload.

#include "foundation/Vector.h"

#include <wx/image.h>

namespace qvt {

// Pads the image to power-of-two sides of at most 2048 (picture at the top left) or resamples an oversized one
// to 2048 x 2048; the used fraction goes to fraction.
void SizeImageForTexture(wxImage& image, VECTOR2& fraction);

// Reads an image file of any type the toolkit knows and sizes it as above. False, with the error
// "IMAGE %s Does Not Exist!!!" or "IMAGE %s exists but will not load." logged, when it cannot.
bool LoadImageForTexture(const wxString& path, wxImage& image, VECTOR2& fraction);

} // namespace qvt
