#pragma once
// The packages of one content folder (drum sets, flags): its plain files whose extension is exactly the given one,
// in the order the folder lists them.

#include <wx/string.h>

#include <vector>

namespace qvt::figures {

std::vector<wxString> ListPackages(const wxString& folder, const wxString& extension);

// Tells the user that the package at path was left out of its list, and why (its load error, or a damaged
// description when the profile gave none).
void TellRefusedPackage(const wxString& path, const wxString& loadError);

}  // namespace qvt::figures
