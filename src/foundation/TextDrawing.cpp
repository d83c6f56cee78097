/*
 * Places strings on a wxDC by shifting the caller's point before the draw call. Each shift comes
 * from the text's extent in the DC's current font: half the width centres it, and the ascent moves
 * it vertically when lower is set. Truncation is separate from drawing: the wxDC overload wraps
 * the same measuring in a callback and passes it to the overload that does the search.
 */
#include "foundation/TextDrawing.h"

#include <wx/dc.h>

namespace qvt::misc {

namespace {

struct Extent {
    wxCoord width = 0;
    wxCoord height = 0;
    wxCoord descent = 0;
    wxCoord Ascent() const { return height - descent; }
};

Extent Measure(const wxDC& dc, const wxString& text)
{
    Extent extent;
    dc.GetTextExtent(text, &extent.width, &extent.height, &extent.descent);
    return extent;
}

}  // namespace

void DrawTextAt(wxDC& dc, const wxString& text, const wxPoint& point, bool lower)
{
    // Measured only where the ascent moves it: a page of labels measures none of them twice.
    wxPoint at = point;
    if (lower)
        at.y += Measure(dc, text).Ascent();
    dc.DrawText(text, at);
}

void DrawTextCentred(wxDC& dc, const wxString& text, const wxPoint& point, bool lower)
{
    const Extent extent = Measure(dc, text);
    wxPoint at = point;
    at.x -= extent.width / 2;
    if (lower)
        at.y += extent.Ascent();
    dc.DrawText(text, at);
}

void DrawRotatedText(wxDC& dc, const wxString& text, const wxPoint& point, double angle, bool lower)
{
    wxPoint at = point;
    if (lower) {
        const Extent extent = Measure(dc, text);
        // Both bounds are exclusive, so exactly 175 or 185 adds the ascent.
        if (angle > 175 && angle < 185)
            at.y -= extent.Ascent();
        else
            at.y += extent.Ascent();
    }
    dc.DrawRotatedText(text, at, angle);
}

wxString TruncateTextToWidth(wxDC& dc, const wxString& text, float maxWidth, const wxString& suffix)
{
    return TruncateTextToWidth([&dc](const wxString& candidate) { return Measure(dc, candidate).width; },
                               text, maxWidth, suffix);
}

wxString TruncateTextToWidth(const std::function<int(const wxString&)>& textWidth, const wxString& text,
                             float maxWidth, const wxString& suffix)
{
    if (maxWidth >= static_cast<float>(textWidth(text)))
        return text;

    // Binary search over prefix lengths: the longest prefix that fits with the suffix, at least one
    // character.
    size_t low = 1;
    size_t high = text.length();
    wxString best = text.Left(1) + suffix;
    while (low < high) {
        // Rounding up keeps the search moving: with low 4 and high 5, mid is 5, while rounding
        // down would give 4 and low = mid would repeat forever. An empty text has high 0 and skips
        // the loop.
        const size_t mid = (low + high + 1) / 2;
        const wxString candidate = text.Left(mid) + suffix;
        if (maxWidth >= static_cast<float>(textWidth(candidate))) {
            best = candidate;
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace qvt::misc
