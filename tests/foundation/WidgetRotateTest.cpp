// The rotate handle: arm placement, aiming with and without Ctrl, turning and moving carried points, flips.

#include "foundation/WidgetRotate.h"
#include "platform/KeyState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(WidgetRotateTest, ArmFollowsTheAngle)
{
    struct Case {
        double angle;
        VECTOR2 handle;
    };
    // The arm is 0.75 long and points down at angle 0; larger angles turn it counter-clockwise, so
    // 90 points right.
    for (const Case& c : {Case{0, {0, -0.75f}}, Case{90, {0.75f, 0}}, Case{180, {0, 0.75f}}}) {
        WidgetRotate widget;
        widget.SetAngle(c.angle);
        EXPECT_NEAR(widget.GetHandle().x, c.handle.x, 1e-6) << c.angle;
        EXPECT_NEAR(widget.GetHandle().y, c.handle.y, 1e-6) << c.angle;
    }
    WidgetRotate widget(45.0);
    EXPECT_EQ(widget.GetRotateText(), "Rotate: 45.00");
}

TEST(WidgetRotateTest, AimingTheArm)
{
    struct Case {
        VECTOR2 towards;
        bool ctrl;
        double angle;
    };
    // The angle is the direction of the target plus 90, because the arm rests pointing down. It is
    // not brought into 0 to 360: the left gives 180 + 90 = 270, but (-1, -1) gives -135 + 90 =
    // -45.
    const Case cases[] = {
        {{0, -1}, false, 0},   {{1, 0}, false, 90},   {{-1, 0}, false, 270}, {{-1, -1}, false, -45},
        // With Ctrl alone the direction snaps to 45 degrees: 30 -> 45, 20 -> 0.
        {{std::cos(0.5235988f), std::sin(0.5235988f)}, true, 45 + 90},
        {{std::cos(0.3490659f), std::sin(0.3490659f)}, true, 0 + 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Held outside the branch on ctrl so that the key state lasts until RotateTo has run.
        std::unique_ptr<qvt::platform::ScopedKeyState> keys;
        keys = std::make_unique<qvt::platform::ScopedKeyState>(
            c.ctrl ? std::initializer_list<int>{WXK_CONTROL} : std::initializer_list<int>{});
        WidgetRotate widget;
        widget.RotateTo(c.towards);
        EXPECT_NEAR(widget.GetAngle(), c.angle, 1e-4);
    }
    // A point on the centre gives no direction: nothing changes.
    WidgetRotate widget(10.0);
    EXPECT_EQ(widget.RotateTo({0, 0}), 0.0);
    EXPECT_EQ(widget.GetAngle(), 10.0);
}

TEST(WidgetRotateTest, CarriedPoints)
{
    WidgetRotate widget;
    VECTOR3 point(1, 0, 5);
    std::vector<VECTOR3*> points{&point};
    widget.Rotate(90.0, &points);
    EXPECT_NEAR(point.x, 0.0f, 1e-6);
    EXPECT_NEAR(point.y, 1.0f, 1e-6);
    // Turning the points clears their z, here from 5 to 0, whereas moving them further down keeps
    // it.
    EXPECT_EQ(point.z, 0.0f);
    EXPECT_EQ(widget.GetAngle(), 90.0);

    point = VECTOR3(1, 1, 3);
    {
        qvt::platform::ScopedKeyState keys{WXK_CONTROL};
        // With Ctrl held the centre moves alone and the carried points stay.
        widget.MoveHandle({2, 0, 0}, 903, &points);
    }
    EXPECT_EQ(widget.GetCenter(), VECTOR2(2, 0));
    EXPECT_EQ(point, VECTOR3(1, 1, 3));
    {
        qvt::platform::ScopedKeyState keys{};
        // Without Ctrl the points follow the centre. It goes from (2, 0), where the move before
        // left it, to (3, 1), so (1, 1) is added to the point.
        widget.MoveHandle({3, 1, 0}, 903, &points);
    }
    EXPECT_EQ(point, VECTOR3(2, 2, 3));
}

TEST(WidgetRotateTest, Flips)
{
    struct Case {
        int axis;
        double angle, flipped;
    };
    // Axis 0 gives 360 - angle and axis 1 gives 180 - angle, brought into 0 to 360: 180 - 200 is
    // -20, which becomes 340.
    for (const Case& c : {Case{0, 30, 330}, Case{1, 30, 150}, Case{1, 200, 340}}) {
        WidgetRotate widget(c.angle);
        widget.SetCenter(VECTOR2(1, 1));
        const VECTOR2 across(0, 0);
        widget.Flip(c.axis, &across);
        EXPECT_DOUBLE_EQ(widget.GetAngle(), c.flipped);
        // The centre is mirrored across the given point on the flipped axis: 2 * 0 - 1 = -1.
        EXPECT_EQ(widget.GetCenter()[c.axis], -1.0f);
    }
}
