// Texts shaped once and shown as glyphs give the PDF file the toolkit's own drawing of them would give, byte for
// byte; texts the toolkit draws by other means are left to it.

#include "foundation/PageGlyphs.h"

#include "foundation/PdfDocument.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using GlyphDraw =
    std::function<void(wxGraphicsContext&, const wxFont&, const wxColour&, const wxString&, double, double)>;

struct GlyphPage {
    wxFont font;
    wxColour colour;
    double scale;
};

// A page of the texts in the font and colour, each drawn by draw at two places (the second from what the first
// left), under the user scale; the file's bytes without its creation date.
std::string WritePage(const std::string& path, const GlyphPage& page, const std::vector<wxString>& texts,
                      const GlyphDraw& draw)
{
    // The file must be closed before its bytes are read, and font and colour must be set on the
    // page before anything is drawn, because the toolkit's variant takes them from there.
    qvt::PdfDocument document;
    EXPECT_TRUE(document.Open(path));
    auto* dc = static_cast<wxGCDC*>(document.BeginPage(215.9, 279.4));
    dc->SetUserScale(page.scale, page.scale);
    dc->SetFont(page.font);
    dc->SetTextForeground(page.colour);
    wxGraphicsContext& context = *dc->GetGraphicsContext();
    // The places are not whole numbers, so a position rounded differently by the two ways of
    // drawing would change the bytes.
    double y = 40.3;
    for (const wxString& text : texts) {
        draw(context, page.font, page.colour, text, 30.6, y);
        draw(context, page.font, page.colour, text, 612.25, y + 7.7);
        y += 90.0;
    }
    document.EndPage();
    EXPECT_TRUE(document.Close()) << document.GetError();
    std::string bytes = qvt::test::ReadBytes(path);
    // The date depends on when the file is written and could differ between two otherwise equal
    // files. It is cut up to the end of its line, and the line break stays.
    const std::size_t date = bytes.find("/CreationDate");
    if (date != std::string::npos)
        bytes.erase(date, bytes.find('\n', date) - date);
    return bytes;
}

// Leaves the font and colour arguments unused: context.DrawText works with those WritePage has set
// on the page.
const GlyphDraw kToolkit = [](wxGraphicsContext& context, const wxFont&, const wxColour&, const wxString& text,
                              double x, double y) { context.DrawText(text, x, y); };

// The texts must differ from one another, since the last check expects one shaping for each. Seven
// texts drawn twice make fourteen draws but a count of 7, and the new PageGlyphs starts that count
// from nothing.
void ExpectSameFile(const GlyphPage& page, const std::vector<wxString>& texts, const std::string& what)
{
    qvt::test::TempDir dir("glyphs");
    const std::string folder(dir.Path());
    qvt::PageGlyphs glyphs;
    const std::string shown = WritePage(folder + "/glyphs.pdf", page, texts,
                                        [&](wxGraphicsContext& context, const wxFont& font, const wxColour& colour,
                                            const wxString& text, double x, double y) {
                                            // A false here would mean that the text was left to
                                            // the toolkit and nothing of it was drawn as glyphs.
                                            EXPECT_TRUE(glyphs.Draw(context, font, colour, text, x, y)) << text;
                                        });
    const std::string drawn = WritePage(folder + "/toolkit.pdf", page, texts, kToolkit);
    // Two empty results would compare equal, so an unwritten file is ruled out first.
    ASSERT_FALSE(drawn.empty());
    // Compared with == inside EXPECT_TRUE so that a failure prints the two sizes and not the whole
    // binary content.
    EXPECT_TRUE(shown == drawn) << what << ": the file differs from the toolkit's (" << shown.size() << " / "
                                << drawn.size() << " bytes)";
    EXPECT_EQ(glyphs.GetShapedCount(), texts.size()) << what;
}

// The zero width leaves the toolkit to choose the width that goes with the pixel height.
wxFont Sans(int pixels)
{
    return wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS));
}

// Draws on the graphics context of a PDF page.
void OnAPage(const std::function<void(wxGraphicsContext&)>& draw)
{
    qvt::test::TempDir dir("glyphs");
    qvt::PdfDocument document;
    // A failure here leaves this helper alone: draw is not run, and the calling test carries on
    // with the failure recorded.
    ASSERT_TRUE(document.Open(wxString(dir.Path()) + "/page.pdf"));
    draw(*static_cast<wxGCDC*>(document.BeginPage(215.9, 279.4))->GetGraphicsContext());
    document.EndPage();
    EXPECT_TRUE(document.Close()) << document.GetError();
}

} // namespace

