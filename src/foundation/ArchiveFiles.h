#pragma once
// Copying files into a zip archive that is being written (show exports, uniform exports), each entry name at most
// once: one set of written names is shared by every call of one export.

#include <wx/string.h>

#include <set>

class wxZipOutputStream;

namespace qvt::misc {

using WrittenNames = std::set<wxString>;

// Adds the source file as a new entry of that name, stamped now, and closes the entry: deflated, or stored when it
// would deflate beyond what the program's zip readers take (ZipEntryGuard.h). False when the name was
// written already (the source is not even opened), when the source does not open (its name is taken all the
// same), when the archive refuses the entry or failed to write before (a full disk: nothing more goes in), when
// the entry could not be written whole, or when the source cannot be closed.
bool AddFileToArchive(wxZipOutputStream& zip, const wxString& source, const wxString& entryName,
                      WrittenNames& written);

} // namespace qvt::misc
