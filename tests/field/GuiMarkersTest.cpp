// Performer markers: where they are found, how they are tinted for the drill page, and the glyph names of 3D text.

#include "field/FieldTestSupport.h"
#include "foundation/Misc.h"
#include "performers/Performer.h"
#include "performers/PerformerMarker.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <boost/filesystem.hpp>

namespace {

// A 64 x 64 marker: a black square of the given size centred on transparency.
wxImage SquareMarker(int side, int width = 64, int height = 64)
{
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = std::abs(x - width / 2) < side / 2 && std::abs(y - height / 2) < side / 2;
            image.SetRGB(x, y, 0, 0, 0);
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    return image;
}

class GuiMarkersTest : public qvt::test::FieldTest {
protected:
    void SetUp() override
    {
        boost::filesystem::create_directories(m_resources.Path() + "/bitmaps/Markers/Upper");
        m_scoped = std::make_unique<qvt::test::ScopedResources>(m_resources.Path());
        SquareMarker(20).SaveFile(m_resources.File("bitmaps/Markers/X3.png"), wxBITMAP_TYPE_PNG);
        SquareMarker(30).SaveFile(m_resources.File("bitmaps/Markers/Box.png"), wxBITMAP_TYPE_PNG);
        SquareMarker(40).SaveFile(m_resources.File("bitmaps/Markers/Upper/A.png"), wxBITMAP_TYPE_PNG);
        FieldTest::SetUp();
    }
    void TearDown() override
    {
        FieldTest::TearDown();
        boost::system::error_code ignored;
        boost::filesystem::remove(m_userMarker, ignored);
        m_scoped.reset();
    }

    qvt::test::TempDir m_resources;
    std::unique_ptr<qvt::test::ScopedResources> m_scoped;
    std::string m_userMarker;
};

TEST_F(GuiMarkersTest, MarkersAreRegisteredByNameAndAUserFileWins)
{
    const auto& markers = gui->GetPerformerMarkers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers.begin()->first, "A.png");  // ordered by name: the fallback marker

