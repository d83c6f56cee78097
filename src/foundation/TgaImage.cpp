/*
 * Decodes TGA images from disk or memory into one top-down pixel buffer. Both Load overloads open
 * a stdio stream and share Read, which parses the header, refuses what it cannot decode, skips to
 * the pixels and checks the remaining length before allocating. The pixels are then unpacked,
 * converted and, if stored bottom-up, flipped. The buffer becomes the object's own only as the
 * last step, so a failed read leaves it without data. An object that already holds an image must
 * be released before it can load another.
 */
#include "foundation/TgaImage.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeaderSize = 18;
constexpr int kTypeTrueColour = 2;
constexpr int kTypeGreyscale = 3;
constexpr int kTypeRunLength = 10;
constexpr std::uint8_t kDescriptorTopFirst = 0x20;

// Closes the file on every path out of Load.
struct FileCloser {
    void operator()(std::FILE* file) const
    {
        if (file)
            std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint16_t Little16(const std::uint8_t* bytes)
{
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

bool ReadExactly(std::FILE* file, void* buffer, std::size_t count)
{
    return std::fread(buffer, 1, count, file) == count;
}

// Moves forward by count bytes in pieces of at most 256, so 600 is read as 256, 256 and 88. A
// count of zero or less succeeds without reading.
bool Skip(std::FILE* file, long count)
{
    if (count <= 0)
        return true;
    // Reading (not seeking) finds a file that ends inside the skipped part.
    std::uint8_t scratch[256];
    while (count > 0) {
        const std::size_t part = static_cast<std::size_t>(std::min<long>(count, sizeof scratch));
        if (!ReadExactly(file, scratch, part))
            return false;
        count -= static_cast<long>(part);
    }
    return true;
}

// Bytes left from the current position to the end of the file; -1 when it cannot be told.
long Remaining(std::FILE* file)
{
    // The position is saved and restored because the pixel readers continue from it. This needs a
    // stream that can seek.
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

// One file pixel (blue, green, red[, alpha] or one grey byte) into the result's form.
void ConvertPixel(const std::uint8_t* in, int fileBytes, std::uint8_t* out)
{
    // Grey output has one byte per pixel, so writing out[1] to out[3] here would run into the
    // following pixels.
    if (fileBytes == 1) {
        out[0] = in[0];
        return;
    }
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    out[3] = fileBytes == 4 ? in[3] : 255;
}

bool ReadUncompressed(std::FILE* file, std::size_t pixels, int fileBytes, int outBytes, std::uint8_t* out)
{
    // The buffer holds 65536 whole pixels whatever their size, so a pixel is never split between
    // two reads.
    std::vector<std::uint8_t> row(64 * 1024 * static_cast<std::size_t>(fileBytes));
    std::size_t done = 0;
    while (done < pixels) {
        const std::size_t part = std::min(pixels - done, row.size() / fileBytes);
        if (!ReadExactly(file, row.data(), part * fileBytes))
            return false;
        for (std::size_t i = 0; i < part; ++i)
            ConvertPixel(&row[i * fileBytes], fileBytes, out + (done + i) * outBytes);
        done += part;
    }
    return true;
}

bool ReadRunLength(std::FILE* file, std::size_t pixels, int fileBytes, int outBytes, std::uint8_t* out)
{
    std::uint8_t pixel[4];
    std::size_t done = 0;
    while (done < pixels) {
        std::uint8_t packet = 0;
        if (!ReadExactly(file, &packet, 1))
            return false;
        // A packet never fills past the last pixel.
        const std::size_t count = std::min<std::size_t>((packet & 0x7F) + 1u, pixels - done);
        if (packet & 0x80) {
            if (!ReadExactly(file, pixel, fileBytes))
                return false;
            for (std::size_t i = 0; i < count; ++i)
                ConvertPixel(pixel, fileBytes, out + (done + i) * outBytes);
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                if (!ReadExactly(file, pixel, fileBytes))
                    return false;
                ConvertPixel(pixel, fileBytes, out + (done + i) * outBytes);
            }
        }
        done += count;
    }
    return true;
}

void FlipRows(std::uint8_t* data, int width, int height, int outBytes)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * outBytes;
    std::vector<std::uint8_t> swap(rowBytes);
    // The two indices meet in the middle; with an odd height the centre row stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = data + top * rowBytes;
        std::uint8_t* b = data + bottom * rowBytes;
        std::memcpy(swap.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, swap.data(), rowBytes);
    }
}

}  // namespace

