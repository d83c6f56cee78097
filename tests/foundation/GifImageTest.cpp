// The image reader every image of the program goes through: GIFs decoded by giflib, every kind's size checked from
// its header before any pixel memory is taken, a file only read when it is a regular file. A table of small damaged
// files (tests/fixtures/images) and the program's own GIFs cut off anywhere.

#include "foundation/GifImage.h"
#include "foundation/ImageFile.h"

#include "foundation/ResourcePaths.h"
#include "foundation/TextureSize.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <sys/stat.h>

#include <string>

namespace {

std::string ReadResource(const char* file)
{
    return qvt::test::ReadBytes(qvt::ResourcePaths::GetPath(file).ToStdString());
}

std::string Fixture(const std::string& name)
{
    return std::string(QUORVANT_TEST_FIXTURES) + "/images/" + name;
}

bool LoadThroughHandler(const std::string& bytes, wxImage& image)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return image.LoadFile(stream, wxBITMAP_TYPE_GIF);
}

TEST(GifImageTest, EveryCutOfAGifIsRefusedAndTheWholeOneDecodesAsTheToolkitDid)
{
    ASSERT_NE(dynamic_cast<qvt::GifImageHandler*>(wxImage::FindHandler(wxBITMAP_TYPE_GIF)), nullptr);
    for (const char* file : {"bitmaps/Playback/FristSet_off.gif", "bitmaps/Timeline/LightRow.gif"}) {
        SCOPED_TRACE(file);
        const std::string gif = ReadResource(file);
        ASSERT_GT(gif.size(), 30u);
        wxImage whole;
        ASSERT_TRUE(LoadThroughHandler(gif, whole));
        EXPECT_GT(whole.GetWidth(), 0);
        qvt::test::LogCapture log;
        // Cut anywhere before its image data ends (only its closing ";" missing, the image is whole).
        for (size_t size = 0; size + 1 < gif.size(); ++size) {
            wxImage cut;
            EXPECT_FALSE(LoadThroughHandler(gif.substr(0, size), cut)) << size;
            EXPECT_FALSE(cut.IsOk()) << size;
        }
        EXPECT_TRUE(log.Contains("the GIF image read from a stream is refused: it is cut short", wxLOG_Warning));
    }
    // A transparent index becomes the mask colour, and only that index.
    using namespace std::string_literals;
    const std::string transparent = "GIF89a\x02\x00\x01\x00\x80\x00\x00\xFF\x00\xFF\x10\x20\x30"
                                     "\x21\xF9\x04\x01\x00\x00\x01\x00"
                                     "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0A\x00\x3B"s;
    wxImage masked;
    ASSERT_TRUE(LoadThroughHandler(transparent, masked));
    EXPECT_TRUE(masked.HasMask());
    EXPECT_EQ(masked.GetRed(0, 0), 255);
    EXPECT_EQ(masked.GetBlue(0, 0), 254);  // a colour of the palette that matched the mask moves off it
    EXPECT_TRUE(masked.IsTransparent(1, 0));
}

// Each file as a user's picture (a flag's or drum's image, a uniform's colour map) and, for GIFs, as the program's
// own image: refused with its reason, before any decoding that would write out of bounds or take gigabytes.
TEST(UserImageTest, DamagedAndOversizedImagesAreRefusedBeforeDecoding)
{
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"damaged-data.gif", "it is damaged"},
        {"huge-declared.gif", "its header declares 50000 by 60000 pixels"},
        {"huge-declared.tga", "its header declares 65535 by 5600 pixels"},
        {"huge-declared.png", "its header declares 100000 by 100000 pixels"},
        {"huge-declared.jpg", "its header declares 60000 by 60000 pixels"},
        {"huge-declared.bmp", "its header declares 40000 by 40000 pixels"},
        {"other-kind.tif", "it is no image the program reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        wxImage image;
        wxString why;
        EXPECT_FALSE(qvt::ReadUserImage(Fixture(c.file), image, &why));
        EXPECT_FALSE(image.IsOk());
        EXPECT_TRUE(why.StartsWith(c.reason)) << why;
        wxImage texture;
        VECTOR2 fraction;
        EXPECT_FALSE(qvt::LoadImageForTexture(Fixture(c.file), texture, fraction));
        EXPECT_FALSE(qvt::ReadImageFile(Fixture(c.file)).IsOk());
    }
}

TEST(UserImageTest, OnlyARegularFileIsRead)
{
    qvt::test::TempDir dir;
    const std::string pipe = dir.File("colour.png");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    wxImage image;
    wxString why;
    EXPECT_FALSE(qvt::ReadUserImage(pipe, image, &why));  // returns: no writer is waited for
    EXPECT_EQ(why, "is no ordinary file (a pipe, a device or a socket) and cannot be opened.");
    EXPECT_FALSE(qvt::ReadUserImage(dir.Path(), image, &why));
    EXPECT_EQ(why, "is a folder, not a file.");
    EXPECT_FALSE(qvt::ReadImageFile(pipe).IsOk());

    // A good picture of every kind still reads, TGA by its extension.
    const wxImage source = qvt::ReadImageFile(qvt::ResourcePaths::GetPath("bitmaps/Playback/FristSet_off.gif"));
    ASSERT_TRUE(source.IsOk());
    for (const auto& [name, type] : {std::pair<const char*, wxBitmapType>{"picture.png", wxBITMAP_TYPE_PNG},
                                     {"picture.jpg", wxBITMAP_TYPE_JPEG},
                                     {"picture.bmp", wxBITMAP_TYPE_BMP},
                                     {"picture.tga", wxBITMAP_TYPE_TGA}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(source.SaveFile(dir.File(name), type));
        EXPECT_TRUE(qvt::ReadUserImage(dir.File(name), image, &why)) << why;
        EXPECT_EQ(image.GetSize(), source.GetSize());
    }
}

}  // namespace
