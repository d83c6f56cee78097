// How a performer's figure marches: the motion code and blend of the step size, the crab quadrants and backward
// marching, and the upper body's facing while moving.

#include "foundation/Misc.h"
#include "performers/FigureMotion.h"
#include "performers/Performer.h"
#include "sets/DrillSetListFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using qvt::performers::ChooseFigureMotion;
using qvt::performers::UpperFacingWhileMoving;

TEST(FigureMotionTest, CrabQuadrantsBackwardMarchingAndTurningRound)
{
    struct Row {
        float relative;
        bool moving, crab;
        int code;
        bool turnsRound;
    } rows[] = {
        {0.0f, true, false, 1611, false},    {45.0f, true, true, 1617, false},  {90.0f, true, true, 1617, false},
        {135.0f, true, true, 1627, false},   {225.0f, true, true, 1624, false}, {315.0f, true, true, 1614, false},
        // Exactly behind, a crab marches backward like any other style.
        {180.0f, true, true, 1621, true},    {180.0f, true, false, 1621, true}, {120.0f, true, false, 1621, true},
        // 90 and 270 are not behind.
        {270.0f, true, false, 1611, false},  {90.0f, true, false, 1611, false},
        // Standing still: no crab and no backward code, but the legs still turn round.
        {180.0f, false, false, 1611, true},  {45.0f, false, true, 1611, false}, {0.0f, true, true, 1611, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.relative) + (row.moving ? " moving" : "") + (row.crab ? " crab" : ""));
        const qvt::performers::FigureMotion motion = ChooseFigureMotion(1611, row.relative, row.moving, row.crab);
        EXPECT_EQ(motion.code, row.code);
        EXPECT_EQ(motion.lowerTurnsRound, row.turnsRound);
    }
    EXPECT_EQ(ChooseFigureMotion(1612, 200.0f, true, false).code, 1622);
    EXPECT_EQ(ChooseFigureMotion(1610, 300.0f, true, true).code, 1613);
}

TEST(FigureMotionTest, UpperBodyFacingWhileMoving)
{
    EXPECT_EQ(UpperFacingWhileMoving(20, 10.0f, 90.0f), 0.0f);
    EXPECT_EQ(UpperFacingWhileMoving(21, 10.0f, 90.0f), 180.0f);
    EXPECT_EQ(UpperFacingWhileMoving(1703, 10.0f, 90.0f), 90.0f);
    EXPECT_EQ(UpperFacingWhileMoving(1704, 10.0f, 90.0f), -90.0f);
    EXPECT_EQ(UpperFacingWhileMoving(0, 10.0f, 90.0f), 10.0f);
}

// A figure shows in detail while the view draws it at least 32 pixels tall, in the lighter form of its faces below
// 80 (2.5 times that); farther off it is the simple figure. The view here looks along +y from the origin with a
// vertical scale of 2.414 (45 degrees) over 720 pixels.
TEST(FigureMotionTest, FiguresFarOffAreDrawnSimple)
{
    using qvt::performers::FigureForm;
    qvt::performers::FigureDetail view;
    view.depthRow = {0.0f, 1.0f, 0.0f, 0.0f};
    view.pixelsPerUnit = 2.4142f * 360.0f;
    struct Row {
        float x, y, z;
        FigureForm form;
    } rows[] = {
        {0.0f, 5.0f, 0.0f, FigureForm::Full},       // 100 pixels tall
        {0.0f, 6.2f, 0.0f, FigureForm::Full},       // 81.3
        {0.0f, 6.4f, 0.0f, FigureForm::Lighter},    // 78.8
        {3.0f, 15.0f, 0.0f, FigureForm::Lighter},   // 33.6: depth counts, not the sideways distance
        {0.0f, 15.8f, 0.0f, FigureForm::Simple},    // 31.9
        {0.0f, 40.0f, 0.0f, FigureForm::Simple},
        {0.0f, -3.0f, 0.0f, FigureForm::Full},      // behind the eye: never made simple or lighter
    };
    for (const Row& row : rows) {
        EXPECT_EQ(qvt::performers::ChooseFigureForm(view, row.x, row.y, row.z), row.form) << row.x << " " << row.y;
        EXPECT_EQ(qvt::performers::DrawnInDetail(view, row.x, row.y, row.z), row.form != FigureForm::Simple)
            << row.x << " " << row.y;
    }
    EXPECT_NEAR(qvt::performers::FigurePixels(view, 0.0f, 10.0f, 0.0f), 50.4f, 0.1f);
    // Before any view has given its scale, every figure is drawn in detail.
    EXPECT_TRUE(qvt::performers::DrawnInDetail(qvt::performers::FigureDetail(), 0.0f, 1000.0f, 0.0f));
}

