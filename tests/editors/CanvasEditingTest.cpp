// The canvas editor's changes of the field without its window: distances in feet and inches both ways, a size
// change that turns a football field into a custom canvas and one undo that brings the football field back whole,
// the major and minor grid by measurement and by count, colours, the alignment choices and measured alignment, and
// when the field has changes its canvas file lacks.

#include "editors/CanvasEditing.h"

#include "edits/History.h"
#include "edits/ValueEdits.h"
#include "field/Gui.h"

#include <gtest/gtest.h>

namespace qvt::editors {
namespace {

using Axis = CanvasEditing::Axis;

// Feet are rounded down and the remainder is rounded to the nearest inch, so inches are never
// negative: 26.66 leaves 0.66 ft, or 7.92 in, shown as 8. A rounding up to 12 is not carried into
// the feet. Joining is feet + inches / 12, so -3 and 6 give -2.5.
TEST(CanvasFeetInches, SplitAndJoinBothWays)
{
    const struct {
        float feet;
        FeetInches shown;
        float readBack;
    } cases[] = {
        {360.0f, {360, 0}, 360.0f},
        {7.5f, {7, 6}, 7.5f},
        {10.99f, {10, 12}, 11.0f},  // just below a whole foot shows 12 inches, which reads back as that foot
        {-2.5f, {-3, 6}, -2.5f},    // an alignment left of the edge
        {0.0f, {0, 0}, 0.0f},
        {26.66f, {26, 8}, 26.0f + 8.0f / 12.0f},
    };
    // The joined value is compared with readBack rather than with the input, since a distance
    // between whole inches does not survive the round trip: 26.66 comes back as about 26.667.
    for (const auto& c : cases) {
        const FeetInches split = SplitFeetInches(c.feet);
        EXPECT_EQ(split.feet, c.shown.feet) << c.feet;
        EXPECT_EQ(split.inches, c.shown.inches) << c.feet;
        EXPECT_FLOAT_EQ(JoinFeetInches(split.feet, split.inches), c.readBack) << c.feet;
    }
}

// The path decides first: with "NONE" the answer is no even though the history is unsaved and
// there is no file. With a real path, either an unsaved history or a missing file is enough for a
// yes.
TEST(CanvasUnsavedChanges, AskedOnlyForAFieldTiedToACanvasFile)
{
    const struct {
        const char* path;
        bool historySaved;
        bool fileExists;
        bool unsaved;
    } cases[] = {
        {"NONE", false, false, false},  // a preset, or a canvas never loaded or saved
        {"/canvases/hall.cnv", true, true, false},
        {"/canvases/hall.cnv", false, true, true},
        {"/canvases/hall.cnv", true, false, true},  // its file is gone
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasUnsavedCanvasChanges(c.path, c.historySaved, c.fileExists), c.unsaved)
            << c.path << " saved " << c.historySaved << " exists " << c.fileExists;
}

TEST(CanvasChoices, PresetsAndAlignmentEntriesKeepTheirCodes)
{
    // The position in this array is the preset index under test, so the order matters as much as
    // the values.
    const int types[] = {FIELD_COLLEGE,  FIELD_HIGH_SCHOOL,  FIELD_PERFECT_COLLEGE,
                         FIELD_PERFECT_HIGH_SCHOOL, FIELD_PROFESSIONAL, FIELD_CUSTOM};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(TypeOfPresetIndex(index), types[index]);
        EXPECT_EQ(PresetIndexOfType(types[index]), index);
    }
    // The mapping is not reversible for this type: it gives index 5, and index 5 gives back
    // FIELD_CUSTOM.
    EXPECT_EQ(PresetIndexOfType(FIELD_390_BY_195), 5) << "no preset selects 422: it shows as Custom";

