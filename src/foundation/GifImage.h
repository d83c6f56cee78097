#pragma once
// GIF images, decoded by giflib, a decoder made for files from anywhere, for the program's own images and the
// user's alike. The toolkit's own GIF decoder writes out of bounds on damaged image data even when every block
// lies within the file, so it never sees a GIF: the handler installed for the GIF type decodes through giflib.
// Only the first image of a file is read; its size is checked before any pixel memory is taken
// (ImageFile.h, kMostImageSide). A transparent colour becomes the image's mask colour (255, 0, 255), as the
// toolkit's decoder gave it.

#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/string.h>

#include <cstddef>

namespace qvt {

// The first image of the GIF into `image`. False, with an empty image and the reason in `why` ("it is cut
// short", ...), for anything that is no whole GIF of a size the program reads.
bool DecodeGif(const unsigned char* data, std::size_t size, wxImage& image, wxString& why);

// Logs that the GIF image named by `shown` (a quoted path, or how it was read) is refused and why. Logged even
// where the caller silences the toolkit's own complaints: a broken image of the program's is a fault of the
// installation that the log must show.
void LogGifRefusal(const wxString& shown, const wxString& refusal);

// The toolkit's GIF handler with its decoder replaced by DecodeGif; the toolkit's writer is kept (the artwork
// writes the program's own GIFs with it).
class GifImageHandler : public wxGIFHandler {
public:
    // Files larger than this are refused unread.
    static constexpr std::size_t kMostBytes = std::size_t(64) << 20;

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;

protected:
    int DoGetImageCount(wxInputStream& stream) override;
};

// Every image handler of the toolkit, with GifImageHandler for GIF files. Called once, where the program (or a
// test program) starts; calling it again changes nothing.
void InstallImageHandlers();

}  // namespace qvt