    boost::filesystem::create_directories(qvt::misc::GetPerformerMarkersDir(false).ToStdString());
    m_userMarker = (qvt::misc::GetPerformerMarkersDir(true) + "X3.png").ToStdString();
    SquareMarker(50).SaveFile(m_userMarker, wxBITMAP_TYPE_PNG);
    PerformerMarker* marker = gui->FindPerformerMarker("X3.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsCreated());
    EXPECT_EQ(marker->GetName(), "X3");
    // The user's 50-pixel square, not the resources' 20-pixel one.
    EXPECT_EQ(marker->GetImage().GetRed(10, 32), 0);

    // A name from a drill cannot leave the marker folders.
    qvt::test::LogCapture log;
    PerformerMarker* box = gui->FindPerformerMarker("Box.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(gui->FindPerformerMarker("../../bitmaps/Markers/Box.png"), box);
    EXPECT_TRUE(log.Contains("Gui::FindPerformerMarker", wxLOG_Warning));
    EXPECT_EQ(gui->FindPerformerMarker("missing.png"), nullptr);
}

TEST_F(GuiMarkersTest, TheDrillPageMarkerTakesThePerformersColour)
{
    PerformerMarker* marker = gui->FindPerformerMarker("X3.png");
    ASSERT_NE(marker, nullptr);

    // Black: the marker's own bitmap.
    const wxBitmap plain = gui->CreatePerformerMarkerBitmap("X3.png", *wxBLACK);
    EXPECT_TRUE(plain.IsSameAs(marker->GetBitmap()));

    // Red: the black parts red, everything else masked away.
    const wxImage red = gui->CreatePerformerMarkerBitmap("X3.png", wxColour(255, 0, 0)).ConvertToImage();
    ASSERT_TRUE(red.HasMask());
    EXPECT_FALSE(red.IsTransparent(32, 32));
    EXPECT_EQ(red.GetRed(32, 32), 255);
    EXPECT_EQ(red.GetGreen(32, 32), 0);
    EXPECT_TRUE(red.IsTransparent(2, 2));
    // A white performer keeps its marker: white is then not the mask colour.
    const wxImage white = gui->CreatePerformerMarkerBitmap("X3.png", *wxWHITE).ConvertToImage();
    EXPECT_FALSE(white.IsTransparent(32, 32));
    EXPECT_TRUE(white.IsTransparent(2, 2));

    // An unknown marker: the error and the first marker by name.
    qvt::test::LogCapture log;
    const wxImage fallback = gui->CreatePerformerMarkerBitmap("nothing.png", wxColour(0, 0, 255)).ConvertToImage();
    EXPECT_TRUE(log.Contains("Gui::CreatePerformerMarkerBitmap marker does not exist: nothing.png", wxLOG_Error));
    EXPECT_FALSE(fallback.IsTransparent(32 - 18, 32));  // the 40-pixel "A.png"
}

TEST_F(GuiMarkersTest, PerformersTakeTheirMarkerBitmapFromTheFieldState)
{
    Performer performer;  // the default marker "X3.png"
    performer.SetColour(wxColour(0, 0, 255));
    const wxImage image = performer.GetMarkerBitmap().ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetBlue(32, 32), 255);
    EXPECT_EQ(image.GetRed(32, 32), 0);
    EXPECT_TRUE(image.IsTransparent(2, 2));
}

TEST(GuiGlyphNamesTest, CharactersNameTheirGlyphMarkers)
{
    const struct {
        wxUniChar character;
        const char* name;
    } cases[] = {
        {'A', "A.png"},   {'Z', "Z.png"},   {'a', "aa.png"},  {'q', "qq.png"}, {'0', "0.png"},
        {'9', "9.png"},   {'+', "+.png"},   {'-', "-.png"},   {'&', "and.png"}, {'*', "ast.png"},
        {'@', "at.png"},  {'^', "crt.png"}, {'$', "dlr.png"}, {'!', "ex.png"}, {'(', "lbr.png"},
        {'%', "per.png"}, {'#', "pnd.png"}, {'.', "prd.png"}, {')', "rbr.png"}, {'[', "ast.png"},
        {' ', "ast.png"}, {0x00E9, "ast.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gui::GetCharMarkerName(c.character), c.name) << static_cast<int>(c.character.GetValue());
}

TEST(PerformerMarkerTest, LoadsNameSymbolMaskAndSize)
{
    qvt::test::TempDir dir;
    wxImage image = SquareMarker(20, 128, 64);
    image.SetAlpha(0, 0, 127);
    image.SetAlpha(1, 0, 128);
    image.SaveFile(dir.File("pnd.png"), wxBITMAP_TYPE_PNG);

    PerformerMarker marker;
    ASSERT_TRUE(marker.Create(dir.File("pnd.png")));
    EXPECT_EQ(marker.GetName(), "pnd");
    EXPECT_EQ(marker.GetSymbol(), "#");
    EXPECT_FLOAT_EQ(PerformerMarker::HalfExtent(marker.GetImage().GetWidth()), 0.28125f);
    EXPECT_FLOAT_EQ(PerformerMarker::HalfExtent(marker.GetImage().GetHeight()), 0.140625f);
    // Alpha below 128 is masked white; 128 keeps its colour.
    EXPECT_TRUE(marker.GetImage().IsTransparent(0, 0));
    EXPECT_FALSE(marker.GetImage().IsTransparent(1, 0));
    EXPECT_TRUE(marker.GetBitmap().IsOk());

    const struct {
        const char* name;
        const char* symbol;
    } names[] = {{"A", "A"}, {"7.png", "7"}, {"and", "&"}, {"rbr", ")"}, {"aa", ""}, {"X3", ""}};
    for (const auto& n : names) {
        PerformerMarker named;
        named.SetSymbolFromName(n.name);
        EXPECT_EQ(named.GetSymbol(), n.symbol) << n.name;
    }

    qvt::test::LogCapture log;
    PerformerMarker missing;
    EXPECT_FALSE(missing.Create(dir.File("none.png")));
    EXPECT_FALSE(missing.IsCreated());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("PerformerMarker::Create File", wxLOG_Error));
}

} // namespace