    // Keeps the entries' order, so the comparisons below fail on a reordered list as well as on a
    // missing or extra code.
    const auto codes = [](const std::vector<AlignEntry>& entries) {
        std::vector<int> all;
        for (const AlignEntry& entry : entries)
            all.push_back(entry.code);
        return all;
    };
    // A custom canvas is not offered codes 1 and 3, and the rest are not renumbered. A position in
    // the list is therefore not a code: position 1 holds code 2 here but code 1 on the college
    // field.
    EXPECT_EQ(codes(AlignDepthEntries(FIELD_CUSTOM)), (std::vector<int>{0, 2, 4, 5}));
    EXPECT_EQ(codes(AlignDepthEntries(FIELD_COLLEGE)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(codes(AlignWidthEntries()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_STREQ(AlignDepthLabel(ALIGN_DEPTH_BACK_HASH), "Back Hash");
    // A code that matches no entry still gets a label.
    EXPECT_STREQ(AlignWidthLabel(42), "Custom");
}

// Gui is a single instance shared by all tests, so the constructor puts back the college field and
// the default colours before each one. The member order matters: values is built on history, and
// editing on gui and values.
class CanvasEditingTest : public ::testing::Test {
protected:
    CanvasEditingTest()
    {
        gui.SetFieldType(FIELD_COLLEGE, true);
        gui.ResetCanvasColours();
        // The reset field is the saved state, so IsSaved() turns false with a test's first
        // recorded change and true again once that change is undone.
        history.MarkSaved();
    }

    Gui& gui = *Gui::GetInstance();
    edits::History history;
    edits::ValueHistory values{history};
    CanvasEditing editing{gui, values};
};

TEST_F(CanvasEditingTest, AWidthChangeMakesACustomCanvasThatOneUndoTurnsBackIntoTheFootballField)
{
    // A grid of the user's own on the football field, which the undo's reset of the field type replaces.
    gui.SetGridDistanceBetweenMajorLines(10.0f, GRID_AXIS_WIDTH);
    // Both grid calls go straight to the Gui and leave no step in the history. The single undo
    // below therefore ends at the preset's 7.5 ft and 4 divisions, not at the 10 ft and 2
    // divisions set here.
    gui.SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_DEPTH);

    ASSERT_TRUE(editing.ChangeSize(Axis::Width, 419.0f));
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 419.0f);
    EXPECT_FLOAT_EQ(gui.GetCanvasDepthFeet(), 160.0f);
    EXPECT_FALSE(history.IsSaved());

    history.Undo();
    EXPECT_EQ(gui.GetFieldType(), FIELD_COLLEGE);
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 360.0f);
    EXPECT_FLOAT_EQ(gui.GetHashOffset(), 2.0f) << "20 ft from the centre line";
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(0), 7.5f);
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(1), 7.5f);
    EXPECT_EQ(gui.GetWidthGridDivisions(), 4);
    EXPECT_EQ(gui.GetDepthGridDivisions(), 4);
    EXPECT_FALSE(history.CanUndo()) << "one step";
    EXPECT_TRUE(history.IsSaved());

    history.Redo();
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui.GetCanvasWidthFeet(), 419.0f);
}

// Three steps are recorded: high school, custom and the depth. The second choice of custom is
// refused and adds none, so two undos reach the high school field and the third the college field.
TEST_F(CanvasEditingTest, PresetsBringTheirOwnSizeAndCustomKeepsIt)
{
    ASSERT_TRUE(editing.ChoosePreset(1));
    EXPECT_EQ(gui.GetFieldType(), FIELD_HIGH_SCHOOL);
    EXPECT_NEAR(gui.GetHashOffset(), 2.666f, 1e-4f);
    ASSERT_TRUE(editing.ChoosePreset(5));
    EXPECT_EQ(gui.GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui.GetCanvasDepthFeet(), 160.0f);
    ASSERT_TRUE(editing.ChangeSize(Axis::Depth, 100.0f));
    EXPECT_FALSE(editing.ChoosePreset(5)) << "custom already: nothing to record";
    EXPECT_FALSE(gui.IsUsingTexture());

    history.Undo();
    history.Undo();
    EXPECT_EQ(gui.GetFieldType(), FIELD_HIGH_SCHOOL);
    EXPECT_FLOAT_EQ(gui.GetCanvasDepthFeet(), 160.0f);
    history.Undo();
    EXPECT_EQ(gui.GetFieldType(), FIELD_COLLEGE);
    EXPECT_FALSE(history.CanUndo());
}

