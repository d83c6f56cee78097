#include "foundation/TextWrap.h"

#include <wx/crt.h>
#include <wx/tokenzr.h>

namespace qvt::misc {

namespace {

const wxString kEllipsis = wxString::FromUTF8("\xE2\x80\xA6");

bool IsLineBreak(wxUniChar c)
{
    return c == '\n' || c == '\r';
}

// The measure of what the line shows: line breaks take no room.
int Width(const TextMeasure& measure, wxString text)
{
    text.Replace("\n", wxEmptyString);
    text.Replace("\r", wxEmptyString);
    return measure(text);
}

class Wrapper {
public:
    Wrapper(const TextMeasure& measure, int width) : m_measure(measure), m_width(width) {}

    // False when a character of the token fits nowhere and the text was cut.
    bool Place(wxString token, bool lineBreak, bool more);
    WrappedText Result() const { return {m_out + m_line, m_lines}; }

private:
    void FinishLine(const wxString& end);
    // Cuts the largest piece that fits off a word wider than the width; false when not one character fits.
    bool CutPiece(wxString& token, int extent);
    void EndWithEllipsis();

    const TextMeasure& m_measure;
    int m_width;
    wxString m_out;
    wxString m_line;
    int m_words = 0;
    int m_lines = 0;
};

bool Wrapper::Place(wxString token, bool lineBreak, bool more)
{
    for (;;) {
        const int extent = Width(m_measure, m_line + " " + token);
        // The measure holds one blank more than the line gets; on an empty line a word that fits alone fits.
        if (extent <= m_width || (m_line.empty() && Width(m_measure, token) <= m_width)) {
            m_line += token;
            if (!lineBreak && more)
                ++m_words;
            else
                FinishLine(wxEmptyString);
            return true;
        }
        if (m_words > 0) {
            FinishLine("\n");
            continue;
        }
        if (!CutPiece(token, extent)) {
            if (m_out.empty())
                return true;  // nothing placed yet: later words may still fit
            EndWithEllipsis();
            return false;
        }
    }
}

void Wrapper::FinishLine(const wxString& end)
{
    m_out += m_line + end;
    m_line.clear();
    m_words = 0;
    ++m_lines;
}

bool Wrapper::CutPiece(wxString& token, int extent)
{
    const int pieces = extent / m_width;
    for (int k = static_cast<int>(token.length()) / pieces; k > 0; --k) {
        const wxString piece = token.Left(k);
        if (Width(m_measure, piece) <= m_width) {
            m_out += piece + "\n";
            ++m_lines;
            token = token.Mid(k);
            return true;
        }
    }
    return false;
}

void Wrapper::EndWithEllipsis()
{
    wxString head = m_out;
    while (!head.empty() && wxIsspace(head.Last()))
        head.RemoveLast();
    const int start = head.Find('\n', true) + 1;
    const wxString last = head.Mid(start);
    wxString ended = TruncateLineWithEllipsis(m_measure, last, m_width);
    // A line too narrow to share with the ellipsis keeps its text, and the ellipsis takes a line of its own
    // (none when even that is too narrow): text that fitted is never dropped for it.
    if (ended == kEllipsis && !wxString(last).Trim().empty())
        ended = wxString(last).Trim() + (Width(m_measure, kEllipsis) <= m_width ? "\n" + kEllipsis : wxString());
    m_out = head.Left(start) + ended;
    m_lines = static_cast<int>(m_out.Freq('\n')) + 1;
}

} // namespace

wxString TruncateLineWithEllipsis(const TextMeasure& measure, wxString line, int width)
{
    line.Trim();
    while (!line.empty() && Width(measure, line + kEllipsis) > width)
        line.RemoveLast();
    return line + kEllipsis;
}

WrappedText WrapTextToWidth(const TextMeasure& measure, const wxString& text, int width)
{
    if (width < 1 || text.empty())
        return {};
    wxString normalised = text;
    normalised.Replace("\r\n", "\n");
    normalised.Replace("\r", "\n");

    Wrapper wrapper(measure, width);
    // Each token comes with the delimiter that ended it; once only delimiters remain the tokenizer stops.
    wxStringTokenizer tokens(normalised, " \t\n", wxTOKEN_RET_DELIMS);
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextToken();
        const bool lineBreak = IsLineBreak(tokens.GetLastDelimiter());
        if (!wrapper.Place(token, lineBreak, tokens.HasMoreTokens()))
            break;
    }
    return wrapper.Result();
}

} // namespace qvt::misc
