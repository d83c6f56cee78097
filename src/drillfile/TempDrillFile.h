#pragma once
// The temporary file a JSON drill is written to before it goes into the archive: in the system's temporary
// folder, named "QuorvantJSON_" + local "%Y%m%d_%H%M%S" + "_" + seconds since 1970 + ".json", or with "_0",
// "_1", ... before ".json" while that name is taken. The file is created exclusively (it must not exist, and a
// link in its place is not followed), readable and writable by the user only, so no other user can slip a
// file or a link in under the name the writer will use.
//
// The writer holds an exclusive flock on the file from its creation until it has removed it (the lock goes with
// the open file: keep it open). A file of that name that no process holds a lock on was left by a save that
// was killed; the next save removes it.

#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/string.h>

namespace qvt::drillfile {

// The name for the moment and the attempt (-1: the first, plain name).
wxString TempDrillFileName(const wxDateTime& moment, int attempt);

// Creates the file in folder (empty: the system's temporary folder) and opens it for writing; its path goes to
// path. False when no name could be created.
bool CreateTempDrillFile(const wxDateTime& moment, wxFile& file, wxString& path,
                         const wxString& folder = wxString());

// Removes the user's temporary drill files in folder (empty: the system's temporary folder) that no living save
// holds; answers how many.
int RemoveStrayTempDrillFiles(const wxString& folder = wxString());

}  // namespace qvt::drillfile
