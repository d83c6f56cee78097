/*
 * Gives a tool bar button its looks from images indexed by state, and paints a bar's background.
 * Images are read first, then lettered in place, then handed to the button, and each step passes
 * over a state without a valid image. The normal image is not set here, so it is left to the
 * caller.
 */
#include "frame/BarImages.h"

#include "foundation/ImageFile.h"
#include "foundation/ResourcePaths.h"
#include "frame/CommandTable.h"

#include <wx/anybutton.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include <memory>

namespace qvt::frame {

void LoadStateImages(std::array<wxImage, 4>& images, const wxString& base, std::initializer_list<int> states)
{
    for (int state : states) {
        wxImage image = qvt::ReadImageFile(qvt::ResourcePaths::GetPath(base + kStateSuffixes[state]));
        if (image.IsOk())
            images[state] = image;
    }
}

void LetterStateImages(std::array<wxImage, 4>& images, const wxString& word)
{
    if (word.empty())
        return;
    // The generator's colours of a glyph: muted at rest, light on a pressed or hovered face, dim when disabled.
    const wxColour colours[4] = {wxColour(0x9A, 0xA3, 0xAF), wxColour(0xE8, 0xEB, 0xF0), wxColour(0xE8, 0xEB, 0xF0),
                                 wxColour(0x5B, 0x62, 0x6C)};
    for (int state = 0; state < 4; ++state) {
        wxImage& image = images[state];
        if (!image.IsOk())
            continue;
        // InitAlpha makes the pixels of a mask colour, as a transparent GIF has, transparent; it
        // may not be called on an image that already has alpha.
        if (!image.HasAlpha())
            image.InitAlpha();
        // The drawing is sure to be in the image only once gc is destroyed, at the end of each
        // turn.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc)
            continue;
        double width = 0, height = 0;
        // Takes the largest size that leaves 6 pixels spare: a face 50 wide takes a word up to 44.
        // A word too wide even at 5 is drawn at 5.
        for (int size = 8; size >= 5; --size) {
            gc->SetFont(wxFont(wxFontInfo(size).Bold()), colours[state]);
            gc->GetTextExtent(word, &width, &height);
            if (width <= image.GetWidth() - 6)
                break;
        }
        gc->DrawText(word, (image.GetWidth() - width) / 2.0, (image.GetHeight() - height) / 2.0 - 0.5);
    }
}

void ApplyStateImages(wxAnyButton& button, const std::array<wxImage, 4>& images)
{
    if (images[1].IsOk())
        button.SetBitmapPressed(wxBitmap(images[1]));
    if (images[2].IsOk())
        button.SetBitmapCurrent(wxBitmap(images[2]));
    if (images[3].IsOk())
        button.SetBitmapDisabled(wxBitmap(images[3]));
}

void TileBackground(wxDC& dc, const wxBitmap& strip, int width)
{
    if (!strip.IsOk())
        return;
    for (int x = 0; x <= width; x += strip.GetWidth())
        dc.DrawBitmap(strip, x, 0, false);
}

}  // namespace qvt::frame
