/*
 * Decodes the first image of a GIF held in memory and puts that decoder into the toolkit's list of
 * image handlers. A stream is first read into memory up to a bound; DecodeGif then walks the
 * records, remembers the transparent index on the way, reads the colour indices of the first image
 * and paints them through its colour map. Each refusal carries a reason, which the stream path
 * logs with the file's name where it can be found.
 */
#include "foundation/GifImage.h"

#include "foundation/ImageFile.h"

#include <gif_lib.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qvt {

namespace {

// The bytes giflib reads from and the position reached. `at` never passes `size`, so the
// subtraction in ReadGifSource cannot wrap.
struct GifSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

int ReadGifSource(GifFileType* gif, GifByteType* out, int count)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    // Near the end fewer bytes than asked are given, which giflib takes as a failed read. A
    // negative count becomes 0.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), source->size - source->at);
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

// Lets a unique_ptr close the decoder on every way out of DecodeGif; the error code of closing is
// dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

wxString Damaged(const GifFileType& gif)
{
    return gif.Error == D_GIF_ERR_READ_FAILED || gif.Error == D_GIF_ERR_EOF_TOO_SOON ? _("it is cut short")
                                                                                       : _("it is damaged");
}

bool SideInBounds(int side)
{
    return side > 0 && side <= kMostImageSide;
}

// The colour indices of every row, rows in their interlaced order when the image is interlaced.
bool ReadGifRows(GifFileType& gif, int width, int height, std::vector<GifPixelType>& indices)
{
    indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // giflib decodes the rows strictly in file order, so y says only where the next row is stored.
    // Both sides must be above 0 for the index to be valid.
    auto row = [&](int y) { return DGifGetLine(&gif, &indices[static_cast<std::size_t>(y) * width], width) != GIF_ERROR; };
    if (!gif.Image.Interlace) {
        for (int y = 0; y < height; ++y)
            if (!row(y))
                return false;
        return true;
    }
    // The four passes of an interlaced image. With a height of 10 the file holds rows 0, 8, then
    // 4, then 2, 6, then 1, 3, 5, 7, 9; each goes straight to its final place.
    static const int starts[] = {0, 4, 2, 1};
    static const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            if (!row(y))
                return false;
    return true;
}

void PaintGifImage(const std::vector<GifPixelType>& indices, const ColorMapObject& map, int transparent,
                   wxImage& image)
{
    std::vector<GifColorType> colours(map.Colors, map.Colors + map.ColorCount);
    // Filled up with black to 256 entries, so that an index byte beyond a short colour map still
    // finds an entry.
    colours.resize(256, GifColorType{0, 0, 0});
    // A transparent index of -1 means there is none.
    const bool masked = transparent >= 0 && transparent < 256;
    if (masked) {
        // The mask colour stands for the transparent index alone.
        for (GifColorType& colour : colours)
            if (colour.Red == 255 && colour.Green == 0 && colour.Blue == 255)
                colour.Blue = 254;
        // Set after the loop above, which would otherwise change it too. An opaque (255, 0, 255)
        // has become (255, 0, 254) by now and stays visible.
        colours[static_cast<std::size_t>(transparent)] = GifColorType{255, 0, 255};
    }
    unsigned char* rgb = image.GetData();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const GifColorType& colour = colours[indices[i]];
        rgb[i * 3] = colour.Red;
        rgb[i * 3 + 1] = colour.Green;
        rgb[i * 3 + 2] = colour.Blue;
    }
    if (masked)
        image.SetMaskColour(255, 0, 255);
    else
        image.SetMask(false);
}

// The rest of the stream, up to one byte beyond the bound.
std::vector<unsigned char> ReadStreamBytes(wxInputStream& stream)
{
    std::vector<unsigned char> bytes;
    unsigned char block[65536];
    // The size is tested between blocks, so the result can pass kMostBytes by up to one block.
    // Callers recognise a stream that is too large by that excess.
    while (bytes.size() <= GifImageHandler::kMostBytes) {
        stream.Read(block, sizeof block);
        const std::size_t read = stream.LastRead();
        if (read == 0)
            break;
        bytes.insert(bytes.end(), block, block + read);
    }
    return bytes;
}

// The file a stream reads, for the log: the toolkit opens an image file through a buffer over a file stream
// and hands the handler no name, so it is asked of the system by the file's descriptor. Empty for any other
// stream.
wxString StreamFileName(wxInputStream& stream)
{
    wxInputStream* source = &stream;
    // Filters can be nested, so they are peeled off until the stream that is no filter remains.
    while (auto* filter = dynamic_cast<wxFilterInputStream*>(source))
        source = filter->GetFilterInputStream();
    int fd = -1;
    if (auto* file = dynamic_cast<wxFileInputStream*>(source); file && file->GetFile())
        fd = file->GetFile()->fd();
    else if (auto* ffile = dynamic_cast<wxFFileInputStream*>(source); ffile && ffile->GetFile() && ffile->GetFile()->fp())
        fd = fileno(ffile->GetFile()->fp());
    if (fd < 0)
        return wxString();
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no end mark and cuts a long path silently, so the length is passed on and a
    // completely filled buffer counts as cut.
    const ssize_t length = readlink(link.c_str(), name, sizeof name);
    return length > 0 && static_cast<std::size_t>(length) < sizeof name ? wxString(name, *wxConvFileName, length)
                                                                        : wxString();
}

