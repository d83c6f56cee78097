// Placing text on a device context (screen, printer or PDF): at a point, centred on a point, rotated about
// a point, and cut to a width with a suffix. Extents come from the context's current font.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class wxDC;

namespace qvt::misc {

// lower: the point is on the text's baseline instead of at its top.
void DrawTextAt(wxDC& dc, const wxString& text, const wxPoint& point, bool lower);
// As DrawTextAt, centred horizontally on the point.
void DrawTextCentred(wxDC& dc, const wxString& text, const wxPoint& point, bool lower);
// Text rotated by angle degrees; with lower, text turned upside down (between 175 and 185 degrees)
// moves up by its ascent instead of down.
void DrawRotatedText(wxDC& dc, const wxString& text, const wxPoint& point, double angle, bool lower);

// The longest prefix of text that fits maxWidth with suffix appended, never less than one character and
// the suffix; text unchanged when it fits whole.
wxString TruncateTextToWidth(wxDC& dc, const wxString& text, float maxWidth, const wxString& suffix);
// The same against any measure of text width.
wxString TruncateTextToWidth(const std::function<int(const wxString&)>& textWidth, const wxString& text,
                             float maxWidth, const wxString& suffix);

}  // namespace qvt::misc
