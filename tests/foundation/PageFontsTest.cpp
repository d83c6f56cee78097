// Lines drawn as one path look as drawn one by one, and fonts of a pixel height made once are the fonts the
// toolkit makes each time.

#include "foundation/PageFonts.h"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

// A page under a scale that puts the lines between whole pixels, as the field of a drill page is.
wxImage Draw(bool graphics, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(240, 160, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        std::unique_ptr<wxGCDC> context = graphics ? std::make_unique<wxGCDC>(memory) : nullptr;
        wxDC& dc = context ? static_cast<wxDC&>(*context) : static_cast<wxDC&>(memory);
        dc.SetDeviceOrigin(7, 5);
        dc.SetUserScale(0.37, 0.37);
        draw(dc);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

TEST(PageFontsTest, BatchedLinesLookAsLinesDrawnOneByOne)
{
    struct Case {
        const char* name;
        int width;
        std::vector<Segment> lines;
    };
    // Lines apart from each other: drawn as one path, nothing may join them.
    const Case cases[] = {
        {"a grid's rows and columns apart", 1, {{20, 30, 500, 30}, {20, 90, 500, 90}, {600, 20, 600, 380}}},
        {"hash marks of a wide pen", 5, {{40, 200, 40, 260}, {100, 200, 100, 260}, {160, 260, 160, 200}}},
        {"slanting and backwards", 3, {{500, 300, 300, 380}, {620, 40, 560, 160}}},
    };
    for (const Case& c : cases) {
        for (const bool graphics : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (graphics ? " on a graphics context" : " on a plain context"));
            auto pen = [&](wxDC& dc) { dc.SetPen(wxPen(wxColour(90, 90, 90), c.width)); };
            const wxImage single = Draw(graphics, [&](wxDC& dc) {
                pen(dc);
                for (const Segment& s : c.lines)
                    dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
            });
            const wxImage batched = Draw(graphics, [&](wxDC& dc) {
                pen(dc);
                qvt::misc::LineBatch batch(dc);
                for (const Segment& s : c.lines)
                    batch.Add(s.x1, s.y1, s.x2, s.y2);
            });
            EXPECT_TRUE(SamePixels(single, batched));
        }
    }
}

// The pen of the moment the lines are drawn: a batch flushed before its pen changes keeps the first pen.
TEST(PageFontsTest, ABatchFlushedBeforeThePenChangesKeepsItsPen)
{
    const wxImage image = Draw(true, [](wxDC& dc) {
        dc.SetPen(wxPen(*wxRED, 8));
        qvt::misc::LineBatch batch(dc);
        batch.Add(40, 100, 400, 100);
        batch.Flush();
        dc.SetPen(wxPen(*wxBLUE, 8));
        batch.Add(40, 300, 400, 300);
    });
    const int y1 = 5 + static_cast<int>(100 * 0.37);
    const int y2 = 5 + static_cast<int>(300 * 0.37);
    const int x = 7 + static_cast<int>(200 * 0.37);
    EXPECT_GT(image.GetRed(x, y1), 200);
    EXPECT_LT(image.GetBlue(x, y1), 80);
    EXPECT_GT(image.GetBlue(x, y2), 200);
    EXPECT_LT(image.GetRed(x, y2), 80);
}

// What is drawn after FlushUnder lies over the waiting lines it comes near, as over lines drawn at once: a
// rectangle across a line, over the end a wide pen rounds past the line's end, and one apart by less than the
// edges the renderer smooths; one far from every line leaves them waiting and the picture is the same.
TEST(PageFontsTest, WhatIsDrawnAfterFlushUnderLiesOverTheLinesItComesNear)
{
    const std::vector<Segment> lines = {{40, 60, 300, 60}, {400, 100, 400, 340}, {60, 300, 200, 220}};
    const struct {
        const char* name;
        wxRect rect;
    } cases[] = {
        {"across a line", wxRect(150, 20, 40, 80)},
        {"over the rounded end of a wide pen", wxRect(302, 40, 30, 40)},
        {"less than a device pixel from a line", wxRect(120, 67, 50, 30)},
        {"far from every line", wxRect(520, 300, 60, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto setup = [](wxDC& dc) {
            wxPen pen(wxColour(90, 90, 90), 12);
            dc.SetPen(pen);
            dc.SetBrush(wxBrush(wxColour(30, 60, 200)));
        };
        auto cover = [&](wxDC& dc) {
            const wxPen pen = dc.GetPen();
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(c.rect);
            dc.SetPen(pen);
        };
        const wxImage single = Draw(true, [&](wxDC& dc) {
            setup(dc);
            for (const Segment& s : lines)
                dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
            cover(dc);
        });
        const wxImage batched = Draw(true, [&](wxDC& dc) {
            setup(dc);
            qvt::misc::LineBatch batch(dc);
            for (const Segment& s : lines)
                batch.Add(s.x1, s.y1, s.x2, s.y2);
            batch.FlushUnder(c.rect);
            cover(dc);
        });
        EXPECT_TRUE(SamePixels(single, batched));
    }
}

TEST(PageFontsTest, AFontOfAPixelHeightIsTheOneTheToolkitMakes)
{
    const wxFont faces[] = {wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)),
                            wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold()),
                            wxFont(wxFontInfo(20).Family(wxFONTFAMILY_MODERN))};
    for (const wxFont& face : faces) {
        for (const int height : {7, 20, 45, 80}) {
            SCOPED_TRACE(face.GetNativeFontInfoDesc() + wxString::Format(" at %d pixels", height));
            wxFont expected = face;
            expected.SetPixelSize(wxSize(0, height));
            for (int ask = 0; ask < 2; ++ask) {
                wxFont made = qvt::misc::WithPixelHeight(face, height);
                EXPECT_EQ(made.GetNativeFontInfoDesc(), expected.GetNativeFontInfoDesc());
                EXPECT_EQ(made.GetPixelSize(), expected.GetPixelSize());
                // What a caller does to its font afterwards stays with its own copy.
                made.SetWeight(wxFONTWEIGHT_LIGHT);
                made.SetPointSize(made.GetPointSize() + 3);
            }
        }
    }
    EXPECT_FALSE(qvt::misc::WithPixelHeight(wxNullFont, 20).IsOk());
}

} // namespace
