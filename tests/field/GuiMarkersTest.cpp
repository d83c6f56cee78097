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

#include <algorithm>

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

// The rows and columns a glyph's ink spans (its opaque pixels); top is -1 when it has none.
struct GlyphInk {
    int top = -1, bottom = -1, left = -1, right = -1;
    double Middle() const { return (left + right) / 2.0; }
};

GlyphInk InkOf(const PerformerMarker& glyph)
{
    GlyphInk ink;
    const wxImage& image = glyph.GetImage();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y)) {
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

// The stock glyphs of the resource folder: characters without one of their own get a glyph drawn in their look
// the first time they are written, and only what has nothing to show stands as "*".
using GuiGlyphsTest = qvt::test::FieldTest;

TEST_F(GuiGlyphsTest, CharactersWithoutAStockGlyphGetOneDrawnInItsLook)
{
    PerformerMarker* star = gui->FindCharMarker('*');
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->GetName(), "ast");

    // Each beside the stock glyph of its base letter: the same middle, the same baseline (but for the stroke of
    // the O, which reaches below it), ink above the base letter's where an accent stands on it.
    const struct {
        wxUniChar character;
        wxUniChar base;
        bool accentAbove;
        bool onBaseline;
    } cases[] = {
        {0x00C9, 'E', true, true},   // É
        {0x00D8, 'O', false, false}, // Ø
        {0x00FC, 'u', true, true},   // ü
        {0x00E7, 'c', false, false}, // ç: the cedilla hangs below
        {0x00D1, 'N', true, true},   // Ñ
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character.GetValue()));
        PerformerMarker* glyph = gui->FindCharMarker(c.character);
        PerformerMarker* base = gui->FindCharMarker(c.base);
        ASSERT_NE(glyph, nullptr);
        ASSERT_NE(base, nullptr);
        EXPECT_NE(glyph, star);
        EXPECT_NE(glyph, base);
        EXPECT_EQ(glyph->GetSymbol(), wxString(c.character));
        EXPECT_EQ(glyph->GetImage().GetWidth(), 64);
        EXPECT_EQ(glyph->GetImage().GetHeight(), 64);
        const GlyphInk ink = InkOf(*glyph), stock = InkOf(*base);
        ASSERT_GE(ink.top, 0) << "the glyph has ink";
        ASSERT_GE(stock.top, 0);
        EXPECT_NEAR(ink.Middle(), stock.Middle(), 3.0);
        if (c.onBaseline) {
            EXPECT_NEAR(ink.bottom, stock.bottom, 2);
        }
        if (c.accentAbove) {
            EXPECT_LT(ink.top, stock.top - 4);
        }
        EXPECT_EQ(gui->FindCharMarker(c.character), glyph) << "made once";
    }

    // Made glyphs outlive a new reading of the marker folders, which only forgets the look-ups.
    PerformerMarker* eacute = gui->FindCharMarker(0x00C9);
    gui->RegisterPerformerMarkers();
    EXPECT_EQ(gui->FindCharMarker(0x00C9), eacute);

    // A space and brackets are glyphs too: blank, and drawn.
    PerformerMarker* space = gui->FindCharMarker(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_NE(space, star);
    EXPECT_LT(InkOf(*space).top, 0);
    PerformerMarker* bracket = gui->FindCharMarker('[');
    ASSERT_NE(bracket, nullptr);
    EXPECT_NE(bracket, star);
    EXPECT_GE(InkOf(*bracket).top, 0);
    // A character wider than the glyph's square is narrowed to fit it.
    PerformerMarker* wide = gui->FindCharMarker(0x2030);  // ‰
    ASSERT_NE(wide, nullptr);
    const GlyphInk wideInk = InkOf(*wide);
    EXPECT_GT(wideInk.left, 0);
    EXPECT_LT(wideInk.right, 63);
    EXPECT_GT(wideInk.right - wideInk.left, 45);
    // A control character has nothing to show: "*" stands for it.
    EXPECT_EQ(gui->FindCharMarker('\t'), star);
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
