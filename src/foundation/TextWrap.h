#pragma once
// Word wrapping of a free text to a pixel width, for text boxes and note cells on printed pages. The width of a
// text comes from a measure handed in (a device context's text extent in the box's font, or anything else), so
// the wrapping itself needs no display.
//
// Words keep the blank or line break that ended them. A line break (LF, or CR) ends the line even when more
// would fit; two in a row leave an empty line between, while breaks and blanks that end the text add nothing.
// A word wider than the width is cut into pieces that fit, each ending its own line. When even one character
// does not fit, the text wrapped so far is kept, its last line ends in an ellipsis and the rest is left out (a
// last line too narrow to share with the ellipsis stays whole, the ellipsis on a line of its own); a width that
// fits no character at all gives an empty result.

#include <wx/string.h>

#include <functional>

namespace qvt::misc {

// The width in pixels of a single-line text.
using TextMeasure = std::function<int(const wxString&)>;

struct WrappedText {
    wxString text;  // lines joined with "\n"
    int lines = 0;
};

// width below 1 or an empty text: an empty result without measuring.
WrappedText WrapTextToWidth(const TextMeasure& measure, const wxString& text, int width);
// The line, trailing blanks dropped, cut so that it ends in an ellipsis within the width.
wxString TruncateLineWithEllipsis(const TextMeasure& measure, wxString line, int width);

} // namespace qvt::misc
