#pragma once
// The skin images of the panels and controls, each loaded once for the whole run from the resource folder
// (paths such as "bitmaps/Interface/Button_off.gif"). A file that cannot be loaded gives an invalid bitmap,
// which the skin windows do not draw.

#include <wx/bitmap.h>
#include <wx/string.h>

namespace qvt::tools {

const wxBitmap& SkinBitmap(const wxString& path);
// Forgets every image (at shut-down, before the toolkit goes).
void ClearSkinBitmaps();

}  // namespace qvt::tools
