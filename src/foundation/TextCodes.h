#pragma once
// Codes that files write as fixed texts. One table per kind serves both directions; reading compares the
// file's UTF-8 bytes in place, without building a toolkit string for every value read.

#include <wx/string.h>

#include <cstddef>
#include <string_view>

namespace qvt {

struct TextCode {
    int code;
    std::string_view text;
};

// The code of the entry with that text in code; false, code unchanged, when none has it.
template <std::size_t N>
bool FindCode(const TextCode (&table)[N], std::string_view text, int& code)
{
    for (const TextCode& entry : table)
        if (entry.text == text) {
            code = entry.code;
            return true;
        }
    return false;
}

// The code of the entry with that text; fallback when none has it.
template <std::size_t N>
int CodeOf(const TextCode (&table)[N], std::string_view text, int fallback)
{
    FindCode(table, text, fallback);
    return fallback;
}

// The text of the first entry with that code; fallback when none has it.
template <std::size_t N>
wxString CodeText(const TextCode (&table)[N], int code, std::string_view fallback = {})
{
    std::string_view text = fallback;
    for (const TextCode& entry : table)
        if (entry.code == code) {
            text = entry.text;
            break;
        }
    return wxString::FromUTF8(text.data(), text.size());
}

// A toolkit string's UTF-8 bytes, for a look-up in a table; the buffer must outlive the view.
inline std::string_view Utf8View(const wxScopedCharBuffer& utf8)
{
    return std::string_view(utf8.data(), utf8.length());
}

} // namespace qvt
