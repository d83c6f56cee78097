/*
 * Fits images to texture sizes and reports which part of the final canvas the picture covers.
 * Loading checks the path, decodes into a local image and then passes it to the sizing step, which
 * pads or resamples in place. A caller scales its texture coordinates by the fraction to leave out
 * the padding.
 */
#include "foundation/TextureSize.h"

#include "foundation/ImageFile.h"
#include "platform/FileRefusals.h"

#include <wx/filefn.h>
#include <wx/log.h>

namespace qvt {

namespace {

constexpr int kMaxTextureSide = 2048;

// The smallest power of two of 2 .. 2048 that is at least n (2048 for anything larger).
int PowerOfTwoAtLeast(int n)
{
    int p = 2;
    // Starting at 2 means a side of 1 also grows to 2; 300 gives 512.
    while (p < n && p < kMaxTextureSide)
        p *= 2;
    return p;
}

} // namespace

void SizeImageForTexture(wxImage& image, VECTOR2& fraction)
{
    if (!image.IsOk()) {
        fraction.Set(0.0f, 0.0f);
        return;
    }
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w > kMaxTextureSide || h > kMaxTextureSide) {
        // Both sides are stretched, so 3000 x 100 also becomes 2048 x 2048 and the picture fills
        // the canvas.
        image.Rescale(kMaxTextureSide, kMaxTextureSide, wxIMAGE_QUALITY_HIGH);
        fraction.Set(1.0f, 1.0f);
        return;
    }
    fraction.Set(static_cast<float>(w), static_cast<float>(h));
    // The picture keeps its pixels at the top-left corner; only the canvas grows.
    if (w == h) {
        const int p = PowerOfTwoAtLeast(w);
        if (p != w)
            image.Resize(wxSize(p, p), wxPoint(0, 0));
    } else {
        image.Resize(wxSize(PowerOfTwoAtLeast(w), PowerOfTwoAtLeast(h)), wxPoint(0, 0));
    }
    // For 300 x 200 the canvas is 512 x 256 and the fraction about (0.586, 0.781).
    const int newWidth = image.GetWidth();
    const int newHeight = image.GetHeight();
    if (newWidth != 0 && newHeight != 0)
        fraction.Set(static_cast<float>(w) / static_cast<float>(newWidth),
                     static_cast<float>(h) / static_cast<float>(newHeight));
    else
        fraction.Set(0.0f, 0.0f);
}

bool LoadImageForTexture(const wxString& path, wxImage& image, VECTOR2& fraction)
{
    if (!wxFileExists(path)) {
        wxLogError("IMAGE %s Does Not Exist!!!", path);
        return false;
    }
    wxImage loaded;
    wxString why;
    if (!ReadUserImage(path, loaded, &why)) {
        wxLogError("IMAGE %s exists but will not load. It is refused: %s", path, why);
        platform::TellRefusedFile(path, why);
        return false;
    }
    // Assigned only after a successful read, so a failure leaves the caller's image and fraction
    // untouched.
    image = loaded;
    SizeImageForTexture(image, fraction);
    return true;
}

} // namespace qvt
