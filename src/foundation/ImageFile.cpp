/*
 * Turns the bytes of an image file into a wxImage, checking what the header declares before a
 * decoder runs. The file readers fetch the bytes and pass them to DecodeImage, which has
 * ReadImageHeader recognise the format by its signature, refuses empty or oversized dimensions,
 * and then chooses the GIF reader, the TGA reader or the toolkit. The bitmap functions at the end
 * build on ReadImageFile. TGA is recognised by no signature here, so it is considered only when
 * the caller names that type.
 */
#include "foundation/ImageFile.h"

#include "foundation/GifImage.h"
#include "foundation/ResourcePaths.h"
#include "foundation/TgaImage.h"
#include "platform/RegularFile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace qvt {

static_assert(TgaImage::kMaxSide == kMostImageSide, "the TGA reader keeps the bound of every image");

namespace {

wxBitmapType TypeByExtension(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "gif")
        return wxBITMAP_TYPE_GIF;
    if (extension == "png")
        return wxBITMAP_TYPE_PNG;
    if (extension == "bmp")
        return wxBITMAP_TYPE_BMP;
    if (extension == "jpg" || extension == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    if (extension == "tga")
        return wxBITMAP_TYPE_TGA;
    // With an unlisted extension the signature alone decides, which leaves out TGA. A listed one
    // is binding: DecodeImage refuses PNG data in a file named .jpg.
    return wxBITMAP_TYPE_ANY;
}

unsigned long Big16(const unsigned char* p)
{
    return static_cast<unsigned long>(p[0]) << 8 | p[1];
}
unsigned long Big32(const unsigned char* p)
{
    return Big16(p) << 16 | Big16(p + 2);
}
unsigned long Little16(const unsigned char* p)
{
    return static_cast<unsigned long>(p[1]) << 8 | p[0];
}
// Going through a 32-bit signed type keeps the sign where long has 64 bits: four bytes of FF give
// -1, not 4294967295.
long Little32(const unsigned char* p)
{
    return static_cast<long>(static_cast<std::int32_t>(Little16(p + 2) << 16 | Little16(p)));
}

// The frame header of a JPEG: markers from the start of image up to the first start of frame.
bool ReadJpegSize(const unsigned char* data, std::size_t size, ImageHeader& header)
{
    // Skips the two-byte start marker, which the caller has already matched.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::size_t length = Big16(data + at + 2);
        // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they
        // are skipped by their length like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length counts its own two bytes, one of precision and two each for height and
            // width, hence at least 7. The last byte read below is at + 8.
            if (length < 7 || at + 9 > size)
                return false;
            header.height = static_cast<long>(Big16(data + at + 5));
            header.width = static_cast<long>(Big16(data + at + 7));
            return true;
        }
        if (length < 2)
            return false;
        // The length includes its own two bytes but not the marker's: a segment at 2 with length
        // 16 leads to 20. One that runs past the data ends the loop, and the answer is false.
        at += 2 + length;
    }
    return false;
}

bool Signed(const unsigned char* data, std::size_t size, const char* signature, std::size_t length)
{
    return size >= length && std::memcmp(data, signature, length) == 0;
}

// Copies the reader's pixels, one byte each for grey and four otherwise, into the separate colour
// and alpha planes of wxImage. The fourth byte counts only when the file's own depth is 32; at
// other depths the image gets no alpha channel.
wxImage ImageOfTga(const TgaImage& tga)
{
    const int width = tga.GetWidth(), height = tga.GetHeight();
    // The pixels are left uncleared because the loop below writes every one of them.
    wxImage image(width, height, false);
    if (!image.IsOk())
        return image;
    const bool grey = tga.GetBitsPerPixel() == 8;
    const bool alpha = !grey && tga.GetHeader().pixelDepth == 32;
    if (alpha)
        image.InitAlpha();
    const std::uint8_t* in = tga.GetData();
    unsigned char* rgb = image.GetData();
    unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* pixel = grey ? in + i : in + i * 4;
        rgb[i * 3] = pixel[0];
        rgb[i * 3 + 1] = grey ? pixel[0] : pixel[1];
        rgb[i * 3 + 2] = grey ? pixel[0] : pixel[2];
        if (a)
            a[i] = pixel[3];
    }
    return image;
}

wxString NoImage()
{
    return _("it is no image the program reads (PNG, JPEG, GIF, BMP or TGA)");
}

}  // namespace

