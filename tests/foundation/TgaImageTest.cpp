/*
 * Checks a TGA reader against files built byte by byte. Header and Join make the bytes, the
 * fixture's Write puts them in a new temporary file, and TgaImage loads that file. One table lists
 * forms that must decode to given pixels, another lists files that must be refused and leave the
 * image empty. The last test fixes the order of calls: an image already loaded stays until
 * Release.
 */
#include "foundation/TgaImage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the 18-byte TGA header. Two-byte fields go low byte first, so a width of 16000 (0x3E80)
// is written as 0x80, 0x3E. The colour map's first index and the picture's origin stay zero.
Bytes Header(int type, int width, int height, int depth, int descriptor = 0, int idLength = 0, int mapType = 0,
             int mapLength = 0, int mapEntryBits = 0)
{
    return {static_cast<std::uint8_t>(idLength), static_cast<std::uint8_t>(mapType), static_cast<std::uint8_t>(type),
            0, 0, static_cast<std::uint8_t>(mapLength & 0xFF), static_cast<std::uint8_t>(mapLength >> 8),
            static_cast<std::uint8_t>(mapEntryBits), 0, 0, 0, 0,
            static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(descriptor)};
}

// The first argument is taken by value, so shared arrays such as kPictureRgba are not changed by
// appending.
Bytes Join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 2 x 2 picture, top row red then green, bottom row blue then white, as red, green, blue, alpha.
const Bytes kPictureRgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
// Its pixels in file order (blue, green, red), bottom row first and top row first.
const Bytes kBottomFirstBgr = {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0};
const Bytes kTopFirstBgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};

// The expected bytes are in decoded order: top row first, red, green, blue and alpha for 32 bits,
// or one byte a pixel for 8 bits.
struct DecodeCase {
    const char* name;
    Bytes file;
    int width;
    int height;
    int bitsPerPixel;
    Bytes expected;
};

