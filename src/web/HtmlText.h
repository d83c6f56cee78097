#pragma once
// What the HTML readers of the web service's texts share.

#include <cwctype>
#include <string>

namespace qvt::web {

// The text with its letters in lower case, for comparing tag names and markup however they were written.
inline std::wstring LowerCase(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

}  // namespace qvt::web
