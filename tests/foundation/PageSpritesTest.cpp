// Marker images and label texts drawn as sprites of the page's scale land where, and look as, the graphics
// context draws them itself; each is made once for a scale.

#include "foundation/PageSprites.h"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// A disc of red with soft edges on a transparent square.
wxBitmap Disc(int size)
{
    wxImage image(size, size, true);
    image.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) - size * 0.4;
            image.SetRGB(x, y, 220, 30, 40);
            image.SetAlpha(x, y, static_cast<unsigned char>(std::clamp(128.0 - d * 128.0, 0.0, 255.0)));
        }
    return wxBitmap(image);
}

// A page area drawn under a scale and a device origin that put items between whole pixels.
wxImage Page(const std::function<void(wxGCDC&)>& draw, double scale = 0.37)
{
    wxBitmap bitmap(320, 200, 24);
    {
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(17, 23);
        dc.SetUserScale(scale, scale);
        dc.SetFont(wxFontInfo(wxSize(0, 40)).Family(wxFONTFAMILY_SWISS));
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// The ink of a region (255 - brightness, summed) and its centre of mass.
struct Ink {
    double amount = 0;
    double x = 0;
    double y = 0;
};

Ink InkOf(const wxImage& image, const wxRect& region)
{
    Ink ink;
    for (int y = region.GetTop(); y <= region.GetBottom(); ++y)
        for (int x = region.GetLeft(); x <= region.GetRight(); ++x) {
            const double dark = 255.0 - (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3.0;
            ink.amount += dark;
            ink.x += dark * x;
            ink.y += dark * y;
        }
    if (ink.amount > 0) {
        ink.x /= ink.amount;
        ink.y /= ink.amount;
    }
    return ink;
}

void ExpectAlike(const Ink& sprite, const Ink& direct)
{
    ASSERT_GT(direct.amount, 1000.0);
    EXPECT_NEAR(sprite.amount / direct.amount, 1.0, 0.08);
    EXPECT_NEAR(sprite.x, direct.x, 0.75);
    EXPECT_NEAR(sprite.y, direct.y, 0.75);
}

TEST(PageSpritesTest, SpritesLandWhereAndLookAsTheContextDrawsThem)
{
    const wxBitmap disc = Disc(64);
    const wxRect markerRect(101, 83, 32, 32);
    const wxPoint textAt(300, 260);
    const wxImage direct = Page([&](wxGCDC& dc) {
        dc.GetGraphicsContext()->DrawBitmap(disc, markerRect.x, markerRect.y, markerRect.width, markerRect.height);
        dc.DrawText("A12", textAt);
    });
    qvt::PageSprites sprites;
    wxSize measured;
    const wxImage drawn = Page([&](wxGCDC& dc) {
        ASSERT_TRUE(sprites.Begin(*dc.GetGraphicsContext()));
        sprites.DrawBitmap(disc, markerRect);
        measured = sprites.GetTextExtent(dc, "A12");
        EXPECT_EQ(measured, dc.GetTextExtent("A12"));
        sprites.DrawText(dc, "A12", textAt);
    });
    // The marker's pixels (left) and the text's (right), apart on the page.
    ExpectAlike(InkOf(drawn, wxRect(40, 40, 70, 70)), InkOf(direct, wxRect(40, 40, 70, 70)));
    ExpectAlike(InkOf(drawn, wxRect(120, 100, 150, 60)), InkOf(direct, wxRect(120, 100, 150, 60)));
}

TEST(PageSpritesTest, EachSpriteIsMadeOnceForAScale)
{
    const wxBitmap disc = Disc(64);
    qvt::PageSprites sprites;
    const auto draw = [&](wxGCDC& dc) {
        ASSERT_TRUE(sprites.Begin(*dc.GetGraphicsContext()));
        for (int i = 0; i < 3; ++i) {
            sprites.DrawBitmap(disc, wxRect(40 * i, 20, 32, 32));
            sprites.DrawText(dc, "A1", wxPoint(40 * i, 100));
        }
        sprites.DrawText(dc, "A2", wxPoint(0, 200));
    };
    Page(draw);
    EXPECT_EQ(sprites.GetSpriteCount(), 3u);
    Page(draw);
    EXPECT_EQ(sprites.GetSpriteCount(), 3u);
    // Another scale: the sprites of the old one go.
    Page([&](wxGCDC& dc) {
        ASSERT_TRUE(sprites.Begin(*dc.GetGraphicsContext()));
        sprites.DrawBitmap(disc, wxRect(0, 0, 32, 32));
    }, 0.5);
    EXPECT_EQ(sprites.GetSpriteCount(), 1u);
    // A turned page is not drawn through sprites.
    Page([&](wxGCDC& dc) {
        wxGraphicsContext* context = dc.GetGraphicsContext();
        context->Rotate(0.3);
        EXPECT_FALSE(sprites.Begin(*context));
    });
}

// A vector page (a PDF page) draws the context's own way, with what it made kept for the pages after it: a marker
// image as the context scales it, a new image of the same size (a performer given another colour) as itself, and
// the texts in the page's own drawing, each measured in the font it is drawn in.
TEST(PageSpritesTest, AVectorPageDrawsAsTheContextWithWhatItMadeKept)
{
    const wxBitmap disc = Disc(64);
    const wxRect markerRect(101, 83, 32, 32);
    const wxImage direct = Page([&](wxGCDC& dc) {
        dc.GetGraphicsContext()->DrawBitmap(disc, markerRect.x, markerRect.y, markerRect.width, markerRect.height);
    });
    qvt::PageSprites sprites;
    for (int page = 0; page < 2; ++page) {
        const wxImage drawn = Page([&](wxGCDC& dc) {
            ASSERT_TRUE(sprites.BeginVector(*dc.GetGraphicsContext()));
            EXPECT_TRUE(sprites.IsVector());
            sprites.DrawBitmap(disc, markerRect);
            EXPECT_EQ(sprites.GetTextExtent(dc, "A12"), dc.GetTextExtent("A12"));
            // Drawn by the page itself, not here.
            sprites.DrawText(dc, "A12", wxPoint(300, 260));
            dc.SetFont(wxFontInfo(wxSize(0, 90)).Family(wxFONTFAMILY_SWISS));
            EXPECT_EQ(sprites.GetTextExtent(dc, "A12"), dc.GetTextExtent("A12"));
        });
        SCOPED_TRACE(page);
        ASSERT_EQ(drawn.GetSize(), direct.GetSize());
        EXPECT_EQ(std::memcmp(drawn.GetData(), direct.GetData(), static_cast<std::size_t>(direct.GetWidth()) *
                                                                     static_cast<std::size_t>(direct.GetHeight()) * 3),
                  0)
            << "as the context draws it, and no text";
        EXPECT_EQ(sprites.GetSpriteCount(), 3u);
    }
    // Another image at the same place is drawn as itself.
    wxImage green = Disc(64).ConvertToImage();
    for (int y = 0; y < green.GetHeight(); ++y)
        for (int x = 0; x < green.GetWidth(); ++x)
            green.SetRGB(x, y, 20, 200, 40);
    const wxBitmap recoloured(green);
    const wxImage drawn = Page([&](wxGCDC& dc) {
        ASSERT_TRUE(sprites.BeginVector(*dc.GetGraphicsContext()));
        sprites.DrawBitmap(recoloured, markerRect);
    });
    const wxPoint centre(17 + static_cast<int>((markerRect.x + 16) * 0.37),
                         23 + static_cast<int>((markerRect.y + 16) * 0.37));
    EXPECT_GT(drawn.GetGreen(centre.x, centre.y), 150);
    EXPECT_LT(drawn.GetRed(centre.x, centre.y), 100);
}

} // namespace
