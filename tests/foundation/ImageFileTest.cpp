// Images read whole into memory: the same pixels as the toolkit's own reading of the file, for every kind of image
// the program ships; nothing, and no message, for what is no image file; a damaged GIF refused with its path.

#include "foundation/ImageFile.h"

#include "foundation/ResourcePaths.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

// Whether two images hold the same pixels, transparency and mask.
::testing::AssertionResult SameImage(const wxImage& read, const wxImage& expected)
{
    if (!read.IsOk() || !expected.IsOk())
        return ::testing::AssertionFailure() << "read ok " << read.IsOk() << ", expected ok " << expected.IsOk();
    if (read.GetSize() != expected.GetSize())
        return ::testing::AssertionFailure() << "sizes differ";
    const std::size_t pixels = static_cast<std::size_t>(read.GetWidth()) * read.GetHeight();
    if (std::memcmp(read.GetData(), expected.GetData(), 3 * pixels) != 0)
        return ::testing::AssertionFailure() << "colours differ";
    if (read.HasAlpha() != expected.HasAlpha() ||
        (read.HasAlpha() && std::memcmp(read.GetAlpha(), expected.GetAlpha(), pixels) != 0))
        return ::testing::AssertionFailure() << "transparency differs";
    if (read.HasMask() != expected.HasMask() ||
        (read.HasMask() && (read.GetMaskRed() != expected.GetMaskRed() ||
                            read.GetMaskGreen() != expected.GetMaskGreen() ||
                            read.GetMaskBlue() != expected.GetMaskBlue())))
        return ::testing::AssertionFailure() << "masks differ";
    return ::testing::AssertionSuccess();
}

TEST(ImageFileTest, ReadsEveryKindOfTheProgramsImagesAsTheToolkitReadsTheFile)
{
    qvt::test::TempDir folder;
    // A GIF under a name of no known kind is given to whichever handler takes it.
    const std::string unnamed = folder.File("button.image");
    qvt::test::WriteBytes(unnamed, qvt::test::ReadBytes(
                                       qvt::ResourcePaths::GetPath("bitmaps/Playback/FristSet_off.gif").ToStdString()));
    const struct {
        wxString path;
        wxString original;
    } cases[] = {
        {qvt::ResourcePaths::GetPath("bitmaps/Playback/FristSet_off.gif"), {}},
        {qvt::ResourcePaths::GetPath("bitmaps/Timeline/LightRow.gif"), {}},
        {qvt::ResourcePaths::GetPath("bitmaps/Interface/Button68_disabled.png"), {}},
        {qvt::ResourcePaths::GetPath("bitmaps/Markers/Triangle.png"), {}},
        {qvt::ResourcePaths::GetPath("bitmaps/Timeline/PlaybackRangeBegin.bmp"), {}},
        {qvt::ResourcePaths::GetPath("bitmaps/Quorvant_Splash_Screen.jpg"), {}},
        {wxString(unnamed), qvt::ResourcePaths::GetPath("bitmaps/Playback/FristSet_off.gif")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.ToStdString());
        wxImage expected;
        {
            wxLogNull quiet;
            ASSERT_TRUE(expected.LoadFile(c.original.empty() ? c.path : c.original));
        }
        EXPECT_TRUE(SameImage(qvt::ReadImageFile(c.path), expected));
    }
}

TEST(ImageFileTest, WhatIsNoImageFileGivesNothingAndSaysNothing)
{
    qvt::test::TempDir folder;
    qvt::test::WriteBytes(folder.File("empty.gif"), "");
    qvt::test::WriteBytes(folder.File("text.png"), "no picture at all\n");
    qvt::test::WriteBytes(folder.File("text.image"), "no picture at all\n");
    // A pipe would hold an open for as long as no writer comes.
    ASSERT_EQ(mkfifo(folder.File("pipe.gif").c_str(), 0600), 0);
    qvt::test::LogCapture log;
    for (const std::string name : {"missing.gif", "empty.gif", "text.png", "text.image", "pipe.gif", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(qvt::ReadImageFile(folder.File(name)).IsOk());  // "" names the folder itself
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(ImageFileTest, ADamagedGifIsRefusedBeforeDecodingAndLoggedWithItsPath)
{
    qvt::test::TempDir folder;
    const std::string gif =
        qvt::test::ReadBytes(qvt::ResourcePaths::GetPath("bitmaps/Playback/FristSet_off.gif").ToStdString());
    const std::string cut = folder.File("cut.gif");
    qvt::test::WriteBytes(cut, gif.substr(0, gif.size() / 2));
    qvt::test::LogCapture log;
    wxLogNull quiet;  // as the windows that read their images silence the toolkit
    EXPECT_FALSE(qvt::ReadImageFile(cut).IsOk());
    EXPECT_TRUE(log.Contains("the GIF image \"" + cut + "\" is refused: it is cut short; a blank image is used",
                             wxLOG_Warning));
}

}  // namespace