// A count is stored as a distance, the canvas size divided by the count: 360 ft in 8 parts gives
// 45 ft. Width and depth are changed independently.
TEST_F(CanvasEditingTest, MajorGridByMeasurementAndByCountAndMinorDivisionsAreStepsOfTheirOwn)
{
    EXPECT_EQ(editing.GetMajorDivisions(Axis::Width), 48) << "360 ft in 7.5 ft parts";
    ASSERT_TRUE(editing.ChangeMajorDivisions(Axis::Width, 8));
    EXPECT_FLOAT_EQ(editing.GetMajorDistance(Axis::Width), 45.0f);
    EXPECT_EQ(editing.GetMajorDivisions(Axis::Width), 8);
    ASSERT_TRUE(editing.ChangeMajorDistance(Axis::Depth, JoinFeetInches(12, 6)));
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(1), 12.5f);
    ASSERT_TRUE(editing.ChangeMinorDivisions(Axis::Depth, 5));
    EXPECT_EQ(gui.GetDepthGridDivisions(), 5);
    EXPECT_FALSE(editing.ChangeMinorDivisions(Axis::Depth, 5)) << "the same count records nothing";
    EXPECT_TRUE(editing.ChangeMajorDivisions(Axis::Depth, 0)) << "a count of 0 counts as 1";
    EXPECT_FLOAT_EQ(editing.GetMajorDistance(Axis::Depth), 160.0f);

    // Four changes were recorded: the width count, the depth distance, the minor divisions and the
    // depth count of 0. The repeated 5 added no step.
    for (int step = 0; step < 4; ++step)
        history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(0), 7.5f);
    EXPECT_FLOAT_EQ(gui.GetGridDistanceBetweenMajorLines(1), 7.5f);
    EXPECT_EQ(gui.GetDepthGridDivisions(), 4);

    // Dividing the width by a distance of 0 has no usable result, so the count falls back to 1.
    gui.SetGridDistanceBetweenMajorLines(0.0f, GRID_AXIS_WIDTH);
    EXPECT_EQ(editing.GetMajorDivisions(Axis::Width), 1) << "no distance shows one division";
}

TEST_F(CanvasEditingTest, ColoursAndTheirResetAreUndoneOnTheEditorsHistory)
{
    // A copy, not a reference, so it still holds the default after the canvas colour changes.
    const VECTOR4 grass = gui.GetCanvasColours().canvasColor;
    ASSERT_TRUE(editing.ChangeColour(COLOUR_CANVAS, wxColour(255, 0, 0)));
    EXPECT_EQ(gui.GetCanvasColours().canvasColor, VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(editing.ChangeColour(COLOUR_STEP, wxColour(0, 0, 255)));
    // The reset is one step for all the colours it changes, so the first undo below brings back
    // both the red canvas and the blue step colour.
    ASSERT_TRUE(editing.ResetColours());
    EXPECT_EQ(gui.GetCanvasColours().canvasColor, grass);
    EXPECT_FALSE(editing.ResetColours()) << "already the defaults";
    EXPECT_FALSE(editing.ChangeColour(COLOUR_PRINT_MAJOR, *wxRED)) << "not a colour of the screen canvas";

    history.Undo();
    EXPECT_EQ(gui.GetCanvasColours().canvasColor, VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(gui.GetCanvasColours().stepColor, VECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    // These two undo the step colour and then the canvas colour, the reverse of the order in which
    // they were set.
    history.Undo();
    history.Undo();
    EXPECT_EQ(gui.GetCanvasColours().canvasColor, grass);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(CanvasEditingTest, AlignmentIsMeasuredFromTheEdgeAndSetUnrecorded)
{
    // The Gui keeps the alignment from the centre line in units of 10 ft, while the editor
    // measures from the left edge. On a 360 ft width that edge is at -180 ft, so -2.5 ft becomes
    // -182.5 ft, stored as -18.25.
    editing.SetAlignFromEdge(Axis::Width, -2.5f);
    EXPECT_EQ(gui.GetGridAlignWidthType(), ALIGN_WIDTH_CUSTOM);
    EXPECT_FLOAT_EQ(gui.GetGridAlignWidth(), -18.25f) << "182.5 ft left of the centre line";
    EXPECT_EQ(SplitFeetInches(editing.GetAlignFromEdge(Axis::Width)), (FeetInches{-3, 6}));
    editing.SetAlignType(Axis::Depth, ALIGN_DEPTH_BACK_HASH);
    EXPECT_EQ(gui.GetGridAlignDepthType(), ALIGN_DEPTH_BACK_HASH);
    editing.SetAlignType(Axis::Width, ALIGN_WIDTH_LEFT);
    // Choosing the left edge replaces the measured -2.5 ft, so the distance from the edge reads 0.
    EXPECT_FLOAT_EQ(editing.GetAlignFromEdge(Axis::Width), 0.0f);
    EXPECT_FALSE(history.CanUndo());
}

}  // namespace
}  // namespace qvt::editors
