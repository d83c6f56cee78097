#include "Textures.h"

#include <algorithm>
#include <cmath>

namespace kit {

Picture::Picture(int w, int h, bool withAlpha)
    : width(w), height(h), alpha(withAlpha), pixels(static_cast<std::size_t>(w * h * (withAlpha ? 4 : 3)), 0)
{
}

void Picture::Set(int x, int y, int r, int g, int b, int a)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const int depth = alpha ? 4 : 3;
    std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * depth)];
    p[0] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
    p[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
    p[2] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
    if (alpha)
        p[3] = static_cast<std::uint8_t>(std::clamp(a, 0, 255));
}

std::vector<unsigned char> TgaBytes(const Picture& picture)
{
    const int depth = picture.alpha ? 4 : 3;
    std::vector<unsigned char> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<unsigned char>(picture.width & 0xFF);
    bytes[13] = static_cast<unsigned char>(picture.width >> 8);
    bytes[14] = static_cast<unsigned char>(picture.height & 0xFF);
    bytes[15] = static_cast<unsigned char>(picture.height >> 8);
    bytes[16] = static_cast<unsigned char>(depth * 8);
    bytes[17] = picture.alpha ? 8 : 0;
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.pixels[static_cast<std::size_t>((y * picture.width + x) * depth)];
            bytes.push_back(p[2]);  // TGA stores blue, green, red
            bytes.push_back(p[1]);
            bytes.push_back(p[0]);
            if (picture.alpha)
                bytes.push_back(p[3]);
        }
    return bytes;
}

std::uint32_t Hash(int x, int y, int salt)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

Picture CrowdTexture()
{
    // 32 seats across, one row of people: shirts in many colours, heads above them.
    const int seat = 8;
    Picture picture(256, 32, true);
    static const int shirts[][3] = {{200, 40, 50}, {30, 70, 160},  {240, 240, 236}, {40, 40, 44},
                                    {230, 180, 40}, {60, 130, 70}, {120, 60, 140},  {90, 150, 200},
                                    {220, 110, 40}, {150, 150, 156}};
    static const int skins[][3] = {{236, 196, 164}, {212, 164, 126}, {168, 118, 82}, {110, 74, 50}};
    for (int s = 0; s < picture.width / seat; ++s) {
        const std::uint32_t h = Hash(s, 0, 7);
        if (h % 10 < 3)
            continue;  // an empty seat
        const int* shirt = shirts[(h >> 4) % 10];
        const int* skin = skins[(h >> 9) % 4];
        const int left = s * seat;
        const int shoulders = 14 + static_cast<int>((h >> 12) % 4);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < seat; ++x) {
                const double cx = x - seat / 2.0 + 0.5;
                // Body from the shoulders down, a little narrower at the top.
                if (y >= shoulders && std::abs(cx) < 3.6 - (y < shoulders + 2 ? 0.8 : 0.0)) {
                    const int shade = (y - shoulders) * 2;
                    picture.Set(left + x, y, shirt[0] - shade, shirt[1] - shade, shirt[2] - shade);
                }
                // Head.
                const double hy = y - (shoulders - 4.5);
                if (cx * cx + hy * hy < 7.5)
                    picture.Set(left + x, y, skin[0], skin[1], skin[2]);
            }
    }
    return picture;
}

Picture CourtTexture()
{
    Picture picture(256, 128, false);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int board = (x / 4 + (y / 32) * 3) % 2;
            const int grain = static_cast<int>(Hash(x / 4, y, 3) % 12);
            picture.Set(x, y, 214 + board * 10 - grain, 160 + board * 8 - grain, 102 - grain);
        }
    const auto line = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                picture.Set(x, y, 246, 244, 236);
    };
    line(2, 2, 253, 3);
    line(2, 124, 253, 125);
    line(2, 2, 3, 125);
    line(252, 2, 253, 125);
    line(127, 2, 128, 125);
    for (int a = 0; a < 360; ++a) {
        const double r = a * 3.14159265 / 180.0;
        line(127 + static_cast<int>(18 * std::cos(r)), 63 + static_cast<int>(18 * std::sin(r)),
             128 + static_cast<int>(18 * std::cos(r)), 64 + static_cast<int>(18 * std::sin(r)));
    }
    for (int side = 0; side < 2; ++side) {
        const int x0 = side == 0 ? 2 : 206, x1 = side == 0 ? 50 : 253;
        line(x0, 46, x1, 47);
        line(x0, 80, x1, 81);
        line(side == 0 ? 50 : 205, 46, side == 0 ? 51 : 206, 81);
    }
    return picture;
}

} // namespace kit