bool TgaImage::Load(const std::string& fileName)
{
    // Success here says nothing about the file named: the image already held is kept.
    if (m_data)
        return true;

    if (!qvt::platform::IsRegularFile(wxString(fileName.c_str(), *wxConvFileName)))  // a pipe would hold the open for good
        return false;
    File file(std::fopen(fileName.c_str(), "rb"));
    return file && Read(file.get());
}

bool TgaImage::Load(const unsigned char* data, std::size_t size)
{
    if (m_data)
        return true;
    if (size == 0)
        return false;
    // The cast only satisfies fmemopen's signature, as mode "rb" does not write. The bytes must
    // stay valid until this call returns.
    File file(fmemopen(const_cast<unsigned char*>(data), size, "rb"));
    return file && Read(file.get());
}

bool TgaImage::Read(std::FILE* source)
{
    std::FILE* file = source;
    std::uint8_t raw[kHeaderSize];
    if (!ReadExactly(file, raw, sizeof raw))
        return false;
    Header header;
    header.idLength = raw[0];
    header.colourMapType = raw[1];
    header.imageType = raw[2];
    header.colourMapFirst = Little16(raw + 3);
    header.colourMapLength = Little16(raw + 5);
    header.colourMapEntrySize = raw[7];
    header.xOrigin = Little16(raw + 8);
    header.yOrigin = Little16(raw + 10);
    header.width = Little16(raw + 12);
    header.height = Little16(raw + 14);
    header.pixelDepth = raw[16];
    header.descriptor = raw[17];
    // Stored before any check, so GetHeader also describes a file that is refused below.
    m_header = header;

    const int type = header.imageType;
    const int depth = header.pixelDepth;
    if (type != kTypeTrueColour && type != kTypeGreyscale && type != kTypeRunLength)
        return false;
    // Type and depth are tested separately, and the output layout follows the depth alone: a type
    // 3 image of 24 bits is converted as colour pixels.
    if (depth != 8 && depth != 24 && depth != 32)
        return false;
    // With 8 bits ruled out, run-length pixels take 3 or 4 bytes, which fit the four-byte pixel
    // buffer in ReadRunLength.
    if (type == kTypeRunLength && depth == 8)
        return false;
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide)
        return false;

    // The ID and the colour map lie between header and pixels. Map entries are sized in bits, so
    // the total is rounded up to whole bytes: 255 entries of 15 bits are 3825 bits, or 479 bytes.
    long skip = header.idLength;
    if (header.colourMapType == 1)
        skip += (static_cast<long>(header.colourMapLength) * header.colourMapEntrySize + 7) / 8;
    if (!Skip(file, skip))
        return false;

    const int fileBytes = depth / 8;
    const int outBytes = depth == 8 ? 1 : 4;
    const std::size_t pixels = static_cast<std::size_t>(header.width) * header.height;

    // The pixels must be able to fit in what is left of the file before memory is taken for them: every pixel of
    // an uncompressed image is in the file, and one run-length packet gives at most 128 pixels.
    const long remaining = Remaining(file);
    const std::size_t packetBytes = 1u + static_cast<std::size_t>(fileBytes);
    // This is the least the data can take. For 300 run-length pixels of 24 bits it is three
    // packets of 4 bytes, 12 in all.
    const std::size_t needed = type == kTypeRunLength ? (pixels + 127) / 128 * packetBytes : pixels * fileBytes;
    if (remaining < 0 || static_cast<std::size_t>(remaining) < needed)
        return false;

    // Held by a local owner until decoding succeeds, so each early return below frees it.
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[pixels * outBytes]);
    const bool read = type == kTypeRunLength ? ReadRunLength(file, pixels, fileBytes, outBytes, data.get())
                                             : ReadUncompressed(file, pixels, fileBytes, outBytes, data.get());
    if (!read)
        return false;

    // Without the top-first bit the rows are stored bottom-up and must be reversed to give the
    // top-down result.
    if (!(header.descriptor & kDescriptorTopFirst))
        FlipRows(data.get(), header.width, header.height, outBytes);

    m_width = header.width;
    m_height = header.height;
    m_bitsPerPixel = depth == 8 ? 8 : 32;
    m_data = std::move(data);
    return true;
}

bool TgaImage::Release()
{
    if (!m_data)
        return false;
    // Only the pixels go; width, height, depth and header keep their last values, so HasData is
    // the test for an image.
    m_data.reset();
    return true;
}
