#pragma once
// The program's own images (tool-bar buttons, toggles, panel backgrounds, the splash), read whole into memory and
// decoded there by the handler their extension names. Reading them the toolkit's way, through a buffered file
// stream, cost more than decoding them: each handler that is asked whether it can read the file seeks back and
// measures the file's length anew, and a file without a type is offered to every handler in turn; the bars and
// panels read about a hundred of them before the first frame.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

namespace qvt {

// The image at path, by its extension (.gif, .png, .bmp, .jpg or .jpeg; any handler for another name). A missing
// or unreadable file, or one that is no image, gives an invalid image and says nothing; a damaged GIF is refused
// before it is decoded and logged with its path (CheckedGifHandler.h).
wxImage ReadImageFile(const wxString& path);
// The same as a bitmap; an invalid bitmap where there is no image.
wxBitmap ReadBitmapFile(const wxString& path);
// The program's own image at the path relative to its resource folder (ResourcePaths), as ReadBitmapFile reads it.
wxBitmap ReadResourceBitmap(const wxString& relative);

}  // namespace qvt