bool DecodeStream(wxInputStream& stream, wxImage& image)
{
    const std::vector<unsigned char> bytes = ReadStreamBytes(stream);
    wxString why;
    if (bytes.size() > GifImageHandler::kMostBytes)
        why = _("it is larger than any image the program reads");
    else if (DecodeGif(bytes.data(), bytes.size(), image, why))
        return true;
    const wxString file = StreamFileName(stream);
    LogGifRefusal(file.empty() ? wxString("read from a stream") : "\"" + file + "\"", why);
    return false;
}

}  // namespace

bool DecodeGif(const unsigned char* data, std::size_t size, wxImage& image, wxString& why)
{
    // Emptied first, so that each refusal below leaves an empty image.
    image = wxImage();
    // With the signature settled here, a failure to open further down is put down to missing
    // bytes.
    if (size < 6 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0)) {
        why = _("it is no GIF image");
        return false;
    }
    GifSource source{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadGifSource, &error));
    if (!gif) {
        why = _("it is cut short");
        return false;
    }
    int transparent = -1;
    // Each turn takes one record; extensions go round again and everything else returns.
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            why = Damaged(*gif);
            return false;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            why = _("it holds no image");
            return false;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
                why = Damaged(*gif);
                return false;
            }
            // Filled only when the conversion succeeds. The block's first byte is its length,
            // which must be 4; if several such blocks come before the image, the last one counts.
            GraphicsControlBlock control;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4 &&
                DGifExtensionToGCB(4, block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
            // The remaining sub-blocks must be read to the end, or the next record type would be
            // taken from the middle of the extension.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                    why = Damaged(*gif);
                    return false;
                }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) {
            why = _("it is damaged");
            return false;
        }
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
            why = Damaged(*gif);
            return false;
        }
        const int width = gif->Image.Width, height = gif->Image.Height;
        if (!SideInBounds(width) || !SideInBounds(height)) {
            why = width <= 0 || height <= 0 ? _("it holds an empty image") : _("its image is larger than any the program reads");
            return false;
        }
        // The image's own colour map goes before the one shared by the whole file.
        const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (!map || !map->Colors || map->ColorCount <= 0) {
            why = _("it has no colours");
            return false;
        }
        std::vector<GifPixelType> indices;
        if (!ReadGifRows(*gif, width, height, indices)) {
            why = Damaged(*gif);
            return false;
        }
        // Not cleared, since PaintGifImage writes every pixel.
        wxImage decoded(width, height, false);
        if (!decoded.IsOk()) {
            why = _("it is larger than the memory left");
            return false;
        }
        PaintGifImage(indices, *map, transparent, decoded);
        image = decoded;
        return true;
    }
}

void LogGifRefusal(const wxString& shown, const wxString& refusal)
{
    // Returns the former state, which is put back after the message.
    const bool logging = wxLog::EnableLogging(true);
    wxLogWarning("GifImageHandler::LoadFile - the GIF image %s is refused: %s; a blank image is used", shown,
                 refusal);
    wxLog::EnableLogging(logging);
}

bool GifImageHandler::LoadFile(wxImage* image, wxInputStream& stream, bool, int)
{
    wxImage decoded;
    // Decoded aside, so the caller's image is replaced only on success. The index asked for is
    // ignored: it is the first image in any case.
    if (!image || !DecodeStream(stream, decoded))
        return false;
    *image = decoded;
    return true;
}

// Decodes the whole image to answer: 1 when DecodeGif accepts it, else 0, with nothing logged.
int GifImageHandler::DoGetImageCount(wxInputStream& stream)
{
    const std::vector<unsigned char> bytes = ReadStreamBytes(stream);
    wxImage image;
    wxString why;
    return bytes.size() <= kMostBytes && DecodeGif(bytes.data(), bytes.size(), image, why) ? 1 : 0;
}

void InstallImageHandlers()
{
    wxInitAllImageHandlers();
    wxImageHandler* gif = wxImage::FindHandler(wxBITMAP_TYPE_GIF);
    // Makes a second call harmless: the handler found is already this one.
    if (dynamic_cast<GifImageHandler*>(gif))
        return;
    // The toolkit refuses a second handler for the same type, so its own has to go first. It then
    // owns the new one.
    if (gif)
        wxImage::RemoveHandler(gif->GetName());
    wxImage::InsertHandler(new GifImageHandler());
}

}  // namespace qvt
