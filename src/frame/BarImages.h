#pragma once
// The images both tool bars read: four state images per button, the GIF strips of their backgrounds and
// dividers, and the tiling of a background across a bar. Paths are relative to the resource folder, wherever the
// program runs from; a missing file gives an empty image, never an error.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>

class wxAnyButton;
class wxDC;

namespace qvt::frame {

// Normal, pressed, hover and disabled images of base + the state suffixes.
std::array<wxImage, 4> LoadStateImages(const wxString& base);
// Gives the button its pressed, hover and disabled looks from the images that exist.
void ApplyStateImages(wxAnyButton& button, const std::array<wxImage, 4>& images);
wxBitmap LoadGif(const wxString& relative);
// Draws the strip side by side across the width.
void TileBackground(wxDC& dc, const wxBitmap& strip, int width);

}  // namespace qvt::frame
