// Marker images and label texts drawn as sprites of the page's scale land where, and look as, the graphics
// context draws them itself; each is made once for a scale.

#include "foundation/PageSprites.h"

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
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

} // namespace
