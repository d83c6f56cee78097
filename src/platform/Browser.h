#pragma once
// The user's web browser, for links of texts from the web service: only an http or https address is handed over;
// any other (file:, javascript:, a program's own scheme) is refused and logged. Tests put an opener of their own
// in the browser's place.

#include <wx/string.h>

#include <functional>

namespace qvt::platform {

using BrowserOpener = std::function<bool(const wxString& url)>;

// True when the address went to the browser.
bool OpenInBrowser(const wxString& url);
// Puts opener in the browser's place (empty: the system's browser again).
void SetBrowserOpener(BrowserOpener opener);

}  // namespace qvt::platform