TEST(PageGlyphsTest, TextsGiveTheBytesOfTheToolkitsOwnDrawing)
{
    // Labels and page texts: kerned pairs, a space, accents made of two characters, a ligature, Chinese from a
    // fallback face, right-to-left Arabic with its digits.
    const std::vector<wxString> texts = {
        "F12", "AVAWAY To. 1A", "B1 B2", wxString::FromUTF8("Fu\xC3\xA9 e\xCC\x81t\xC3\xA9"), "office fi",
        wxString::FromUTF8("\xE5\x9C\xBA\xE6\x99\xAF 12"),
        wxString::FromUTF8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 34")};
    // The scales lie below, at and above 1, so glyph sizes and positions are compared when shrunk
    // and when enlarged too.
    const struct {
        const char* what;
        GlyphPage page;
    } cases[] = {
        {"labels at a drill page's scale", {Sans(40), *wxBLACK, 0.351}},
        {"a bold face in colour", {Sans(23).Bold(), wxColour(200, 30, 90), 1.0}},
        {"an italic serif face at a large scale",
         {wxFont(wxFontInfo(wxSize(0, 17)).Family(wxFONTFAMILY_ROMAN).Italic()), wxColour(0, 90, 170), 2.75}},
    };
    for (const auto& c : cases)
        ExpectSameFile(c.page, texts, c.what);
}

TEST(PageGlyphsTest, FontsFollowTheDesktopsFontScalingAsTheToolkitsDo)
{
    GdkScreen* screen = gdk_screen_get_default();
    ASSERT_NE(screen, nullptr);
    const double resolution = gdk_screen_get_resolution(screen);
    // 120 against the usual 96 dots per inch gives the factor 1.25. The screen is shared by the
    // whole process, so the old value is restored below, which is reached even if a check inside
    // ExpectSameFile fails.
    gdk_screen_set_resolution(screen, 120.0);
    ExpectSameFile({Sans(40), *wxBLACK, 0.5}, {"F12", "AVAWAY"}, "fonts scaled by 1.25");
    gdk_screen_set_resolution(screen, resolution);
}

TEST(PageGlyphsTest, TextsTheToolkitDrawsByOtherMeansAreLeftToIt)
{
    OnAPage([](wxGraphicsContext& context) {
        qvt::PageGlyphs glyphs;
        const wxFont plain = Sans(30);
        const struct {
            const char* what;
            wxFont font;
            wxString text;
        } cases[] = {
            {"two lines", plain, "A1\nA2"},
            {"an underlined font", Sans(30).Underlined(), "A1"},
            {"a struck-through font", Sans(30).Strikethrough(), "A1"},
            {"a character no face has", plain, wxString::FromUTF8("A\xF3\xB0\x80\x80")},
            {"nothing", plain, ""},
        };
        // The result false tells the caller to draw the text itself.
        for (const auto& c : cases)
            EXPECT_FALSE(glyphs.Draw(context, c.font, *wxBLACK, c.text, 10, 10)) << c.what;
        // A plain text must still be taken after the refusals, by the same PageGlyphs object.
        EXPECT_TRUE(glyphs.Draw(context, plain, *wxBLACK, "A1", 10, 10));
    });
}

TEST(PageGlyphsTest, ATextIsShapedOnceForItsFontAndScale)
{
    OnAPage([](wxGraphicsContext& context) {
        qvt::PageGlyphs glyphs;
        // Sans makes a new font object each time, so the kept shape has to be found by what the
        // font is, not by which object it is. The place is not part of the shape either.
        for (int i = 0; i < 3; ++i)
            glyphs.Draw(context, Sans(30), *wxBLACK, "A1", 10 * i, 10);
        EXPECT_EQ(glyphs.GetShapedCount(), 1u);
        glyphs.Draw(context, Sans(30), *wxRED, "A1", 10, 30);  // the colour is not part of the shape
        EXPECT_EQ(glyphs.GetShapedCount(), 1u);
        glyphs.Draw(context, Sans(45), *wxBLACK, "A1", 10, 50);
        // The scale counts as well: the 30 pixel font was shaped at scale 1, and at scale 2 it is
        // shaped anew. With the 45 pixel font that makes 1 + 1 + 1 = 3.
        context.Scale(2.0, 2.0);
        glyphs.Draw(context, Sans(30), *wxBLACK, "A1", 10, 70);
        EXPECT_EQ(glyphs.GetShapedCount(), 3u);
    });
}
