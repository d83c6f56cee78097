#include "web/HtmlSafety.h"

#include "platform/HttpClient.h"
#include "web/HtmlText.h"

#include <cwctype>
#include <string>

namespace qvt::web {

namespace {

bool IsNameChar(wchar_t c)
{
    return std::iswalnum(static_cast<wint_t>(c)) || c == L'-' || c == L'_' || c == L':';
}

// Where the tag that starts at "<" ends (just past its ">"), quoted values skipped; the text's end when it has none.
size_t TagEnd(const std::wstring& html, size_t at)
{
    wchar_t quote = 0;
    for (size_t i = at + 1; i < html.size(); ++i) {
        if (quote) {
            if (html[i] == quote)
                quote = 0;
        } else if (html[i] == L'"' || html[i] == L'\'') {
            quote = html[i];
        } else if (html[i] == L'>') {
            return i + 1;
        }
    }
    return html.size();
}

// The tag without its attributes whose names begin with "on".
std::wstring WithoutEventAttributes(const std::wstring& tag)
{
    std::wstring kept;
    size_t i = 0;
    while (i < tag.size()) {
        // Browsers take a slash between attributes as a blank (<img/onerror=...>).
        const bool afterGap = i > 0 && (std::iswspace(static_cast<wint_t>(tag[i - 1])) || tag[i - 1] == L'/');
        const bool attributeStart = afterGap && IsNameChar(tag[i]);
        if (!attributeStart) {
            kept += tag[i++];
            continue;
        }
        size_t end = i;
        while (end < tag.size() && IsNameChar(tag[end]))
            ++end;
        const std::wstring name = LowerCase(tag.substr(i, end - i));
        // The value, if any: = then a quoted text or a bare word.
        size_t valueEnd = end;
        size_t look = end;
        while (look < tag.size() && std::iswspace(static_cast<wint_t>(tag[look])))
            ++look;
        if (look < tag.size() && tag[look] == L'=') {
            ++look;
            while (look < tag.size() && std::iswspace(static_cast<wint_t>(tag[look])))
                ++look;
            if (look < tag.size() && (tag[look] == L'"' || tag[look] == L'\'')) {
                const size_t close = tag.find(tag[look], look + 1);
                valueEnd = close == std::wstring::npos ? tag.size() : close + 1;
            } else {
                valueEnd = look;
                while (valueEnd < tag.size() && !std::iswspace(static_cast<wint_t>(tag[valueEnd])) &&
                       tag[valueEnd] != L'>')
                    ++valueEnd;
            }
        }
        if (name.compare(0, 2, L"on") != 0) {
            kept += tag.substr(i, valueEnd - i);
        } else {
            // The blank that led to the attribute goes with it.
            while (!kept.empty() && std::iswspace(static_cast<wint_t>(kept.back())))
                kept.pop_back();
        }
        i = valueEnd;
    }
    return kept;
}

}  // namespace

wxString StripActiveContent(const wxString& html)
{
    const std::wstring text = html.ToStdWstring();
    const std::wstring lower = LowerCase(text);
    std::wstring kept;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != L'<' || i + 1 >= text.size() || !(std::iswalpha(static_cast<wint_t>(text[i + 1])))) {
            kept += text[i++];
            continue;
        }
        const size_t end = TagEnd(text, i);
        size_t nameEnd = i + 1;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd]))
            ++nameEnd;
        if (lower.compare(i + 1, nameEnd - i - 1, L"script") == 0) {
            // The whole element goes, up to its closing tag or the end.
            const size_t close = lower.find(L"</script", end);
            i = close == std::wstring::npos ? text.size() : TagEnd(text, close);
            continue;
        }
        kept += WithoutEventAttributes(text.substr(i, end - i));
        i = end;
    }
    return wxString(kept);
}

bool IsWebLink(const wxString& url)
{
    return platform::HttpClient::CheckUrl(url.ToStdString(wxConvUTF8), "http,https") ==
           platform::HttpClient::kUrlOk;
}

}  // namespace qvt::web
