#pragma once
// The packages of one content folder (drum sets, flags): its plain files whose extension is exactly the given one,
// in the order the folder lists them.

#include <wx/string.h>

#include <vector>

namespace qvt::figures {

std::vector<wxString> ListPackages(const wxString& folder, const wxString& extension);

}  // namespace qvt::figures
