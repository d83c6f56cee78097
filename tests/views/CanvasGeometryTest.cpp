// The 3D canvas's plain geometry: the pane bands at its edges and the field point under the mouse.

#include "views/Camera.h"
#include "views/CanvasGeometry.h"

#include <gtest/gtest.h>

namespace {

using qvt::views::CanvasEdge;

// On a height of 600 the bottom band is rows 593 to 599 and the top band rows 0 to 7, so the pairs
// 593/592 and 7/8 pin both borders exactly.
TEST(CanvasGeometryTest, PressesNearAnEdgeFlipPanesAndTheBottomAndTopWinInCorners)
{
    struct Case {
        int x, y;
        CanvasEdge band;
        int group;
        CanvasEdge bar;
    };
    const int w = 800, h = 600;
    const Case cases[] = {
        {400, 599, CanvasEdge::Bottom, 128, CanvasEdge::None},  // the outermost row draws no bar
        {400, 593, CanvasEdge::Bottom, 128, CanvasEdge::Bottom},
        {400, 592, CanvasEdge::None, 0, CanvasEdge::None},
        {400, 7, CanvasEdge::Top, 64, CanvasEdge::Top},
        {400, 8, CanvasEdge::None, 0, CanvasEdge::None},
        {3, 300, CanvasEdge::Left, 16, CanvasEdge::Left},
        {796, 300, CanvasEdge::Right, 240, CanvasEdge::Right},
        {3, 596, CanvasEdge::Bottom, 128, CanvasEdge::Bottom},  // corner: bottom wins
        {796, 3, CanvasEdge::Top, 64, CanvasEdge::Top},        // corner: top wins
        {400, 300, CanvasEdge::None, 0, CanvasEdge::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qvt::views::EdgeBandAt(c.x, c.y, w, h), c.band) << c.x << "," << c.y;
        // The group is looked up from the expected band, not from what EdgeBandAt returned, so a
        // wrong band does not fail this check as well.
        EXPECT_EQ(qvt::views::PaneGroupOfEdge(c.band), c.group) << c.x << "," << c.y;
        EXPECT_EQ(qvt::views::EdgeBarAt(c.x, c.y, w, h), c.bar) << c.x << "," << c.y;
    }
}

TEST(CanvasGeometryTest, TheFieldPointUnderTheMouseIsWhereTheFieldPointWasDrawn)
{
    for (int viewType : {702, 701}) {
        Camera camera;
        camera.SetFollowQuery([] { return false; });
        camera.SetViewport(800, 600);
        camera.SetViewType(viewType);
        camera.SetFocus(VECTOR3(2.0f, 1.0f, 0.0f));
        for (const VECTOR3& spot : {VECTOR3(2.0f, 1.0f, 0.0f), VECTOR3(-3.5f, 2.25f, 0.0f), VECTOR3(6.0f, -1.5f, 0.0f)}) {
            double x = 0, y = 0, depth = 0;
            ASSERT_TRUE(camera.Project(spot, x, y, depth));
            // Project gives fractions of a pixel but the mouse has whole ones; adding 0.5 before
            // the cast rounds a position inside the window to the nearest pixel.
            const VECTOR3 back = qvt::views::FieldPointUnder(camera, static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
            // Rounding loses up to half a pixel each way. The top view starts at 0.04 field units
            // per pixel, so 0.05 covers it; in perspective a pixel further from the eye covers
            // more ground and needs the wider margin.
            const float tolerance = viewType == 702 ? 0.05f : 0.15f;
            EXPECT_NEAR(back.x, spot.x, tolerance) << viewType;
            EXPECT_NEAR(back.y, spot.y, tolerance) << viewType;
            EXPECT_EQ(back.z, 0.0f);
        }
    }
}

TEST(CanvasGeometryTest, TheSkyOfThePerspectiveViewIsTheFieldCentre)
{
    Camera camera;
    camera.SetFollowQuery([] { return false; });
    camera.SetViewport(800, 600);
    camera.SetViewType(701);
    camera.SetPitch(10.0f);  // nearly level: the top of the window shows sky
    // A ray that never meets the ground has no field point, so the result falls back to (0, 0)
    // instead of a point far behind the eye.
    const VECTOR3 sky = qvt::views::FieldPointUnder(camera, 400, 2);
    EXPECT_EQ(sky.x, 0.0f);
    EXPECT_EQ(sky.y, 0.0f);
}

} // namespace
