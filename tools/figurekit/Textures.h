#pragma once
// Small textures of the scenery, written as uncompressed TGA files (the model loader reads TGA colour maps with
// or without alpha), and pictures written as JPEG files (the uniforms' previews, as the program saves them).

#include <cstdint>
#include <vector>

namespace kit {

struct Picture {
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<std::uint8_t> pixels;  // RGB or RGBA, top row first

    Picture(int w, int h, bool withAlpha);
    void Set(int x, int y, int r, int g, int b, int a = 255);
};

// A TGA file (type 2, bottom row first) of the picture.
std::vector<unsigned char> TgaBytes(const Picture& picture);
// A baseline JPEG file of an opaque picture (libjpeg, the same bytes for the same picture).
std::vector<unsigned char> JpegBytes(const Picture& picture, int quality);

// A whole number from a position, the same on every run.
std::uint32_t Hash(int x, int y, int salt);

// Rows of seated spectators in many colours, with empty seats cut out by the alpha.
Picture CrowdTexture();
// A basketball court's wooden floor with its lines.
Picture CourtTexture();

} // namespace kit
