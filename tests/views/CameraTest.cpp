// The camera's maths, without GL: clamps, zoom limits, zoom about a point, placing the eye, projection round
// trips.

#include "views/Camera.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <cmath>

namespace {

Camera PerspectiveCamera()
{
    Camera camera;
    camera.SetViewport(1280, 720);
    camera.SetViewType(701);
    camera.SetFollowQuery([] { return false; });
    return camera;
}

Camera TopCamera()
{
    Camera camera;
    camera.SetViewport(1280, 720);
    camera.SetViewType(702);
    camera.SetFollowQuery([] { return false; });
    camera.SetLocationAndFocus(VECTOR3(), VECTOR3());
    return camera;
}

TEST(CameraTest, StartsInFrontOfTheCentreLineLookingAtTheCentre)
{
    const Camera camera;
    EXPECT_NEAR(camera.GetLocation().x, 0.0f, 1e-5f);
    EXPECT_NEAR(camera.GetLocation().y, -10.6066f, 1e-4f);
    EXPECT_NEAR(camera.GetLocation().z, 10.6066f, 1e-4f);
    EXPECT_EQ(camera.GetViewType(), 702);
    EXPECT_FLOAT_EQ(camera.GetZoom(), 0.04f);
    EXPECT_TRUE(camera.GetPanMode());
}

TEST(CameraTest, PitchIsClampedHeadingIsFreeAndTheEyeStaysAboveTheGround)
{
    const struct {
        float pitch;
        bool following;
        float expected;
    } cases[] = {
        {95.0f, false, 89.999f}, {89.999f, false, 89.999f}, {30.0f, false, 30.0f},
        {6.5f, false, 6.5f},     {2.0f, false, 6.5f},       {-60.0f, false, 6.5f},
        {-30.0f, true, -30.0f},  {-60.0f, true, -45.0f},
    };
    for (const auto& c : cases) {
        Camera camera = PerspectiveCamera();
        camera.SetFollowQuery([&c] { return c.following; });
        camera.SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(camera.GetPitch(), c.expected) << c.pitch << (c.following ? " following" : "");
        EXPECT_GE(camera.GetLocation().z, 0.1f) << c.pitch;
    }

    Camera camera = PerspectiveCamera();
    camera.SetHeading(725.0f);
    EXPECT_FLOAT_EQ(camera.GetHeading(), 725.0f);
    // Turning with the mouse: half a degree per pixel, up raises the pitch.
    camera.SetMousePoint(100, 100);
    camera.Orbit(80, 120);
    EXPECT_FLOAT_EQ(camera.GetHeading(), 735.0f);
    EXPECT_FLOAT_EQ(camera.GetPitch(), 55.0f);
}

TEST(CameraTest, ZoomStopsAtItsLimits)
{
    const struct {
        int view;
        bool following;
        float step;
        float limit;
    } cases[] = {
        {701, false, -5.0f, 500.0f}, {701, false, 5.0f, 0.65f}, {701, true, 5.0f, 0.01f},
        {702, false, -5.0f, 0.4f},   {702, false, 5.0f, 0.001f},
    };
    for (const auto& c : cases) {
        Camera camera = c.view == 701 ? PerspectiveCamera() : TopCamera();
        camera.SetFollowQuery([&c] { return c.following; });
        for (int i = 0; i < 400; ++i)
            camera.Zoom(c.step, -1, -1);
        EXPECT_FLOAT_EQ(camera.GetZoom(), c.limit) << c.view << " step " << c.step;
    }
}

TEST(CameraTest, ZoomKeepsThePointUnderTheMouse)
{
    // Top view: the field point under the mouse stays within the one pixel the window's corner is rounded to.
    Camera top = TopCamera();
    double x0, y0, z0;
    ASSERT_TRUE(top.UnProject(900, 200, 0.0, x0, y0, z0));
    top.Zoom(3.0f, 900, 200);
    EXPECT_LT(top.GetOrthoZoom(), 0.04f);
    double x1, y1, z1;
    ASSERT_TRUE(top.UnProject(900, 200, 0.0, x1, y1, z1));
    EXPECT_NEAR(x1, x0, top.GetOrthoZoom());
    EXPECT_NEAR(y1, y0, top.GetOrthoZoom());

    // Perspective: the ground point under the mouse stays where it is on screen, the distance scaled once.
    Camera view = PerspectiveCamera();
    double gx, gy, gz, fx, fy, fz;
    ASSERT_TRUE(view.UnProject(300, 600, 0.0, gx, gy, gz));
    ASSERT_TRUE(view.UnProject(300, 600, 0.99, fx, fy, fz));
    const double t = gz / (gz - fz);
    const VECTOR3 ground(static_cast<float>(gx - (gx - fx) * t), static_cast<float>(gy - (gy - fy) * t), 0.0f);
    view.Zoom(2.0f, 300, 600);
    EXPECT_FLOAT_EQ(view.GetDistance(), 15.0f * 0.92f);
    double sx, sy, depth;
    ASSERT_TRUE(view.Project(ground, sx, sy, depth));
    EXPECT_NEAR(sx, 300.0, 1e-2);
    EXPECT_NEAR(sy, 600.0, 1e-2);

    // Over the sky there is no ground point: the zoom is about the focus, once.
    Camera sky = PerspectiveCamera();
    sky.SetPitch(10.0f);
    sky.Zoom(1.0f, 640, 5);
    EXPECT_FLOAT_EQ(sky.GetDistance(), 15.0f * 0.96f);
    EXPECT_EQ(sky.GetFocus(), VECTOR3());
}

TEST(CameraTest, UnProjectReturnsTheProjectedPoint)
{
    const struct {
        int view;
        float pitch, heading;
        VECTOR3 point;
    } cases[] = {
        {701, 45.0f, -90.0f, VECTOR3(0.0f, 0.0f, 0.0f)},   {701, 45.0f, -90.0f, VECTOR3(12.0f, -5.0f, 0.0f)},
        {701, 20.0f, 30.0f, VECTOR3(-3.0f, 4.0f, 1.5f)},   {701, 89.0f, 180.0f, VECTOR3(1.0f, 1.0f, 0.0f)},
        {702, 0.0f, 0.0f, VECTOR3(-15.0f, 6.0f, 0.0f)},    {702, 0.0f, 0.0f, VECTOR3(7.25f, -2.5f, 3.0f)},
    };
    for (const auto& c : cases) {
        Camera camera = c.view == 701 ? PerspectiveCamera() : TopCamera();
        if (c.view == 701) {
            camera.SetPitch(c.pitch);
            camera.SetHeading(c.heading);
        }
        double x, y, depth, wx, wy, wz;
        ASSERT_TRUE(camera.Project(c.point, x, y, depth));
        ASSERT_TRUE(camera.UnProject(x, y, depth, wx, wy, wz));
        EXPECT_NEAR(wx, c.point.x, 1e-3) << c.view << " " << c.heading;
        EXPECT_NEAR(wy, c.point.y, 1e-3) << c.view << " " << c.heading;
        EXPECT_NEAR(wz, c.point.z, 1e-3) << c.view << " " << c.heading;
    }

    // The top view's window: its lower-left corner is the ortho location at the zoom, window y grows down.
    Camera top = TopCamera();
    double x, y, depth;
    ASSERT_TRUE(top.Project(VECTOR3(0.0f, 0.0f, 0.0f), x, y, depth));
    EXPECT_NEAR(x, 640.0, 1e-6);
    EXPECT_NEAR(y, 360.0, 1e-6);
    ASSERT_TRUE(top.Project(VECTOR3(4.0f, 2.0f, 0.0f), x, y, depth));
    EXPECT_NEAR(x, 740.0, 1e-4);
    EXPECT_NEAR(y, 310.0, 1e-4);
}

// Placing the eye (the high press box's) gives the distance and the angles back, unclamped.
TEST(CameraTest, PlacingTheEyeGivesItsDistanceAndAngles)
{
    Camera camera = PerspectiveCamera();
    camera.SetLocationAndFocus(VECTOR3(0.0f, -21.49f, 21.62f), VECTOR3());
    EXPECT_NEAR(camera.GetDistance(), std::hypot(21.49f, 21.62f), 1e-4);
    EXPECT_NEAR(camera.GetHeading(), -90.0f, 1e-4);
    EXPECT_NEAR(camera.GetPitch(), std::atan2(21.62, 21.49) * 180.0 / M_PI, 1e-3);
}

TEST(CameraTest, DraggingPansOrTurnsAndTheLockAndStackHoldTheView)
{
    Camera top = TopCamera();
    const int ox = top.GetOrthoLocationX(), oy = top.GetOrthoLocationY();
    top.SetMousePoint(500, 400);
    top.DragView(530, 380);
    EXPECT_EQ(top.GetOrthoLocationX(), ox - 30);
    EXPECT_EQ(top.GetOrthoLocationY(), oy - 20);
    top.SetPanMode(false);
    top.DragView(700, 100);
    EXPECT_EQ(top.GetOrthoLocationX(), ox - 30);

    Camera view = PerspectiveCamera();
    view.PushState();
    view.SetLocked(true);
    view.SetViewType(702);
    EXPECT_EQ(view.GetViewType(), 701);
    view.SetLocked(false);
    view.SetViewType(704);
    view.Zoom(5.0f, -1, -1);
    view.PopState();
    EXPECT_EQ(view.GetViewType(), 701);
    EXPECT_FLOAT_EQ(view.GetDistance(), 15.0f);
    view.PopState();  // an empty stack changes nothing
    EXPECT_EQ(view.GetViewType(), 701);
}

TEST(CameraTest, FramingGlidesATenthOfTheWayAndFollowsAUserZoom)
{
    Camera top = TopCamera();
    EXPECT_FALSE(top.FitToBounds(VECTOR3(-1, -1, 0), VECTOR3(1, 1, 0), 0, 720));
    const VECTOR3 low(-10.0f, -4.0f, 0.0f), high(6.0f, 4.0f, 0.0f);
    ASSERT_TRUE(top.FitToBounds(low, high, 1280, 720));
    const float target = 16.0f * 1.2f / 1280.0f * 1.2f;
    EXPECT_NEAR(top.GetOrthoZoom(), 0.9f * 0.04f + 0.1f * target, 1e-6f);
    for (int i = 0; i < 200; ++i)
        top.FitToBounds(low, high, 1280, 720);
    EXPECT_NEAR(top.GetOrthoZoom(), target, 1e-5f);
    double x, y, depth;
    ASSERT_TRUE(top.Project(VECTOR3(-2.0f, 0.0f, 0.0f), x, y, depth));
    EXPECT_NEAR(x, 640.0, 1.0);

    // Zooming in during playback frames the performers more tightly from then on.
    top.Zoom(5.0f, -1, -1);
    top.UpdateFitScale(true);
    EXPECT_NEAR(top.GetFitScale(), 0.8f, 1e-4f);
    top.ResetFit();
    EXPECT_FALSE(top.IsFitActive());

    // Stopping gives back the view from before the framing, whatever it zoomed onto.
    Camera user = TopCamera();
    user.SetOrthoZoom(0.05f);
    user.SetFocus(VECTOR3(3.0f, -2.0f, 0.0f));
    const CameraState before = user.GetState();
    for (int i = 0; i < 50; ++i)
        user.FitToBounds(VECTOR3(5, 5, 0), VECTOR3(5.5f, 5.5f, 0), 1280, 720);
    ASSERT_LT(user.GetOrthoZoom(), 0.04f);
    user.ResetFit();
    EXPECT_FLOAT_EQ(user.GetOrthoZoom(), before._orthoZoom);
    EXPECT_EQ(user.GetOrthoLocationX(), before._orthoLocation[0]);
    EXPECT_EQ(user.GetOrthoLocationY(), before._orthoLocation[1]);
    Camera turned = PerspectiveCamera();
    const float distance = turned.GetDistance();
    for (int i = 0; i < 50; ++i)
        turned.FitToBounds(VECTOR3(5, 5, 0), VECTOR3(5.5f, 5.5f, 0), 1280, 720);
    turned.ResetFit();
    EXPECT_FLOAT_EQ(turned.GetDistance(), distance);

    // Perspective: the distance eases towards the framing and the base follows the distance really reached.
    Camera view = PerspectiveCamera();
    ASSERT_TRUE(view.FitToBounds(VECTOR3(-20, -5, 0), VECTOR3(20, 5, 0), 1280, 720));
    EXPECT_NEAR(view.GetDistance(), 0.9f * 15.0f + 0.1f * 48.0f, 1e-4f);
    view.UpdateFitScale(true);
    EXPECT_NEAR(view.GetFitScale(), 1.0f, 1e-5f);
}

// The top view frames the middle of the field in a window of any size, and keeps its middle when the window is
// resized (a window manager maximising the frame after the view was set up, or giving it back its normal size).
TEST(CameraTest, TheTopViewKeepsTheFieldInTheMiddleOfAnyWindow)
{
    const auto middle = [](const Camera& camera, double& x, double& y) {
        double depth = 0;
        return camera.Project(VECTOR3(), x, y, depth);
    };
    for (const wxSize& window : {wxSize(720, 320), wxSize(1280, 720), wxSize(1900, 900)}) {
        SCOPED_TRACE(window.x);
        Camera camera = TopCamera();
        camera.SetViewport(window.x, window.y);
        camera.ResetView();
        double x = 0, y = 0;
        ASSERT_TRUE(middle(camera, x, y));
        EXPECT_NEAR(x, window.x / 2.0, 1.0);
        EXPECT_NEAR(y, window.y / 2.0, 1.0);
        camera.SetViewport(window.x + 400, window.y + 300);
        ASSERT_TRUE(middle(camera, x, y));
        EXPECT_NEAR(x, (window.x + 400) / 2.0, 1.0);
        EXPECT_NEAR(y, (window.y + 300) / 2.0, 1.0);
        // Back to the first size through sizes without area, as a window manager's restore lays the frame out.
        for (const wxSize& passing : {wxSize(409, 0), wxSize(0, 0), wxSize(0, 250)})
            camera.SetViewport(passing.x, passing.y);
        camera.SetViewport(window.x, window.y);
        EXPECT_EQ(camera.GetViewportWidth(), window.x);
        ASSERT_TRUE(middle(camera, x, y));
        EXPECT_NEAR(x, window.x / 2.0, 1.0);
        EXPECT_NEAR(y, window.y / 2.0, 1.0);
    }
}

TEST(CameraTest, FramingAnAreaFillsTheTopViewAroundIt)
{
    const struct {
        wxSize window;
        VECTOR2 minimum, maximum;
        bool wide;  // the box's width, not its depth, fills the window
    } cases[] = {
        {{1280, 720}, {-18.0f, -8.0f}, {18.0f, 8.0f}, true},     // a football field in a wide window
        {{600, 900}, {-18.0f, -8.0f}, {18.0f, 8.0f}, true},      // the same in a tall window
        {{1280, 720}, {-5.0f, -20.0f}, {5.0f, 20.0f}, false},    // a deep floor
        {{1280, 720}, {2.0f, 3.0f}, {12.0f, 7.0f}, true},        // off the field's middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.x);
        Camera camera = TopCamera();
        camera.SetViewport(c.window.x, c.window.y);
        ASSERT_TRUE(camera.FrameArea(c.minimum, c.maximum, 0.1f));
        double left = 0, bottom = 0, right = 0, top = 0, depth = 0;
        ASSERT_TRUE(camera.Project(VECTOR3(c.minimum.x, c.minimum.y, 0.0f), left, bottom, depth));
        ASSERT_TRUE(camera.Project(VECTOR3(c.maximum.x, c.maximum.y, 0.0f), right, top, depth));
        EXPECT_NEAR((left + right) / 2.0, c.window.x / 2.0, 1.0) << "centred";
        EXPECT_NEAR((top + bottom) / 2.0, c.window.y / 2.0, 1.0);
        EXPECT_GE(left, 0.0);
        EXPECT_LE(right, c.window.x);
        EXPECT_GE(top, 0.0);
        EXPECT_LE(bottom, c.window.y);
        const double filled = c.wide ? (right - left) / c.window.x : (bottom - top) / c.window.y;
        EXPECT_NEAR(filled, 0.9, 0.01) << "the box fills the window but for the margin";
    }

    // An empty canvas takes the closest zoom; the perspective view is left alone.
    Camera top = TopCamera();
    top.SetMinZoom(0.001f, 702);
    ASSERT_TRUE(top.FrameArea(VECTOR2(), VECTOR2(), 0.1f));
    EXPECT_FLOAT_EQ(top.GetOrthoZoom(), 0.001f);
    Camera perspective = PerspectiveCamera();
    const float distance = perspective.GetDistance();
    EXPECT_FALSE(perspective.FrameArea(VECTOR2(-1.0f, -1.0f), VECTOR2(1.0f, 1.0f), 0.1f));
    EXPECT_FLOAT_EQ(perspective.GetDistance(), distance);
}

} // namespace
