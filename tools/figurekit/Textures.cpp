/*
 * Paints the crowd and court textures pixel by pixel into Picture buffers, and encodes finished
 * pictures as TGA or JPEG bytes in memory. Both painters write through Set, which clips and
 * clamps, so they can do their colour sums without checking ranges. The variation in clothes,
 * empty seats and wood grain comes from Hash rather than a random generator, so each run gives the
 * same pixels. The encoders read the pixel buffer directly and depend on its layout: top row
 * first, three bytes a pixel, or four with alpha.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace kit {

// The zero fill matters with alpha: a pixel that is never painted stays fully transparent, which
// is how CrowdTexture leaves its empty seats and the gaps around people.
Picture::Picture(int w, int h, bool withAlpha)
    : width(w), height(h), alpha(withAlpha), pixels(static_cast<std::size_t>(w * h * (withAlpha ? 4 : 3)), 0)
{
}

// Points outside the picture are ignored. Colours are clamped because a plain cast would wrap: a
// shirt red of 20 less a shade of 62 is -42, which would become 214 instead of 0.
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
    // Sizes are stored low byte first, so a width of 512 becomes the bytes 0 and 2.
    bytes[12] = static_cast<unsigned char>(picture.width & 0xFF);
    bytes[13] = static_cast<unsigned char>(picture.width >> 8);
    bytes[14] = static_cast<unsigned char>(picture.height & 0xFF);
    bytes[15] = static_cast<unsigned char>(picture.height >> 8);
    bytes[16] = static_cast<unsigned char>(depth * 8);
    // The low bits of this byte give the number of alpha bits. The origin bits stay clear, meaning
    // bottom left, so the rows below must go out last row first.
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

std::vector<unsigned char> JpegBytes(const Picture& picture, int quality)
{
    // The row pointers below step three bytes a pixel, so RGBA data would be read out of step.
    if (picture.alpha)
        throw std::invalid_argument("a JPEG file keeps no alpha");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);  // a fault prints libjpeg's message and ends the run
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates its own and may replace it as the output grows. The
    // pointer and size are final only after jpeg_finish_compress, and the caller must free the
    // buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, though compression only reads the row.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(&picture.pixels[static_cast<std::size_t>(info.next_scanline) *
                                                            static_cast<std::size_t>(picture.width) * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    jpeg_destroy_compress(&info);
    return bytes;
}

std::uint32_t Hash(int x, int y, int salt)
{
    // Unsigned arithmetic wraps by definition, so negative or large inputs are fine. The shifts
    // fold high bits into the low ones, which callers use through remainders.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

Picture CrowdTexture()
{
    // Four bands of 64 seats, each band one row of people; the rows of a bank take the bands and offsets in turn,
    // so no pattern repeats up the bank. Seen from the field a crowd is mostly dark and neutral clothes, the home
    // side's navy and white, and a few brighter shirts; a fifth of the seats are empty (cut out by the alpha).
    const int seat = 8, band = 32;
    // AddBank picks a quarter of this height for each row of seats, so the number of bands here
    // must stay in step with it.
    Picture picture(512, 4 * band, true);
    struct Colour {
        int r, g, b, weight;
    };
    static const Colour shirts[] = {{34, 44, 78, 6},    {232, 232, 228, 4}, {46, 46, 50, 5},   {112, 116, 124, 4},
                                    {62, 86, 120, 3},   {150, 136, 112, 2}, {164, 44, 52, 2},  {52, 92, 64, 1},
                                    {204, 164, 62, 1},  {96, 64, 108, 1},   {186, 196, 204, 2}, {20, 22, 26, 3}};
    static const int skins[][3] = {{236, 198, 168}, {214, 168, 132}, {176, 126, 90}, {122, 84, 58}, {92, 62, 44}};
    static const int hairs[][3] = {{34, 26, 20}, {70, 50, 34}, {128, 96, 60}, {196, 170, 120}, {150, 150, 150}};
    int total = 0;
    for (const Colour& c : shirts)
        total += c.weight;
    for (int row = 0; row < 4; ++row)
        for (int s = 0; s < picture.width / seat; ++s) {
            const std::uint32_t h = Hash(s, row, 7);
            if (h % 5 == 0)
                continue;  // an empty seat
            // Weighted choice: the weights add up to 34, so a pick of 7 passes the first shirt
            // (6), leaves 1 and stops at the second. As pick is below the total, the loop cannot
            // run off the table.
            int pick = static_cast<int>((h >> 4) % static_cast<std::uint32_t>(total));
            const Colour* shirt = shirts;
            while (pick >= shirt->weight) {
                pick -= shirt->weight;
                ++shirt;
            }
            const int* skin = skins[(h >> 9) % 5];
            const int* hair = hairs[(h >> 13) % 5];
            const bool cap = (h >> 17) % 6 == 0;
            const int top = row * band;
            const int left = s * seat;
            const int shoulders = 15 + static_cast<int>((h >> 20) % 4);
            const double lean = ((h >> 24) % 3) - 1.0;  // heads turned a little to either side
            for (int y = 0; y < band; ++y)
                for (int x = 0; x < seat; ++x) {
                    // Measured from the seat's middle, the pixel centres run from -3.5 to 3.5. The
                    // body thus fills all eight columns, but only six in its first two rows.
                    const double cx = x - seat / 2.0 + 0.5;
                    // Body from the shoulders down, narrower at the neck, darker towards the seat.
                    if (y >= shoulders && std::abs(cx) < 3.6 - (y < shoulders + 2 ? 0.9 : 0.0)) {
                        const int shade = (y - shoulders) * 3 + (std::abs(cx) > 2.6 ? 14 : 0);
                        picture.Set(left + x, top + y, shirt->r - shade, shirt->g - shade, shirt->b - shade);
                    }
                    const double hx = cx - lean * 0.4, hy = y - (shoulders - 4.5);
                    if (hx * hx + hy * hy < 7.0) {
                        // The hair (or a cap in the shirt's colour) over the crown of the head.
                        const bool crown = hy < -0.8 || (hy < 0.5 && std::abs(hx) > 1.8);
                        const int* c = crown ? hair : skin;
                        if (crown && cap)
                            picture.Set(left + x, top + y, shirt->r, shirt->g, shirt->b);
                        else
                            picture.Set(left + x, top + y, c[0], c[1], c[2]);
                    }
                }
        }
    return picture;
}

Picture CourtTexture()
{
    Picture picture(256, 128, false);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Boards are 4 pixels wide. The odd factor 3 swaps light and dark every 32 rows, which
            // staggers the board ends.
            const int board = (x / 4 + (y / 32) * 3) % 2;
            const int grain = static_cast<int>(Hash(x / 4, y, 3) % 12);
            picture.Set(x, y, 214 + board * 10 - grain, 160 + board * 8 - grain, 102 - grain);
        }
    // Fills a rectangle with both corners included. It overwrites the wood, so the lines must come
    // after the floor.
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
    // One degree at radius 18 moves about 0.3 pixels, so the 2 by 2 stamps overlap into an
    // unbroken circle.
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