// How tall a figure must be drawn to show in detail is the setting "FigureDetailPixels" of the settings store, 32
// while it is unset or not a whole number of pixels from 0 (every figure in detail) to 4096; the view's detail
// carries it to the choice.
TEST(FigureMotionTest, TheHeightForDetailIsASetting)
{
    using namespace qvt::performers;
    const struct {
        const char* text;
        std::optional<float> pixels;
    } texts[] = {
        {"48", 48.0f},         {" 20 ", 20.0f},        {"0", 0.0f},           {"4096", 4096.0f},
        {"", std::nullopt},    {"-1", std::nullopt},   {"4097", std::nullopt}, {"12.5", std::nullopt},
        {"tall", std::nullopt},
    };
    for (const auto& row : texts)
        EXPECT_EQ(ParseDetailedFigurePixels(row.text), row.pixels) << '"' << row.text << '"';

    EXPECT_EQ(DetailedFigurePixels(), kDetailedFigurePixels);
    EXPECT_FALSE(SetDetailedFigurePixels(-3));
    ASSERT_TRUE(SetDetailedFigurePixels(60));
    ForgetDetailedFigurePixels();  // as a new start reads it
    EXPECT_EQ(qvt::misc::ReadConfigString("FigureDetailPixels"), "60");
    EXPECT_EQ(DetailedFigurePixels(), 60.0f);
    ASSERT_TRUE(qvt::misc::WriteConfigString("FigureDetailPixels", "tall"));
    ForgetDetailedFigurePixels();
    EXPECT_EQ(DetailedFigurePixels(), kDetailedFigurePixels);

    // A figure drawn 50 pixels tall (as in the test above) under each threshold.
    FigureDetail view;
    view.depthRow = {0.0f, 1.0f, 0.0f, 0.0f};
    view.pixelsPerUnit = 2.4142f * 360.0f;
    for (const auto& [threshold, detailed] : {std::pair{0.0f, true}, {32.0f, true}, {50.0f, true}, {60.0f, false}}) {
        view.detailPixels = threshold;
        EXPECT_EQ(DrawnInDetail(view, 0.0f, 10.0f, 0.0f), detailed) << threshold;
    }
}

class PerformerBlendTest : public qvt::test::SetListFixture {};

TEST_F(PerformerBlendTest, TheStepSizeGivesTheForwardCodeAndTheRatioWithinItsBand)
{
    Build({{8}, {8}});
    struct Row {
        float distance;  // covered in the 8 counts of set 1
        int code;
        float ratio;
    } rows[] = {{0.0f, 1610, 0.0f}, {0.1875f, 1610, 0.5f}, {0.375f, 1610, 1.0f}, {1.0f, 1611, 0.3846f},
                {2.0f, 1611, 1.0f},   {2.4f, 1612, 0.4f},   {4.0f, 1612, 1.0f},  {8.0f, 1612, 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        Performer performer;
        performer.AddSet(0);
        performer.AddSet(2);
        performer.SetPosition(VECTOR3(row.distance, 0, 0), 2, 0);
        int code = 0;
        EXPECT_NEAR(performer.GetBlendRatio(code), row.ratio, 1e-3f);
        EXPECT_EQ(code, row.code);
    }
    // Without data for the current set: code 1610, ratio 0.
    Performer empty;
    int code = 0;
    EXPECT_EQ(empty.GetBlendRatio(code), 0.0f);
    EXPECT_EQ(code, 1610);
}

} // namespace
