#include "platform/FontHeight.h"

#include <wx/dcscreen.h>

#include <algorithm>
#include <map>
#include <utility>

namespace qvt::platform {

namespace {

// What one font, apart from its size, and one height in pixels came to: the point size.
std::map<std::pair<wxString, int>, int>& FoundSizes()
{
    static std::map<std::pair<wxString, int>, int> found;
    return found;
}

// The font as a text that names everything but its size (the size written in it is always the same).
wxString Sizeless(const wxFont& font)
{
    wxFont sizeless(font);
    sizeless.SetPointSize(10);
    return sizeless.GetNativeFontInfoDesc();
}

// The largest size that fits, or 0 when none does (or the measures never settle).
int Search(wxFont& font, int pixels)
{
    wxScreenDC dc;
    int fits = 0;      // the largest size known to fit
    int tooLarge = 0;  // the smallest size known not to fit; 0 while none is known
    const auto measure = [&](int size) {
        font.SetPointSize(size);
        dc.SetFont(font);
        const int height = dc.GetCharHeight();
        if (height <= pixels)
            fits = std::max(fits, size);
        else if (tooLarge == 0 || size < tooLarge)
            tooLarge = size;
        return height;
    };
    const int start = std::max(1, font.GetPointSize());
    const int height = measure(start);
    // The height grows about in proportion with the size: the guess is the answer or next to it.
    int size = height > 0 ? std::max(1, start * pixels / height) : start;
    for (int measures = 0; measures < 32; ++measures) {
        if (tooLarge == 1 || (tooLarge != 0 && tooLarge == fits + 1))
            return fits;
        if (size <= fits)
            size = fits + 1;
        if (tooLarge != 0 && size >= tooLarge)
            size = tooLarge - 1;
        measure(size);
        size += size == fits ? 1 : -1;
    }
    return 0;
}

}  // namespace

void SetPixelHeight(wxFont& font, int pixels)
{
    if (!font.IsOk() || pixels < 1) {
        font.SetPixelSize(wxSize(0, pixels));
        return;
    }
    const std::pair<wxString, int> key(Sizeless(font), pixels);
    const auto found = FoundSizes().find(key);
    if (found != FoundSizes().end()) {
        font.SetPointSize(found->second);
        return;
    }
    const int size = Search(font, pixels);
    if (size == 0) {
        font.SetPixelSize(wxSize(0, pixels));
        return;
    }
    font.SetPointSize(size);
    FoundSizes().emplace(key, size);
}

wxFont WithPixelHeight(wxFont font, int pixels)
{
    SetPixelHeight(font, pixels);
    return font;
}

}  // namespace qvt::platform
