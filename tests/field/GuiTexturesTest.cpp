// Images made fit for textures, and the floor image.

#include "field/FieldTestSupport.h"
#include "foundation/Misc.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>

namespace {

// Checks how pictures are made to fit texture sizes and how the floor image is found, loaded and
// dropped. A picture is padded to powers of two, and the fraction it fills is reported with it,
// since drawing needs that to leave out the padding. Loading builds on this sizing, and the floor
// image builds on loading, adding a search in the Canvases folder and a question to the user. The
// tests write their own image files, mostly into a temporary folder.
class GuiTexturesTest : public qvt::test::FieldTest {};

wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

// Each side grows to the next power of two, at least 2: 640 by 480 becomes 1024 by 512, filled to
// 0.625 and 0.9375. If either side exceeds 2048, the picture is resampled to 2048 by 2048 and
// fills it all, even when the other side is only 100.
TEST_F(GuiTexturesTest, ImagesArePaddedToPowersOfTwoOrResampled)
{
    const struct {
        int w, h;
        int expectedW, expectedH;
        float fractionX, fractionY;
    } cases[] = {
        {300, 300, 512, 512, 0.5859375f, 0.5859375f},
        {1024, 1024, 1024, 1024, 1.0f, 1.0f},
        {640, 480, 1024, 512, 0.625f, 0.9375f},
        {3000, 100, 2048, 2048, 1.0f, 1.0f},
        {2048, 2049, 2048, 2048, 1.0f, 1.0f},
        {1, 1, 2, 2, 0.5f, 0.5f},
        {2, 1, 2, 2, 1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        wxImage image = Filled(c.w, c.h, 200, 10, 20);
        VECTOR2 fraction;
        Gui::SizeImageForTexture(image, fraction);
        EXPECT_EQ(image.GetWidth(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(image.GetHeight(), c.expectedH) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fraction.x, c.fractionX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fraction.y, c.fractionY) << c.w << "x" << c.h;
        // The picture stays at the top-left corner, unscaled.
        EXPECT_EQ(image.GetRed(0, 0), 200);
        // The last column that both the picture and the result have: 299 for a width of 300 padded
        // to 512, 2047 for 3000 cut down to 2048.
        EXPECT_EQ(image.GetRed(c.expectedW - 1 < c.w ? c.expectedW - 1 : c.w - 1, 0), 200);
    }

    wxImage none;
    // Preset to 7 to show that an invalid image sets the fraction to zero rather than leaving it.
    VECTOR2 fraction(7.0f, 7.0f);
    Gui::SizeImageForTexture(none, fraction);
    EXPECT_EQ(fraction, VECTOR2(0.0f, 0.0f));
}

TEST_F(GuiTexturesTest, LoadAndSizeReportsMissingAndUnreadableFiles)
{
    qvt::test::TempDir dir;
    wxImage image = Filled(3, 3, 1, 2, 3);
    VECTOR2 extent(9.0f, 9.0f);
    qvt::test::LogCapture log;
    EXPECT_FALSE(gui->LoadAndSizeTextureForGL(dir.File("missing.png"), image, extent));
    EXPECT_TRUE(log.Contains("IMAGE " + dir.File("missing.png") + " Does Not Exist!!!", wxLOG_Error));
    // A missing file must leave the caller's image and extent as they were.
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(extent, VECTOR2(9.0f, 9.0f));

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir.File("text.png")) << "not an image";
    EXPECT_FALSE(gui->LoadAndSizeTextureForGL(dir.File("text.png"), image, extent));
    EXPECT_TRUE(log.Contains("exists but will not load.", wxLOG_Error));

    Filled(640, 480, 5, 6, 7).SaveFile(dir.File("floor.png"), wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(gui->LoadAndSizeTextureForGL(dir.File("floor.png"), image, extent));
    EXPECT_EQ(image.GetSize(), wxSize(1024, 512));
    EXPECT_EQ(extent, VECTOR2(0.625f, 0.9375f));
}

TEST_F(GuiTexturesTest, FloorImageLoadsFromItsPathOrTheCanvasesFolderAndKeepsTheOldOneOnFailure)
{
    qvt::test::TempDir dir;
    Filled(300, 200, 9, 9, 9).SaveFile(dir.File("grass.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(gui->LoadFloorTexture(dir.File("grass.png")));
    EXPECT_EQ(gui->GetFloorTexturePath(), dir.File("grass.png"));
    // The bitmap keeps the picture's own size; only the extent refers to the padded 512 by 256
    // texture.
    EXPECT_EQ(gui->GetFloorBitmap().GetSize(), wxSize(300, 200));
    EXPECT_EQ(gui->GetFloorTextureExtent(), VECTOR2(300.0f / 512.0f, 200.0f / 256.0f));
    EXPECT_FALSE(gui->IsUsingTexture());  // the caller switches it on

    // A moved image is found by its name in the Canvases folder.
    const wxString canvases = qvt::misc::GetCanvasesDir(true);
    wxFileName::Mkdir(canvases, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Filled(64, 64, 1, 1, 1).SaveFile(canvases + "moved.png", wxBITMAP_TYPE_PNG);
    // The folder in this path does not exist, so only the file name can lead to the image. The
    // stored path becomes the place where it was found.
    ASSERT_TRUE(gui->LoadFloorTexture(dir.File("gone/moved.png")));
    EXPECT_EQ(gui->GetFloorTexturePath(), canvases + "moved.png");
    // This folder is not the temporary one, so the file has to be removed by hand.
    wxRemoveFile(canvases + "moved.png");

    // Not found, and the user declines to look for it: the old image stays.
    prompt.AnswerMessageBox(wxNO);
    EXPECT_FALSE(gui->LoadFloorTexture(dir.File("nowhere.png")));
    EXPECT_EQ(gui->GetFloorTexturePath(), canvases + "moved.png");
    EXPECT_EQ(gui->GetFloorBitmap().GetSize(), wxSize(64, 64));
    // One question in all: the two loads that succeeded did not ask.
    EXPECT_EQ(prompt.Questions().size(), 1u);

    gui->Reset();
    EXPECT_TRUE(gui->GetFloorTexturePath().empty());
    EXPECT_FALSE(gui->GetFloorBitmap().IsOk());
    // Without an image the extent is the full texture, not zero.
    EXPECT_EQ(gui->GetFloorTextureExtent(), VECTOR2(1.0f, 1.0f));
}

} // namespace
