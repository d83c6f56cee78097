// The canvas editor's undo actions, recorded on a private stack before each change, toggle each value.

#include "field/Gui.h"
#include "platform/Prompt.h"
#include "undo/UAChangeColour.h"
#include "undo/UAChangeFieldType.h"
#include "undo/UAChangeGridDistance.h"
#include "undo/UAChangeMinorGrid.h"
#include "undo/UAResetColour.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from a newly built and reset Gui, so the starting values it relies on, such as
// 4 divisions and a distance of 7.5, hold whatever ran before.
class UACanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gui::DestroyInstance();
        gui = Gui::GetInstance();
        gui->Reset();
    }
    void TearDown() override { Gui::DestroyInstance(); }

    // Declared before scopedPrompt, which is built from it and so has to be constructed later and
    // destroyed sooner.
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
    Gui* gui = nullptr;
    UndoSingleton editorStack;  // the canvas editor's own stack, never the drill's
};

TEST_F(UACanvasTest, ColourChangeTogglesAndNeverTouchesTheDrillStack)
{
    const wxColour before = gui->GetColour(COLOUR_CANVAS);
    // The action is given no old or new colour, so it must be made while the Gui still holds the
    // old one; made after SetColour it could only find (200, 0, 0).
    editorStack.AddAction(std::make_unique<UAChangeColour>(COLOUR_CANVAS, gui));
    gui->SetColour(COLOUR_CANVAS, wxColour(200, 0, 0));

    editorStack.Undo();
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), before);
    editorStack.Redo();
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), wxColour(200, 0, 0));
    // A second undo shows that the redo left the action able to bring the old colour back again.
    editorStack.Undo();
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), before);
    EXPECT_FALSE(UndoSingleton::GetInstance()->CanUndo());
    UndoSingleton::DestroyInstance();

    UAChangeColour detached(COLOUR_CANVAS, nullptr);
    detached.HandleUndo();  // no field state: nothing happens
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), before);
}

TEST_F(UACanvasTest, ColourResetIsOneStepOverEightColours)
{
    gui->SetColour(COLOUR_MAJOR, wxColour(1, 2, 3));
    gui->SetColour(COLOUR_STEP, wxColour(4, 5, 6));
    // The alpha of 100 makes the comparison cover transparency too.
    gui->SetColour(COLOUR_PRINT_MINOR, wxColour(7, 8, 9, 100));
    std::vector<wxColour> changed;
    for (int code : UAResetColour::kCodes)
        changed.push_back(gui->GetColour(code));

    editorStack.AddAction(std::make_unique<UAResetColour>(gui));
    gui->ResetCanvasColours();
    gui->ResetPrintColours();
    std::vector<wxColour> reset;
    for (int code : UAResetColour::kCodes)
        reset.push_back(gui->GetColour(code));
    // If the reset had left the colours alone, the checks after the undo would pass without
    // proving anything.
    ASSERT_NE(reset, changed);

    editorStack.Undo();
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_EQ(gui->GetColour(UAResetColour::kCodes[i]), changed[i]) << UAResetColour::kCodes[i];
    // A single redo entry stands for both reset calls and all the codes they cover.
    EXPECT_EQ(editorStack.GetRedoCount(), 1);
    editorStack.Redo();
    for (size_t i = 0; i < reset.size(); ++i)
        EXPECT_EQ(gui->GetColour(UAResetColour::kCodes[i]), reset[i]) << UAResetColour::kCodes[i];
}

TEST_F(UACanvasTest, FieldTypeChangeRestoresACustomSizeOrLetsThePresetDecide)
{
    gui->SetFieldType(FIELD_CUSTOM, false);
    gui->SetFieldSize(400.0f, 200.0f);
    gui->SetHashOffset(3.25f);
    editorStack.AddAction(std::make_unique<UAChangeFieldType>(gui));
    gui->SetFieldType(FIELD_COLLEGE, true);

    editorStack.Undo();
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    // The 400 by 200 set above reads back as 400 / 20 = 20 and 200 / 20 = 10.
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(20.0f, 10.0f));
    EXPECT_EQ(gui->GetHashOffset(), 3.25f);
    editorStack.Redo();
    EXPECT_EQ(gui->GetFieldType(), FIELD_COLLEGE);
    EXPECT_EQ(gui->GetHalfSize(), VECTOR2(18.0f, 8.0f));
    // The custom offset was 3.25; the college preset brings its own 2.0 back, along with a half
    // size of 18 by 8.
    EXPECT_EQ(gui->GetHashOffset(), 2.0f);

    editorStack.AddAction(std::make_unique<UAChangeFieldType>(gui));
    gui->SetFieldType(FIELD_HIGH_SCHOOL, true);
    editorStack.Undo();
    EXPECT_EQ(gui->GetFieldType(), FIELD_COLLEGE);
    EXPECT_EQ(gui->GetHashOffset(), 2.0f);
}

TEST_F(UACanvasTest, GridDistanceAndDivisionsToggleOneAxis)
{
    editorStack.AddAction(std::make_unique<UAChangeGridDistance>(gui, GRID_AXIS_DEPTH));
    gui->SetGridDistanceBetweenMajorLines(12.5f, GRID_AXIS_DEPTH);
    editorStack.AddAction(std::make_unique<UAChangeMinorGrid>(gui, GRID_AXIS_WIDTH));
    gui->SerGridDivisionsBetweenMajorLines(8, GRID_AXIS_WIDTH);

    // Actions come off in reverse order, so the width divisions go from 8 back to 4 while the
    // depth distance stays at 12.5 until the next undo.
    editorStack.Undo();
    EXPECT_EQ(gui->GetWidthGridDivisions(), 4);
    editorStack.Undo();
    // Index 1 is the depth axis and 0 the width axis: after the redo below, 1 reads 12.5 and 0
    // keeps 7.5.
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(1), 7.5f);
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), 7.5f);
    editorStack.Redo();
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(1), 12.5f);
    EXPECT_EQ(gui->GetGridDistanceBetweenMajorLines(0), 7.5f);
    editorStack.Redo();
    EXPECT_EQ(gui->GetWidthGridDivisions(), 8);
    EXPECT_EQ(gui->GetDepthGridDivisions(), 4);
}

} // namespace
