#pragma once
// Small GL helpers shared by the field state's drawing files. Callers hold a current context.

#include <wx/image.h>
#include <wx/string.h>

namespace qvt::field {

void DeleteTexture(unsigned int& name);
void DeleteList(unsigned int& name);
// Loads a resource image without the toolkit's own messages; false when it cannot be read.
bool LoadImageQuietly(wxImage& image, const wxString& path, wxBitmapType type = wxBITMAP_TYPE_ANY);
// A list drawing one quad of half size h in the z = 0 plane with the texture: (0, 0) at (-h, h), (0, 1) at
// (-h, -h), (1, 1) at (h, -h), (1, 0) at (h, h); with blend the environment mode is blend for the quad.
unsigned int CompileTexturedQuad(unsigned int texture, float halfSize, bool blendEnvironment);
// Uploads the image's alpha channel as an alpha-only texture (repeat, linear); returns the texture name.
unsigned int UploadAlphaTexture(const wxImage& image);
// Uploads colour and alpha as an RGBA texture (repeat, linear; mipmaps generated when asked).
unsigned int UploadRgbaTexture(const wxImage& image, bool mipmaps);

} // namespace qvt::field
