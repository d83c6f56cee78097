/*
 * Adds an alpha channel to valid images that lack one, taking it from the mask, full opacity or
 * pixel darkness; invalid images and existing channels stay untouched.
 */
#include "foundation/ImageAlpha.h"

namespace qvt {

void EnsureAlpha(wxImage& image)
{
    if (image.IsOk() && !image.HasAlpha())
        image.InitAlpha();
}

void EnsureShapeAlpha(wxImage& image)
{
    if (!image.IsOk() || image.HasAlpha())
        return;
    if (image.HasMask()) {
        image.InitAlpha();
        return;
    }
    image.InitAlpha();
    const int width = image.GetWidth(), height = image.GetHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The weights add up to 1000, keeping luminance in 0..255: white gets alpha 0, black
            // 255, and pure red 255 - 76 = 179.
            const int luminance = (image.GetRed(x, y) * 299 + image.GetGreen(x, y) * 587 + image.GetBlue(x, y) * 114) / 1000;
            image.SetAlpha(x, y, static_cast<unsigned char>(255 - luminance));
        }
}

} // namespace qvt
