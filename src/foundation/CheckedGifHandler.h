#pragma once
// The image handlers of the program: the toolkit's own, with its GIF handler replaced by one that checks the
// file before the toolkit's decoder sees it. That decoder writes past its block buffer when a file ends inside
// the image data (a cut-off copy, a damaged install); the program's own interface images are GIFs, read at
// start-up. The check walks the file's blocks without decoding them: the header, the colour tables, every
// extension and image with its chain of data blocks, up to the closing ";" (0x3B). A file whose blocks do not
// all lie within it is refused: the refusal is logged with the file's name and the image stays blank, as for a
// missing file.

#include <wx/imaggif.h>
#include <wx/string.h>

#include <cstddef>

namespace qvt {

// Why the bytes are not a complete GIF that the decoder can be given; empty when they are.
wxString CheckGifStructure(const unsigned char* data, std::size_t size);
// Why the handler refuses these bytes: too many, or no complete GIF; empty when the decoder may have them.
wxString GifRefusal(const unsigned char* data, std::size_t size);
// Logs that the GIF image named by `shown` (a quoted path, or how it was read) is refused and why. Logged even
// where the caller silences the toolkit's own complaints: a broken image of the program's is a fault of the
// installation that the log must show.
void LogGifRefusal(const wxString& shown, const wxString& refusal);

class CheckedGifHandler : public wxGIFHandler {
public:
    // Files larger than this are refused unread.
    static constexpr std::size_t kMostBytes = std::size_t(64) << 20;

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;

protected:
    int DoGetImageCount(wxInputStream& stream) override;
};

// Every image handler of the toolkit, with CheckedGifHandler for GIF files. Called once, where the program (or
// a test program) starts; calling it again changes nothing.
void InstallImageHandlers();

}  // namespace qvt
