/*
 * Chooses how a text is shown and converts markdown to HTML, working on std::wstring inside and
 * wxString at the borders. PrepareHtmlContent sends a text that is not taken for HTML to
 * ConvertMarkdownToHtml, which feeds a fresh MarkdownBody one line at a time, in order, and then
 * calls Finish once. The body remembers between lines whether a code block or a list is open.
 * Markdown text is escaped before tags are put around it, while text taken for HTML keeps its
 * markup as it came.
 */
#include "web/MarkdownHtml.h"

#include "web/HtmlText.h"

#include <regex>
#include <string>
#include <vector>

namespace qvt::web {

// Constants at namespace scope are local to their file by default; the extern declarations in the
// included header are what make these two visible elsewhere.
const wchar_t* const kPageStart = L"<html><body style='font-family: sans-serif; padding: 10px;'>";
const wchar_t* const kPageEnd = L"</body></html>";

namespace {

const wchar_t* const kWhiteSpace = L" \t\n\r\v\f";

std::wstring TrimLeft(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(kWhiteSpace);
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

std::wstring Trim(const std::wstring& text)
{
    const std::wstring left = TrimLeft(text);
    const size_t last = left.find_last_not_of(kWhiteSpace);
    return last == std::wstring::npos ? std::wstring() : left.substr(0, last + 1);
}

bool Begins(const std::wstring& text, const wchar_t* start)
{
    // compare cuts its range to the length of text, so a text shorter than start simply compares
    // unequal.
    return text.compare(0, std::char_traits<wchar_t>::length(start), start) == 0;
}

std::wstring Replace(const std::wstring& text, const wchar_t* pattern, const wchar_t* format)
{
    return std::regex_replace(text, std::wregex(pattern), format);
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    // The search goes on behind the inserted text; otherwise the "&" of a new "&amp;" would be
    // found again without end.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::wstring Escape(const std::wstring& text)
{
    // Were the ampersand replaced later, the "&lt;" made from "<" would turn into "&amp;lt;".
    std::wstring escaped = ReplaceAll(text, L"&", L"&amp;");
    escaped = ReplaceAll(escaped, L"<", L"&lt;");
    escaped = ReplaceAll(escaped, L">", L"&gt;");
    escaped = ReplaceAll(escaped, L"\"", L"&quot;");
    return ReplaceAll(escaped, L"'", L"&#39;");
}

std::wstring Inline(const std::wstring& line)
{
    // Escaping comes first, since afterwards it would also escape the tags that the following
    // steps add.
    std::wstring text = Escape(line);
    text = Replace(text, L"`([^`]+)`", L"<code>$1</code>");
    text = Replace(text, L"\\[([^\\]]+)\\]\\(([^\\)]+)\\)", L"<a href=\"$2\">$1</a>");
    text = Replace(text, L"\\*\\*([^\\*]+)\\*\\*", L"<b>$1</b>");
    // Double stars the first bold step could not pair are hidden, so that the italic step does not
    // take them for single ones. "**a *b* c**" has a star inside and is passed over at first; its
    // inner part becomes <i>b</i>, the double stars return, and the last step then makes <b>a
    // <i>b</i> c</b>.
    const std::wstring placeholder(2, L'\x01');
    text = ReplaceAll(text, L"**", placeholder);
    text = Replace(text, L"\\*([^\\*]+)\\*", L"<i>$1</i>");
    text = ReplaceAll(text, placeholder, L"**");
    return Replace(text, L"\\*\\*([^\\*]+)\\*\\*", L"<b>$1</b>");
}

// The body of the page, line by line.
class MarkdownBody {
public:
    void Line(const std::wstring& line)
    {
        const std::wstring trimmed = TrimLeft(line);
        // A fence line is only a switch: whatever follows the three backticks, such as a language
        // name, is dropped.
        if (Begins(trimmed, L"```")) {
            if (m_inCode)
                FlushCode();
            else
                m_inCode = true;
            return;
        }
        if (m_inCode) {
            // The untrimmed line is kept so that the code's indentation survives; FlushCode
            // escapes it.
            m_code += line + L"\n";
            return;
        }
        std::wsmatch item;
        // White space must follow the marker, so "**bold**" is no item. Group 2 is one character
        // for a bullet and at least two for a number ("1."), which is how Item is told the kind.
        // The text uses [\s\S] because a dot would not match a carriage return left at the line's
        // end.
        static const std::wregex kItem(L"^([\\s]*)([-*+]|\\d+\\.)\\s+([\\s\\S]*)$");
        const bool isItem = std::regex_match(trimmed, item, kItem);
        const bool indented = Begins(line, L"  ") || Begins(line, L"\t");
        // Empty and indented lines leave the list open, so items with a blank line between them
        // stay in one list.
        if (m_inList && !line.empty() && !indented && !isItem)
            CloseList();
        // The longest marker is tested first, since "###" also begins with "##" and "#".
        if (Begins(trimmed, L"###"))
            Heading(L"h3", trimmed.substr(3));
        else if (Begins(trimmed, L"##"))
            Heading(L"h2", trimmed.substr(2));
        else if (Begins(trimmed, L"#"))
            Heading(L"h1", trimmed.substr(1));
        else if (isItem)
            Item(item[2].str().size() > 1, item[3].str());
        else if (trimmed.empty())
            m_body += L"<p></p>\n";
        else
            m_body += L"<p>" + Inline(line) + L"</p>\n";
    }

    std::wstring Finish()
    {
        // A fence does not end a list, so both can be open here; the code is written first and
        // lands inside the list.
        if (m_inCode)
            FlushCode();
        if (m_inList)
            CloseList();
        return m_body;
    }

private:
    void FlushCode()
    {
        m_body += L"<pre><code>" + Escape(m_code) + L"</code></pre>\n";
        m_code.clear();
        m_inCode = false;
    }
    void CloseList()
    {
        m_body += m_numbered ? L"</ol>\n" : L"</ul>\n";
        m_inList = false;
        m_numbered = false;
    }
    void Heading(const wchar_t* tag, const std::wstring& rest)
    {
        // Headings are escaped but not passed through Inline, so stars and backticks in them show
        // as typed.
        m_body += std::wstring(L"<") + tag + L">" + Escape(TrimLeft(rest)) + L"</" + tag + L">\n";
    }
    void Item(bool numbered, const std::wstring& text)
    {
        // A change of kind ends the list: "- a" followed by "1. b" gives a closed <ul> and a new
        // <ol>. The typed number is not kept.
        if (!m_inList || m_numbered != numbered) {
            if (m_inList)
                CloseList();
            m_body += numbered ? L"<ol>\n" : L"<ul>\n";
            m_inList = true;
            m_numbered = numbered;
        }
        m_body += L"<li>" + Inline(text) + L"</li>\n";
    }

    std::wstring m_body;
    std::wstring m_code;
    bool m_inCode = false;
    bool m_inList = false;
    bool m_numbered = false;
};

}  // namespace

wxString EscapeHtml(const wxString& text)
{
    return wxString(Escape(text.ToStdWstring()));
}

void ConvertInlineMarkdown(const wxString& line, wxString& output)
{
    output += wxString(Inline(line.ToStdWstring()));
}

bool IsHtmlContent(const wxString& text)
{
    if (text.empty())
        return false;
    const std::wstring lower = Trim(LowerCase(text.ToStdWstring()));
    if (Begins(lower, L"<!doctype") || Begins(lower, L"<html"))
        return true;
    // The character required after the name keeps "<parent>" from counting as "<p". The search
    // covers the whole text, so a single tag in the middle is enough to have all of it taken for
    // HTML.
    static const std::wregex kOpening(
        L"<(html|body|head|div|p|span|h[1-6]|ul|ol|li|table|tr|td|th|a|img|br|hr|strong|em|b|i|code|pre)[\\s>]");
    static const std::wregex kClosing(
        L"</(html|body|head|div|p|span|h[1-6]|ul|ol|li|table|tr|td|th|a|strong|em|b|i|code|pre)>");
    return std::regex_search(lower, kOpening) || std::regex_search(lower, kClosing);
}

wxString ConvertMarkdownToHtml(const wxString& markdown)
{
    if (markdown.empty())
        return wxString();
    const std::wstring text = markdown.ToStdWstring();
    MarkdownBody body;
    size_t start = 0;
    while (true) {
        // A text ending in a newline yields one last empty line: "a\n" is read as "a" and "".
        const size_t end = text.find(L'\n', start);
        body.Line(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return wxString(kPageStart) + wxString(body.Finish()) + wxString(kPageEnd);
}

wxString PrepareHtmlContent(const wxString& text)
{
    if (text.empty())
        return wxString();
    if (!IsHtmlContent(text))
        return ConvertMarkdownToHtml(text);
    const std::wstring lower = TrimLeft(LowerCase(text.ToStdWstring()));
    // A whole page is returned as it came, as wrapping would put one page inside another. The
    // lower-case copy serves the comparison only.
    if (Begins(lower, L"<!doctype") || Begins(lower, L"<html"))
        return text;
    return wxString(kPageStart) + text + wxString(kPageEnd);
}

}  // namespace qvt::web
