/*
 * Checks text placement by comparing pixels, and text truncation by comparing strings. Render runs
 * a drawing function on a fresh white bitmap; the placement tests pass when the function under
 * test leaves the same pixels as a plain wxDC call whose position was worked out from Measure.
 * Both helpers set up their context through Prepare, so the measured sizes belong to the font that
 * is drawn. The truncation tests run first with a made-up measure of ten units a character, then
 * with a real context.
 */
#include "foundation/TextDrawing.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <cstring>
#include <functional>

namespace misc = qvt::misc;

namespace {

// Far enough inside the 240 by 160 bitmap that text moved by an ascent, or turned about the point,
// still leaves pixels to compare.
const wxPoint kPoint(120, 60);

void Prepare(wxDC& dc)
{
    dc.SetFont(wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(*wxBLACK);
}

// What a drawing leaves on a white bitmap.
wxImage Render(const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(240, 160, 24);
    {
        // The inner block destroys the context, and so deselects the bitmap, before the pixels are
        // read back.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        Prepare(dc);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

bool Same(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, so memcmp cannot run past the smaller buffer. wxImage keeps
    // three bytes a pixel, red, green and blue.
    return a.GetSize() == b.GetSize() && std::memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
}

struct Extent {
    // The height includes the descent, so a height of 20 with a descent of 4 puts the baseline 16
    // below the top.
    wxCoord width = 0, height = 0, descent = 0;
    wxCoord Ascent() const { return height - descent; }
};

Extent Measure(const wxString& text)
{
    // Measuring needs a context with a bitmap selected but draws nothing, so one pixel is enough.
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC dc(bitmap);
    Prepare(dc);
    Extent extent;
    dc.GetTextExtent(text, &extent.width, &extent.height, &extent.descent);
    return extent;
}

} // namespace

TEST(TextDrawingTest, DrawTextAtAndCentredPlaceTheTopOrTheBaselineOnThePoint)
{
    const wxString text = "Set 12";
    const Extent e = Measure(text);
    ASSERT_GT(e.Ascent(), 0);
    const wxImage atTop = Render([&](wxDC& dc) { dc.DrawText(text, kPoint); });
    const wxImage onBaseline = Render([&](wxDC& dc) { dc.DrawText(text, kPoint.x, kPoint.y + e.Ascent()); });
    // If both references looked alike, the checks below would pass even with the last argument
    // ignored.
    ASSERT_FALSE(Same(atTop, onBaseline));

    EXPECT_TRUE(Same(Render([&](wxDC& dc) { misc::DrawTextAt(dc, text, kPoint, false); }), atTop));
    EXPECT_TRUE(Same(Render([&](wxDC& dc) { misc::DrawTextAt(dc, text, kPoint, true); }), onBaseline));

    // Integer division: a width of 45 moves the text 22 to the left.
    const int left = kPoint.x - e.width / 2;
    EXPECT_TRUE(Same(Render([&](wxDC& dc) { misc::DrawTextCentred(dc, text, kPoint, false); }),
                     Render([&](wxDC& dc) { dc.DrawText(text, left, kPoint.y); })));
    EXPECT_TRUE(Same(Render([&](wxDC& dc) { misc::DrawTextCentred(dc, text, kPoint, true); }),
                     Render([&](wxDC& dc) { dc.DrawText(text, left, kPoint.y + e.Ascent()); })));
}

TEST(TextDrawingTest, DrawRotatedTextMovesUpsideDownTextTheOtherWay)
{
    const wxString text = "Tuba 3";
    const int ascent = Measure(text).Ascent();
    struct Case { double angle; bool lower; int dy; };
    // With the flag set, the rows at 176, 180 and 184.5 degrees move up by the ascent, and those
    // at 175 and 185 already move down. The angle is taken as given: -180 and 540 look the same as
    // 180 but move down. Without the flag nothing moves.
    const Case cases[] = {
        {180, true, -ascent}, {176, true, -ascent}, {184.5, true, -ascent},
        {175, true, ascent},  {185, true, ascent},  {-180, true, ascent}, {540, true, ascent},
        {90, true, ascent},   {0, true, ascent},    {180, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_TRUE(Same(Render([&](wxDC& dc) { misc::DrawRotatedText(dc, text, kPoint, c.angle, c.lower); }),
                         Render([&](wxDC& dc) { dc.DrawRotatedText(text, kPoint.x, kPoint.y + c.dy, c.angle); })));
    }
}

TEST(TextDrawingTest, TruncateKeepsTheLongestPrefixThatFitsWithTheSuffix)
{
    int measured = 0;
    const auto tenPerCharacter = [&measured](const wxString& text) {
        ++measured;
        return static_cast<int>(text.length()) * 10;
    };
    struct Case { const char* text; float maxWidth; const char* suffix; const char* expected; };
    // In 89 units the nine characters (90) do not fit; "Perfo..." takes 80 and one more letter
    // would take 90. The empty text measures 0, which fits in 0 but not in -1, where the suffix
    // stands alone.
    const Case cases[] = {
        {"Performer", 90, "...", "Performer"},   // fits exactly: no suffix
        {"Performer", 89, "...", "Perfo..."},
        {"Performer", 40, "...", "P..."},
        {"Performer", 5, "...", "P..."},          // never less than one character
        {"Ab", 19, "..", "A.."},
        {"", -1, "...", "..."},
        {"", 0, "...", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.maxWidth));
        EXPECT_EQ(misc::TruncateTextToWidth(tenPerCharacter, c.text, c.maxWidth, c.suffix), c.expected);
    }

    // A halving search: one measure of the whole text, then about log2(length) candidates.
    measured = 0;
    // 5005 units hold 500 characters, two of which are the suffix, leaving 498.
    EXPECT_EQ(misc::TruncateTextToWidth(tenPerCharacter, wxString('x', 1000), 5005, "..").length(), 498u + 2);
    // log2(1000) is just under 10, so 12 leaves room for the measure of the whole text and one
    // more.
    EXPECT_LE(measured, 12);
}

TEST(TextDrawingTest, TruncateMeasuresWithTheContextsFont)
{
    const wxString text = "Trumpet section leader";
    // The limit is the measured width of the expected answer, so the test does not depend on which
    // font the machine supplies.
    const float maxWidth = Measure("Trumpet s...").width;
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC dc(bitmap);
    Prepare(dc);
    EXPECT_EQ(misc::TruncateTextToWidth(dc, text, maxWidth, "..."), "Trumpet s...");
    EXPECT_EQ(misc::TruncateTextToWidth(dc, text, Measure(text).width, "..."), text);
}
