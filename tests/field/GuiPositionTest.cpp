// Snapping to the grid and the wording of positions.

#include "field/FieldTestSupport.h"
#include "foundation/GlobalSettings.h"

#include <gtest/gtest.h>

using qvt::test::WithGridNames;

namespace {

// Checks how the field state turns a position into a grid point and into words. The tests work on
// `gui` from the shared fixture, first on the default college field, then on a custom canvas.
// Positions are in field units of ten feet while grid distances are in feet, so a 7.5 ft major is
// 0.75 units. Snapping and wording both measure from reference lines, so the expected numbers
// depend on the field type and alignment in force.
class GuiPositionTest : public qvt::test::FieldTest {};

// Snapping rounds the distance from the alignment line to whole grid intervals. At depth 0 that
// distance is 8 units, or 42.67 steps; 43 steps make 8.0625, which lands on 0.0625.
TEST_F(GuiPositionTest, SnapToGridByStepHalfStepAndQuarterStep)
{
    // College defaults: 7.5 ft majors, 4 divisions, one step 0.1875; depth aligned to the front sideline (-8).
    const struct {
        int snapType;
        float x, y;
        float expectedX, expectedY;
    } cases[] = {
        {SNAP_ONE_STEP, 0.28f, -8.0f, 0.1875f, -8.0f},
        {SNAP_ONE_STEP, 0.3f, -8.0f, 0.375f, -8.0f},
        {SNAP_ONE_STEP, 0.28125f, -8.0f, 0.1875f, -8.0f},    // an exact half goes towards the alignment line
        {SNAP_ONE_STEP, -0.28125f, -8.0f, -0.1875f, -8.0f},
        {SNAP_ONE_STEP, 0.0f, 0.0f, 0.0f, 0.0625f},          // the depth grid counts from the front sideline
        {SNAP_HALF_STEP, 0.14f, -7.9f, 0.09375f, -7.90625f},
        {SNAP_QUARTER_STEP, 0.07f, -7.97f, 0.046875f, -7.953125f},
    };
    for (const auto& c : cases) {
        gui->SetSnapType(c.snapType);
        const VECTOR3 snapped = gui->SnapToGrid(VECTOR3(c.x, c.y, 3.0f));
        EXPECT_FLOAT_EQ(snapped.x, c.expectedX) << c.snapType << " x " << c.x;
        EXPECT_FLOAT_EQ(snapped.y, c.expectedY) << c.snapType << " y " << c.y;
        // Snapping also drops the height: the input has z = 3.
        EXPECT_EQ(snapped.z, 0.0f);
    }
}

TEST_F(GuiPositionTest, SnappingOffOrNoneKeepsThePositionAndAZeroStepGivesTheAlignmentLine)
{
    // Off the grid in x and y and raised in z, so a snap in any coordinate would show.
    const VECTOR3 raised(0.28f, 1.1f, 2.0f);
    gui->SetSnapType(SNAP_NONE);
    EXPECT_EQ(gui->SnapToGrid(raised), raised);
    gui->SetSnapType(SNAP_ONE_STEP);
    gui->SetSnapToGrid(false);
    EXPECT_EQ(gui->SnapToGrid(raised), raised);

    gui->SetSnapToGrid(true);
    // With zero divisions there is no interval to round to: x falls on the centre line, and the
    // minor distance becomes the whole 7.5 ft major. Depth keeps its four divisions, 7.5 / 4 =
    // 1.875.
    gui->SerGridDivisionsBetweenMajorLines(0, GRID_AXIS_WIDTH);
    EXPECT_EQ(gui->SnapToGrid(raised).x, 0.0f);
    EXPECT_EQ(gui->GetGridMinorDistance(0), 7.5f);
    EXPECT_EQ(gui->GetGridMinorDistance(1), 1.875f);

    gui->SetSnapType(412);  // not a snap type: ignored
    EXPECT_EQ(gui->GetSnapType(), SNAP_ONE_STEP);
}

TEST_F(GuiPositionTest, PositionTextsAcrossAndDeepOnAFootballField)
{
    // Distances are in steps of 0.1875 units, rounded to quarters: 16.0 is 0.5 units short of the
    // line at 16.5, and 2.67 steps read as 2.75. Ties are covered too: x = 0.75 lies midway and
    // counts from the 50, depth 0 counts from the back hash.
    const struct {
        float x, y;
        bool shortNames;
        const char* across;
        const char* depth;
    } cases[] = {
        {0.0f, -2.0f, false, "On 50 ", "On {frontHash}"},
        {1.5f, -8.0f, false, "On 45 {stageLeft}", "On {sidelineFront}"},
        {-1.5f, 8.0f, false, "On 45 {stageRight}", "On {sidelineBack}"},
        {0.375f, 2.0f, false, "2.00 {outside} 50 {stageLeft}", "On {backHash}"},
        {0.75f, -3.0f, false, "4.00 {outside} 50 {stageLeft}", "5.25 {inFront} {frontHash}"},
        {1.125f, 1.0f, false, "2.00 {inside} 45 {stageLeft}", "5.25 {inFront} {backHash}"},
        {16.0f, -9.0f, false, "2.75 {inside} -5 {stageLeft}", "5.25 {inFront} {sidelineFront}"},
        {-13.6f, -5.0f, false, "0.50 {outside} 5 {stageRight}", "16.00 {behind} {sidelineFront}"},
        {0.0f, 0.0f, false, "On 50 ", "10.75 {inFront} {backHash}"},
        {1.0f, 6.0f, false, "2.75 {inside} 45 {stageLeft}", "10.75 {inFront} {sidelineBack}"},
        {1.125f, 2.5f, true, "2.00 {shortInside} 45 {shortStageLeft}", "2.75 {shortBehind} {shortBackHash}"},
    };
    for (const auto& c : cases) {
        wxString depth;
        const wxString across = gui->GetHumanReadablePosition(VECTOR3(c.x, c.y, 0.0f), depth, c.shortNames);
        EXPECT_EQ(across, WithGridNames(c.across)) << c.x;
        EXPECT_EQ(depth, WithGridNames(c.depth)) << c.y;
    }
}

TEST_F(GuiPositionTest, CustomCanvasPositionsComeFromTheGridIterators)
{
    // Here the count is in grid divisions, not steps: a division is 7.5 / 2 = 3.75 ft, or 0.375
    // units. x = 0.5625 lies 0.1875 short of the major at 0.75, hence 0.50.
    MakeCustom(360, 160, 7.5f, 2);
    wxString depth;
    const wxString across = gui->GetHumanReadablePosition(VECTOR3(0.5625f, -7.4375f, 0.0f), depth, false);
    EXPECT_EQ(across, WithGridNames("0.50 {inside} 'B' {stageLeft}"));
    EXPECT_EQ(depth, WithGridNames("0.50 {inFront} '1' "));
}

} // namespace
