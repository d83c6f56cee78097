// The 3D view keeps the sky box and the field of its last frame: a frame of the same view copies them back, and
// one of another camera or of a field made again draws them afresh, pixel for pixel as a first frame would. The
// scenery kept with them keeps its depth, so that it still hides what stands behind it.

#include "views/FieldRenderSupport.h"

#include "field/FieldBackdrop.h"
#include "field/VenueProps.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qvt::test::FieldRenderTest;

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

TEST_F(FieldRenderTest, TheBackdropOfTheSameViewComesBackPixelForPixelAndANewViewIsDrawnAfresh)
{
    LookFrom(VECTOR3(0.0f, -19.0f, 6.5f), VECTOR3(0.0f, 1.0f, 0.0f));
    const wxImage first = Render();
    EXPECT_TRUE(SamePixels(Render(), first));

    // Another camera: the frame is the one a field made afresh for that camera gives.
    camera.SetLocationAndFocus(VECTOR3(4.0f, -15.0f, 5.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    const wxImage moved = Render();
    EXPECT_FALSE(SamePixels(moved, first));
    gui->CreateField();
    EXPECT_TRUE(SamePixels(Render(), moved));

    // Another field: the paper surface replaces the grass in the next frame.
    GetCurrentDisplaySettings()->SetCanvasTexture(CANVAS_TEXTURE_PAPER);
    gui->CreateField();
    const wxImage paper = Render();
    EXPECT_FALSE(SamePixels(paper, moved));
    SaveScreenshot(paper, "backdrop-paper.png");
}

wxColour PixelAt(int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return wxColour(rgb[0], rgb[1], rgb[2]);
}

TEST_F(FieldRenderTest, AKeptBackdropIsRestoredOnlyForItsOwnView)
{
    // By frame-buffer blits where the context has them, and as a textured quad where it has none.
    for (const bool blits : {true, false}) {
        SCOPED_TRACE(blits ? "blits" : "a textured quad");
        LookDown(0.0f, 0.0f, 0.031f);
        camera.ApplyProjection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glColor3f(1.0f, 1.0f, 0.0f);
        glBegin(GL_TRIANGLES);
        glVertex3f(-3.0f, -3.0f, 0.0f);
        glVertex3f(3.0f, -3.0f, 0.0f);
        glVertex3f(0.0f, 4.0f, 0.0f);
        glEnd();
        FieldBackdrop backdrop;
        backdrop.AllowBlits(blits);
        const FieldBackdrop::View view = FieldBackdrop::View::Current(702, VECTOR3(), 1);
        backdrop.Keep(view);
        EXPECT_EQ(backdrop.KeepsByBlit(), blits);
        const wxColour centre = PixelAt(kWidth / 2, kHeight / 2);
        const wxColour corner = PixelAt(2, 2);
        EXPECT_EQ(centre, wxColour(255, 255, 0));
        EXPECT_EQ(corner, wxColour(51, 102, 153));

        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        FieldBackdrop::View other = view;
        other.revision = 2;
        EXPECT_FALSE(backdrop.Restore(other));
        EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), wxColour(0, 0, 0));
        ASSERT_TRUE(backdrop.Restore(view));
        EXPECT_EQ(PixelAt(kWidth / 2, kHeight / 2), centre);
        EXPECT_EQ(PixelAt(2, 2), corner);
        EXPECT_EQ(PixelAt(kWidth - 1, kHeight - 1), corner);
        // The restore leaves the state it found: blending and the depth test as they were.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        backdrop.Release(true);
        EXPECT_FALSE(backdrop.Restore(view));
    }
}

// A window painted for a size it does not have yet (a frame grown where no window manager runs) draws into GL
// buffers smaller than its viewport. What lies beyond them was never drawn: kept, it came back black in every later
// frame of the view, long after the window had its size.
TEST_F(FieldRenderTest, ABackdropIsKeptOnlyWhenItsWholeViewportWasDrawn)
{
    LookDown(0.0f, 0.0f, 0.031f);
    FieldBackdrop backdrop;
    // Viewports reaching beyond the frame buffer on either side, and two that fit.
    const struct {
        int viewport[4];
        bool kept;
    } cases[] = {
        {{0, 0, kWidth + 400, kHeight + 300}, false},
        {{0, 0, kWidth + 1, kHeight}, false},
        {{0, 0, kWidth, kHeight + 1}, false},
        {{100, 50, kWidth - 100, kHeight - 50}, true},
        {{0, 0, kWidth, kHeight}, true},
    };
    for (const auto& c : cases) {
        glViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const FieldBackdrop::View view = FieldBackdrop::View::Current(702, VECTOR3(), 1);
        backdrop.Keep(view);
        EXPECT_EQ(backdrop.Restore(view), c.kept)
            << "viewport " << c.viewport[0] << "," << c.viewport[1] << " " << c.viewport[2] << "x" << c.viewport[3];
    }
    glViewport(0, 0, kWidth, kHeight);
    backdrop.Release(true);
}

// Yellow boxes standing on the ground, drawn with the depth test as the performers are.
void DrawStandingBox(float x0, float y0, float x1, float y1, float height)
{
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    for (float y : {y0, y1}) {
        glVertex3f(x0, y, 0.0f);
        glVertex3f(x1, y, 0.0f);
        glVertex3f(x1, y, height);
        glVertex3f(x0, y, height);
    }
    glEnd();
}

int YellowPixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) < 60;
    return count;
}

TEST_F(FieldRenderTest, SceneryKeptWithTheFieldStillHidesWhatStandsBehindIt)
{
    GlobalSettings::GetInstance()->SetVenueType(VENUE_STANDS);
    GetCurrentDisplaySettings()->SetShowScenery(true);
    LookFrom(VECTOR3(-6.0f, -6.0f, 2.5f), VECTOR3(2.0f, 14.0f, 1.5f));
    gui->GetVenueProps().CreateProps();
    // One box in front of the far stands, one behind them, where the stands hide it.
    const auto boxes = [] {
        DrawStandingBox(-3.0f, 9.0f, -1.0f, 9.5f, 1.0f);
        DrawStandingBox(-2.0f, 23.0f, 4.0f, 23.5f, 2.5f);
    };
    const wxImage front = Render([] { DrawStandingBox(-3.0f, 9.0f, -1.0f, 9.5f, 1.0f); }, true);
    // The stands drawn last over the boxes, as every frame drew them before they were kept.
    const wxImage last = Render([&] {
        boxes();
        gui->DrawVenueProps(GL_RENDER);
    });
    const wxImage kept = Render(boxes, true);
    ASSERT_TRUE(sceneryKept) << "the scenery could not be kept with its depth";
    const wxImage restored = Render(boxes, true);
    EXPECT_TRUE(sceneryKept);
    SaveScreenshot(restored, "backdrop-scenery-kept.png");

    EXPECT_TRUE(SamePixels(restored, kept));
    EXPECT_GT(YellowPixels(front), 200);
    // The box behind the stands adds nothing: the stands hide it in the kept frame as when drawn last.
    EXPECT_NEAR(YellowPixels(restored), YellowPixels(front), 10);
    EXPECT_NEAR(YellowPixels(last), YellowPixels(front), 10);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += qvt::test::MostColourDifference(restored, last, wxPoint(x, y), 0) > 60;
    EXPECT_LT(differing, kWidth * kHeight / 500);
}

} // namespace