// Finds the type and the declared size without decoding. The dimensions may still be zero or huge,
// which DecodeImage checks. After false the header must not be used, since a JPEG sets its type
// before its size is found.
bool ReadImageHeader(const unsigned char* data, std::size_t size, bool tga, ImageHeader& header)
{
    header = ImageHeader();
    if (Signed(data, size, "\x89PNG\r\n\x1a\n", 8)) {
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
            return false;
        // The cap keeps a declared size from turning negative where long has 32 bits.
        header = {wxBITMAP_TYPE_PNG, static_cast<long>(std::min(Big32(data + 16), 0x7fffffffUL)),
                  static_cast<long>(std::min(Big32(data + 20), 0x7fffffffUL))};
        return true;
    }
    if (Signed(data, size, "GIF87a", 6) || Signed(data, size, "GIF89a", 6)) {
        if (size < 10)
            return false;
        header = {wxBITMAP_TYPE_GIF, static_cast<long>(Little16(data + 6)), static_cast<long>(Little16(data + 8))};
        return true;
    }
    if (Signed(data, size, "\xFF\xD8", 2)) {
        header.type = wxBITMAP_TYPE_JPEG;
        return ReadJpegSize(data, size, header);
    }
    if (Signed(data, size, "BM", 2)) {
        // 26 bytes cover the 14-byte file header and both layouts of the size fields: 16-bit
        // values at 18 and 20 when the info header has 12 bytes, else 32-bit values at 18 and 22.
        if (size < 26)
            return false;
        const long infoSize = Little32(data + 14);
        if (infoSize == 12)
            header = {wxBITMAP_TYPE_BMP, static_cast<long>(Little16(data + 18)), static_cast<long>(Little16(data + 20))};
        else
            header = {wxBITMAP_TYPE_BMP, Little32(data + 18), Little32(data + 22)};
        // Rows stored top first have a negative height.
        if (header.height < 0)
            header.height = header.height == LONG_MIN ? LONG_MAX : -header.height;
        return true;
    }
    // Any 18 bytes would pass here, so this test comes last and needs the caller's word. Data with
    // a known signature keeps its real type even when tga is set.
    if (tga && size >= 18) {
        header = {wxBITMAP_TYPE_TGA, static_cast<long>(Little16(data + 12)), static_cast<long>(Little16(data + 14))};
        return true;
    }
    return false;
}

bool DecodeImage(const std::string& bytes, wxBitmapType type, wxImage& image, wxString* why)
{
    image = wxImage();
    wxString reason;
    // Stores the reason only if the caller asked for it, and answers false so that a refusal fits
    // in one return statement.
    auto refuse = [&](const wxString& text) {
        if (why)
            *why = text;
        return false;
    };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ImageHeader header;
    if (!ReadImageHeader(data, bytes.size(), type == wxBITMAP_TYPE_TGA, header))
        return refuse(NoImage());
    // A TGA request whose bytes turn out to be a PNG, for example, ends here.
    if (type != wxBITMAP_TYPE_ANY && type != header.type)
        return refuse(NoImage());
    if (header.width <= 0 || header.height <= 0)
        return refuse(_("its header declares an empty image"));
    // Checked before decoding, so that a small file declaring enormous dimensions cannot make a
    // decoder allocate memory for them.
    if (header.width > kMostImageSide || header.height > kMostImageSide)
        return refuse(wxString::Format(_("its header declares %ld by %ld pixels, more than the %d by %d the program reads"),
                                       header.width, header.height, kMostImageSide, kMostImageSide));
    if (header.type == wxBITMAP_TYPE_GIF) {
        if (!DecodeGif(data, bytes.size(), image, reason))
            return refuse(reason);
        return true;
    }
    if (header.type == wxBITMAP_TYPE_TGA) {
        TgaImage tga;
        if (!tga.Load(data, bytes.size()))
            return refuse(_("it is no TGA image the program reads, or it is damaged"));
        image = ImageOfTga(tga);
        return image.IsOk() || refuse(_("it is larger than the memory left"));
    }
    wxLogNull quiet;  // the toolkit's own words would open a box; the caller tells the reason
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    if (!image.LoadFile(memory, header.type) || !image.IsOk()) {
        image = wxImage();
        return refuse(_("it is damaged"));
    }
    // A decoder must never give more than its header declared.
    if (image.GetWidth() > kMostImageSide || image.GetHeight() > kMostImageSide) {
        image = wxImage();
        return refuse(_("it is damaged"));
    }
    return true;
}

bool ReadUserImage(const wxString& path, wxImage& image, wxString* why)
{
    image = wxImage();
    std::string bytes;
    if (!platform::ReadRegularFile(path, kMostImageBytes, bytes, why))
        return false;
    const wxBitmapType type = wxFileName(path).GetExt() == "tga" ? wxBITMAP_TYPE_TGA : wxBITMAP_TYPE_ANY;
    return DecodeImage(bytes, type, image, why);
}

// Failure shows only as an invalid image. An unreadable or empty file is passed over without a log
// entry from here, and a refused decode is logged only for the .gif extension.
wxImage ReadImageFile(const wxString& path)
{
    wxImage image;
    std::string bytes;
    if (!platform::ReadRegularFile(path, kMostImageBytes, bytes) || bytes.empty())
        return image;
    const wxBitmapType type = TypeByExtension(path);
    wxString why;
    if (!DecodeImage(bytes, type, image, &why) && type == wxBITMAP_TYPE_GIF)
        LogGifRefusal("\"" + path + "\"", why);
    return image;
}

wxBitmap ReadBitmapFile(const wxString& path)
{
    const wxImage image = ReadImageFile(path);
    // An invalid image gives an invalid bitmap, so callers can test the result with IsOk.
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap ReadResourceBitmap(const wxString& relative)
{
    return ReadBitmapFile(ResourcePaths::GetPath(relative));
}

}  // namespace qvt
