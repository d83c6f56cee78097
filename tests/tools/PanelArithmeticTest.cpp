/*
 * Checks the number work behind the tool panels without creating a window: scroll offsets, slider
 * positions, wheel steps, spin values and text placement. The functions are called with plain
 * numbers or strings and their results compared with worked answers. The spin rules are const
 * objects that take the current value and return a new one plus a send flag, so no state passes
 * from one check to the next and their order is free.
 */
#include "tools/PanelScroll.h"
#include "tools/SpinValue.h"
#include "tools/myStaticText.h"

#include <gtest/gtest.h>

namespace {

using namespace qvt::tools;

TEST(PanelScrollTest, OffsetStaysBetweenTopAndBottomOfTheContent)
{
    // Offsets are zero at the top and negative further down, so a negative delta moves towards the
    // bottom.
    struct Case {
        int offset, delta, client, content, expected;
    };
    const Case cases[] = {
        {0, 30, 200, 500, 0},        // never above the top
        {0, -30, 200, 500, -30},     // down one wheel notch
        {-290, -30, 200, 500, -300}, // clamped at the bottom: -(500 - 200)
        {-300, -1, 200, 500, -300},
        {-100, 40, 200, 500, -60},
        {0, -30, 500, 200, 0},       // content shorter than the panel: stays at the top
        {-10, -30, 500, 200, -10},   // ... and an offset it somehow has is kept
        {0, -30, 300, 300, 0},
    };
    // The cases share one expectation line, so the message carries the inputs to tell which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(ScrolledOffset(c.offset, c.delta, c.client, c.content), c.expected)
            << c.offset << " + " << c.delta << " in " << c.client << "/" << c.content;
}

TEST(PanelScrollTest, SliderShowsTheSameProportionBothWays)
{
    // The slider runs from 0 to 100 over the hidden height, here 500 - 200 = 300 pixels.
    EXPECT_EQ(SliderValueForOffset(0, 200, 500), 0);
    EXPECT_EQ(SliderValueForOffset(-300, 200, 500), 100);
    EXPECT_EQ(SliderValueForOffset(-150, 200, 500), 50);
    EXPECT_EQ(SliderValueForOffset(-100, 200, 500), 33);  // truncated
    EXPECT_EQ(SliderValueForOffset(0, 500, 500), 0);      // nothing to scroll

    EXPECT_EQ(DeltaForSliderValue(100, 0, 200, 500), -300);
    // The result is relative to the present offset: 50 stands for -150, which is 50 below -100.
    EXPECT_EQ(DeltaForSliderValue(50, -100, 200, 500), -50);
    EXPECT_EQ(DeltaForSliderValue(0, -300, 200, 500), 300);
    EXPECT_EQ(DeltaForSliderValue(33, 0, 200, 500), -99);  // 3 x 33 = 98.99..., truncated towards zero
}

TEST(PanelScrollTest, WheelScrollsAQuarterOfANotchAndSmallStepsAsTheyAre)
{
    EXPECT_EQ(WheelDelta(120), 30);
    EXPECT_EQ(WheelDelta(-120), -30);
    EXPECT_EQ(WheelDelta(100), 100);
    EXPECT_EQ(WheelDelta(-7), -7);
    // Beyond 100 either way the rotation is quartered: -101 / 4 = -25.25, cut to -25.
    EXPECT_EQ(WheelDelta(-101), -25);
}

TEST(SpinValueTest, StepsStopAtTheBoundsOrWrapWithAnEvent)
{
    const SpinValue<int> plain(0, 10, false);
    const SpinValue<int> wrap(0, 10, true);
    // A member pointer lets Up and Down share one table; the rules are held by reference and must
    // outlive it.
    struct Case {
        const SpinValue<int>& rules;
        SpinResult<int> (SpinValue<int>::*step)(int) const;
        int value;
        int expected;
        bool send;
    };
    // A value already outside the range is brought to the bound without an event: 14 up gives 10,
    // send false.
    const Case cases[] = {
        {plain, &SpinValue<int>::Up, 5, 6, true},     {plain, &SpinValue<int>::Up, 10, 10, false},
        {wrap, &SpinValue<int>::Up, 10, 0, true},     {plain, &SpinValue<int>::Down, 0, 0, false},
        {wrap, &SpinValue<int>::Down, 0, 10, true},   {plain, &SpinValue<int>::Up, 14, 10, false},
        {plain, &SpinValue<int>::Down, -4, 0, false},
    };
    for (const Case& c : cases) {
        const SpinResult<int> result = (c.rules.*c.step)(c.value);
        EXPECT_EQ(result.value, c.expected) << c.value;
        EXPECT_EQ(result.send, c.send) << c.value;
    }
}

TEST(SpinValueTest, WheelMovesOneStepPerEventAndAZeroRotationStillSends)
{
    const SpinValue<int> plain(0, 10, false);
    // Only the sign of the rotation counts: 360 still moves 5 to 6.
    EXPECT_EQ(plain.Wheel(5, 360).value, 6);
    EXPECT_EQ(plain.Wheel(5, -1).value, 4);
    const SpinResult<int> still = plain.Wheel(5, 0);
    EXPECT_EQ(still.value, 5);
    EXPECT_TRUE(still.send);
    EXPECT_FALSE(plain.Wheel(0, -120).send);
    EXPECT_EQ(SpinValue<int>(0, 10, true).Wheel(10, 120).value, 0);
}

TEST(SpinValueTest, TypedTextIsClampedAndOnlyAChangeOfTheShownValueCounts)
{
    const SpinValue<int> whole(0, 10, false);
    EXPECT_EQ(whole.Typed(3, "25").value, 10);
    EXPECT_TRUE(whole.Typed(3, "25").send);
    EXPECT_EQ(whole.Typed(3, "-2").value, 0);
    EXPECT_FALSE(whole.Typed(3, "3").send);
    EXPECT_FALSE(whole.Typed(3, "abc").send);
    EXPECT_EQ(whole.Typed(3, "abc").value, 3);

    const SpinValue<float> decimal(0.0f, 3.0f, false);
    EXPECT_EQ(decimal.Up(2.5f).value, 3.0f) << "2.50 + 1 passes 3, so it stops at 3.00";
    EXPECT_FALSE(decimal.Up(2.5f).send);
    EXPECT_EQ(SpinValue<float>::Format(2.5f), "2.50");
    EXPECT_FLOAT_EQ(decimal.Typed(1.0f, "2.75").value, 2.75f);
    // A computed value that the field shows rounded is not "changed" when the field's text comes back.
    EXPECT_FALSE(decimal.Typed(5.0f / 3.0f, SpinValue<float>::Format(5.0f / 3.0f)).send);
}

TEST(StaticTextTest, LinesAndTheirPlacement)
{
    // An empty line in the middle is kept as a single space, while a trailing newline adds no
    // line.
    EXPECT_EQ(myStaticText::SplitLines("a\n\nb"), wxSplit("a| |b", '|'));
    EXPECT_EQ(myStaticText::SplitLines("a\n"), wxSplit("a", '|'));
    EXPECT_TRUE(myStaticText::SplitLines("").empty());

    EXPECT_EQ(myStaticText::LineX(0, 100, 40), 0);
    // Half of the spare 59 pixels is 29.5, cut to 29.
    EXPECT_EQ(myStaticText::LineX(wxALIGN_CENTRE_HORIZONTAL, 100, 41), 29);
    EXPECT_EQ(myStaticText::LineX(wxALIGN_RIGHT, 100, 40), 60);
}

}  // namespace
