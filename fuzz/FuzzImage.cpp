// Images from the user's folders and the program's own: every kind read by content (PNG, JPEG, GIF, BMP), TGA by
// its extension, and GIFs through the handler the toolkit's loads reach. Nothing may be decoded past the bound
// of image sides, and nothing the decoders are handed may make them write out of bounds.
#include "FuzzSupport.h"

#include "foundation/ImageFile.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

QVT_FUZZ_INITIALISE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wxImage image;
    qvt::ReadUserImage(qvt::fuzz::WriteInput(data, size, "input.img"), image);
    qvt::ReadUserImage(qvt::fuzz::WriteInput(data, size, "input.tga"), image);
    wxMemoryInputStream stream(data, size);
    wxLogNull quiet;
    image.LoadFile(stream, wxBITMAP_TYPE_GIF);
    return 0;
}
