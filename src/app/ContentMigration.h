#pragma once
// Filling the user's content folders from the content the program carries with it.
//
// The content folders ("Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "Props", "Uniforms") live in
// the product's documents folder. Each source folder holds folders of the same names; every file that the user's
// folder does not have yet is copied, keeping the folder structure. Nothing is ever overwritten, moved or
// deleted. Five of the folders are filled only when they do not exist yet (the first run); "Uniforms", "Flags"
// and "Drums" are topped up at every start, so a deleted stock uniform comes back. "PerformerMarkers" is made
// when missing.

#include <wx/arrstr.h>
#include <wx/string.h>

namespace qvt::app {

// The content folders, in the order they are filled.
const wxArrayString& ContentFolderNames();
// Whether an existing target folder of that name is still topped up.
bool IsToppedUpEveryStart(const wxString& name);

// Fills each content folder under targetRoot (a folder path) from the folders of the same name under each
// source root, in order; sources that do not exist are skipped.
void CopyContentFolders(const wxArrayString& sourceRoots, const wxString& targetRoot);

// Copies every file under source that target does not have yet, keeping relative paths. A path under target
// already taken by anything (file or folder) is left alone.
void CopyMissingFiles(const wxString& source, const wxString& target);

}  // namespace qvt::app
