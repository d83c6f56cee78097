#pragma once
// The images both tool bars read: four state images per button, the GIF strips of their backgrounds and
// dividers, and the tiling of a background across a bar. Paths are relative to the resource folder, wherever the
// program runs from; a missing file gives an empty image, never an error.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>
#include <initializer_list>

class wxAnyButton;
class wxDC;

namespace qvt::frame {

// The state images of a button, by their index in images and the suffixes.
enum BarState { kBarNormal = 0, kBarPressed = 1, kBarHover = 2, kBarDisabled = 3 };
// Reads the images of the given states of base + the state suffixes into images; the others stay as they are.
void LoadStateImages(std::array<wxImage, 4>& images, const wxString& base, std::initializer_list<int> states);
// Writes word centred on each image that exists, in the colour the generated faces give a glyph in that state,
// in smaller type where a translation is too wide for the face.
void LetterStateImages(std::array<wxImage, 4>& images, const wxString& word);
// Gives the button its pressed, hover and disabled looks from the images that exist.
void ApplyStateImages(wxAnyButton& button, const std::array<wxImage, 4>& images);
// Draws the strip side by side across the width.
void TileBackground(wxDC& dc, const wxBitmap& strip, int width);

}  // namespace qvt::frame
