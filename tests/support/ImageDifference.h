#pragma once
// How much two pictures of the same view differ around a pixel: what a drawing added or took away there.

#include <wx/gdicmn.h>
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

// The share of the pixels of the area (those inside both pictures) whose red, green and blue differences sum to
// more than `tolerance`.
inline double ShareOfDifferingPixels(const wxImage& a, const wxImage& b, const wxRect& area, int tolerance)
{
    int differing = 0, all = 0;
    for (int y = std::max(area.y, 0); y <= area.GetBottom(); ++y)
        for (int x = std::max(area.x, 0); x <= area.GetRight(); ++x) {
            if (x >= a.GetWidth() || y >= a.GetHeight() || x >= b.GetWidth() || y >= b.GetHeight())
                continue;
            ++all;
            differing += MostColourDifference(a, b, wxPoint(x, y), 0) > tolerance;
        }
    return all > 0 ? static_cast<double>(differing) / all : 0.0;
}

}  // namespace qvt::test