class TgaImageTest : public ::testing::Test {
protected:
    // The counter gives a fresh name to each file. The stream closes when the function returns, so
    // the bytes are on disk before Load opens the path.
    std::string Write(const Bytes& bytes)
    {
        const std::string path = m_dir.File("image" + std::to_string(m_count++) + ".tga");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    qvt::test::TempDir m_dir;
    int m_count = 0;
};

TEST_F(TgaImageTest, DecodesEveryReadableForm)
{
    const Bytes orange = {0, 128, 255};  // blue, green, red
    // A colour map of 3 entries of 15 bits takes 2 bytes an entry, hence the 6 bytes to skip. In a
    // packet's first byte the high bit marks a run and the low seven bits hold the count less one:
    // 0x83 repeats one pixel 4 times, 0x03 is followed by 4 separate pixels, and 0xFF asks for 128
    // where the picture has room for 2. Greyscale rows are turned over too: {1, 2, 3, 4} with the
    // bottom row first becomes {3, 4, 1, 2}.
    const std::vector<DecodeCase> cases = {
        {"24-bit bottom row first", Join(Header(2, 2, 2, 24), kBottomFirstBgr), 2, 2, 32, kPictureRgba},
        {"24-bit top row first", Join(Header(2, 2, 2, 24, 0x20), kTopFirstBgr), 2, 2, 32, kPictureRgba},
        {"image ID skipped", Join(Join(Header(2, 2, 2, 24, 0, 5), {1, 2, 3, 4, 5}), kBottomFirstBgr), 2, 2, 32,
         kPictureRgba},
        {"colour map skipped", Join(Join(Header(2, 2, 2, 24, 0, 0, 1, 3, 15), Bytes(6, 9)), kBottomFirstBgr), 2, 2, 32,
         kPictureRgba},
        {"32-bit keeps alpha", Join(Header(2, 1, 1, 32), {10, 20, 30, 40}), 1, 1, 32, {30, 20, 10, 40}},
        {"8-bit greyscale", Join(Header(3, 2, 2, 8), {1, 2, 3, 4}), 2, 2, 8, {3, 4, 1, 2}},
        {"run packet repeats one pixel", Join(Header(10, 4, 1, 24), Join({0x83}, orange)), 4, 1, 32,
         {255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255}},
        {"raw packet of four pixels", Join(Header(10, 4, 1, 24, 0x20), {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         4, 1, 32, {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}},
        {"run packet stops at the last pixel", Join(Header(10, 2, 1, 32), {0xFF, 1, 2, 3, 4}), 2, 1, 32,
         {3, 2, 1, 4, 3, 2, 1, 4}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TgaImage image;
        ASSERT_TRUE(image.Load(Write(c.file)));
        EXPECT_EQ(c.width, image.GetWidth());
        EXPECT_EQ(c.height, image.GetHeight());
        EXPECT_EQ(c.bitsPerPixel, image.GetBitsPerPixel());
        // GetData gives no length, so the count comes from the table row: a 2 by 2 picture at 32
        // bits has 16 bytes.
        const Bytes actual(image.GetData(), image.GetData() + c.expected.size());
        EXPECT_EQ(c.expected, actual);
    }
}

TEST_F(TgaImageTest, RefusesUnreadableAndDamagedFiles)
{
    // 18 header bytes and 12 pixel bytes. The rows made from it stop inside the header, after 10
    // bytes, or one byte before the end of the pixels.
    const Bytes full = Join(Header(2, 2, 2, 24), kBottomFirstBgr);
    // The damaged packets run out at different points: 0x81 with one pixel fills 2 of 4 pixels and
    // no packet follows, while 0x03 promises 12 bytes and has 6. The 16000 by 16000 row would need
    // about a gigabyte decoded, yet its single packet covers 128 pixels.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"colour-mapped type 1", Join(Header(1, 2, 2, 24), kBottomFirstBgr)},
        {"colour-mapped run-length type 9", Join(Header(9, 2, 2, 24), kBottomFirstBgr)},
        {"run-length greyscale type 11", Join(Header(11, 2, 2, 8), {0x83, 7})},
        {"16-bit pixels", Join(Header(2, 2, 2, 16), Bytes(8, 0))},
        {"15-bit pixels", Join(Header(2, 2, 2, 15), Bytes(8, 0))},
        {"8-bit run-length", Join(Header(10, 2, 2, 8), {0x83, 7})},
        {"header cut short", Bytes(full.begin(), full.begin() + 10)},
        {"pixels cut short", Bytes(full.begin(), full.end() - 1)},
        {"image ID longer than the file", Header(2, 1, 1, 24, 0, 200)},
        {"run-length data cut short", Join(Header(10, 4, 1, 24), {0x81, 1, 2, 3})},
        {"raw packet cut short", Join(Header(10, 4, 1, 24), {0x03, 1, 2, 3, 4, 5, 6})},
        {"absurd size with a few bytes", Join(Header(2, 65535, 65535, 32), Bytes(64, 0))},
        {"absurd run-length size", Join(Header(10, 16000, 16000, 32), {0xFF, 1, 2, 3, 4})},
        {"wider than the largest side", Join(Header(2, TgaImage::kMaxSide + 1, 1, 8), Bytes(TgaImage::kMaxSide + 1))},
        {"zero width", Header(2, 0, 4, 24)},
        {"empty file", Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TgaImage image;
        EXPECT_FALSE(image.Load(Write(c.file)));
        // A failed load must leave nothing behind, so there is no data and Release has nothing to
        // free.
        EXPECT_FALSE(image.HasData());
        EXPECT_FALSE(image.Release());
    }
    TgaImage missing;
    EXPECT_FALSE(missing.Load(m_dir.File("no-such.tga")));
}

TEST_F(TgaImageTest, SecondLoadKeepsTheFirstImageUntilReleased)
{
    const std::string first = Write(Join(Header(3, 1, 1, 8), {42}));
    const std::string second = Write(Join(Header(3, 2, 1, 8), {7, 8}));
    TgaImage image;
    ASSERT_TRUE(image.Load(first));
    // True here does not mean that the second file was read: the image still has the first file's
    // width of 1 and value 42. A caller who wants the new picture must call Release first.
    EXPECT_TRUE(image.Load(second));
    EXPECT_EQ(1, image.GetWidth());
    EXPECT_EQ(42, image.GetData()[0]);

    EXPECT_TRUE(image.Release());
    // Release returns false when no image is held, so a repeated call does no harm.
    EXPECT_FALSE(image.Release());
    ASSERT_TRUE(image.Load(second));
    EXPECT_EQ(2, image.GetWidth());
    EXPECT_EQ(7, image.GetData()[0]);
}

}  // namespace
