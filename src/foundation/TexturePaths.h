#pragma once
// Paths stored in drill files are written relative to the drill file and resolved against its folder again on
// load, so that a drill moves with its images. Also the billboard that turns a quad towards the camera.

#include "foundation/Vector.h"

#include <wx/string.h>

namespace qvt::misc {

// path made relative to the folder of reference. Empty, "NONE" and relative paths, and any path when reference
// is empty, come back unchanged; a path that cannot be made relative comes back absolute.
wxString MakeRelativePath(const wxString& path, const wxString& reference);
// path resolved against the folder of reference. Empty and "NONE" paths, absolute paths, and any path when
// reference is empty, come back unchanged.
wxString MakeAbsolutePath(const wxString& path, const wxString& reference);
// True for an empty path or one that is not absolute.
bool IsRelativePath(const wxString& path);

// Pushes the GL matrix and turns it so that a quad in the z = 0 plane faces the camera; the caller pops.
void BillboardSphericalBegin(const VECTOR3& camera, const VECTOR3& object);
// Normalises in place; a vector of length 0 becomes (1, 1, 1).
void NormalizeVector(VECTOR3& v);

} // namespace qvt::misc
