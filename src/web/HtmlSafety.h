#pragma once
// Server HTML is shown with nothing in it that acts: script elements are taken out whole, and every attribute
// whose name begins with "on" (onclick, onload, ...) is taken out of its tag, whatever the case of the names. The
// notes view runs with scripts off as well; this keeps a page from acting where a view cannot turn them off.

#include <wx/string.h>

namespace qvt::web {

wxString StripActiveContent(const wxString& html);

// Whether url may be handed to the user's browser: an http or https address with a host.
bool IsWebLink(const wxString& url);

}  // namespace qvt::web
