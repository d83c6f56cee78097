#pragma once
// A Truevision TGA file read into memory for a GL texture (the figure models' ".tga" material maps).
//
// File layout (little-endian): an 18-byte header
//   0 ID length, 1 colour map type, 2 image type, 3-4 colour map first index, 5-6 colour map length,
//   7 colour map entry size (bits), 8-9 x origin, 10-11 y origin, 12-13 width, 14-15 height, 16 pixel depth,
//   17 image descriptor (bit 5 set: top row first)
// then the image ID, the colour map (skipped) and the pixels. Types 2 (true colour), 3 (greyscale) and
// 10 (run-length true colour) are read, at 8, 24 or 32 bits per pixel (run-length needs 24 or 32).
//
// The result is row after row, top row first: one byte per pixel for 8-bit images, red, green, blue, alpha for
// 24- and 32-bit images (alpha 255 for 24 bits, result depth 32).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class TgaImage {
public:
    // Images larger than this on either side are refused, so a damaged header cannot ask for gigabytes (the
    // bound of every image the program reads, ImageFile.h).
    static constexpr int kMaxSide = 8192;

    TgaImage() = default;
    TgaImage(const TgaImage&) = delete;
    TgaImage& operator=(const TgaImage&) = delete;

    // True when the image is loaded, and also (without reading) when the object already holds an image. False when
    // the file cannot be opened, is cut short, has a type or depth that is not read here, or is too large; a
    // failure leaves no data.
    bool Load(const std::string& fileName);
    // The same from a file held in memory.
    bool Load(const unsigned char* data, std::size_t size);
    // Frees the pixels; true when there were any.
    bool Release();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    // Null while nothing is loaded.
    const std::uint8_t* GetData() const { return m_data.get(); }
    bool HasData() const { return m_data != nullptr; }

    // The header of the last file read, as stored.
    struct Header {
        std::uint8_t idLength = 0;
        std::uint8_t colourMapType = 0;
        std::uint8_t imageType = 0;
        std::uint16_t colourMapFirst = 0;
        std::uint16_t colourMapLength = 0;
        std::uint8_t colourMapEntrySize = 0;
        std::uint16_t xOrigin = 0;
        std::uint16_t yOrigin = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::uint8_t pixelDepth = 0;
        std::uint8_t descriptor = 0;
    };
    const Header& GetHeader() const { return m_header; }

private:
    bool Read(std::FILE* file);

    Header m_header;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    std::unique_ptr<std::uint8_t[]> m_data;
};
