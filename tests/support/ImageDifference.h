#pragma once
// How much two pictures of the same view differ around a pixel: what a drawing added or took away there.

#include <wx/image.h>

#include <algorithm>
#include <cstdlib>

namespace qvt::test {

// The largest difference of red, green and blue summed, over the pixels within `radius` of the point (those
// inside both pictures).
inline int MostColourDifference(const wxImage& a, const wxImage& b, const wxPoint& at, int radius)
{
    int most = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.x + dx, y = at.y + dy;
            if (x < 0 || y < 0 || x >= a.GetWidth() || y >= a.GetHeight() || x >= b.GetWidth() || y >= b.GetHeight())
                continue;
            most = std::max(most, std::abs(a.GetRed(x, y) - b.GetRed(x, y)) +
                                      std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                                      std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)));
        }
    return most;
}

}  // namespace qvt::test
