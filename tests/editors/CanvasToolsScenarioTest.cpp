// The canvas editor, the canvas usage map and the arrow tool in the real main frame under Xvfb, driven as a drill
// writer drives them: the editor opened from its tool-bar button shows its own top view, takes a width typed into
// its spin and a picked colour, undoes the colour from the frame's Undo and leaves the top view behind; the usage
// map at the last set of a three-set drill lays the marched paths over the 3D field in translucent white; on the
// print layout an arrow is drawn, its head dragged and the drag undone. The screens are kept in the build tree.

#include "editors/ToolCanvasEditor.h"
#include "editors/ToolCanvasUsageMapping.h"
#include "foundation/Bezier.h"
#include "frame/CommandTable.h"
#include "performers/Performer.h"
#include "printing/ToolPrintArrow.h"
#include "printing/ToolPrintMode.h"
#include "sets/Subset.h"
#include "support/FrameFixture.h"
#include "tools/PanelClick.h"
#include "tools/ToolSingleton.h"
#include "tools/mySpinCtrl.h"
#include "undo/UndoSingleton.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

namespace qvt::editors {
namespace {

class CanvasToolsScenarioTest : public test::FrameFixture {
protected:
    void SetUp() override
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildThreeSetDrill();
        // The four march from the back of the field to the front in set 1 and across it in set 2.
        for (int i = 0; i < 4; ++i) {
            auto performer = performers->GetPerformers()[static_cast<size_t>(i)];
            performer->SetPosition(VECTOR3(-6.0f + 4.0f * i, 4.0f, 0.0f), 1, 0);
            performer->SetPosition(VECTOR3(-6.0f + 4.0f * i, -4.0f, 0.0f), 2, 0);
            performer->SetPosition(VECTOR3(-6.0f + 4.0f * i, -4.0f, 0.0f), 2, 1);
            performer->SetPosition(VECTOR3(6.0f - 4.0f * i, 0.0f, 0.0f), 3, 0);
        }
        sets->SetCurrentSetAndCount(1, 0);
        frame->RefreshDisplay();
    }

    ToolSingleton& Switcher() { return *ToolSingleton::GetInstance(); }
    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped{prompt};
};

TEST_F(CanvasToolsScenarioTest, TheCanvasEditorFromItsButtonSizesColoursUndoesAndLeavesTheTopView)
{
    Gui* gui = Gui::GetInstance();
    const wxColour grass = gui->GetColour(COLOUR_CANVAS);
    const CameraState topView = canvas->GetCamera().GetState();
    PressButton(TOOL_CANVAS_EDITOR);
    Settle();
    auto* editor = ShownToolPanel<ToolCEPanel>("Canvas Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(panel->GetDisplayMode(), 703) << "the editor's own top view";

    // 300 ft typed into the width's feet spin.
    mySpinCtrl* width = editor->GetSpin(ToolCEPanel::kWidthFeet);
    width->GetText()->ChangeValue("300");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, width->GetText()->GetId());
    enter.SetEventObject(width->GetText());
    width->GetText()->ProcessWindowEvent(enter);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthFeet(), 300.0f);

    // A deep blue picked for the canvas, as the colour button sends it.
    wxColourPickerCtrl* picker = editor->GetColourPicker(COLOUR_CANVAS);
    ASSERT_NE(picker, nullptr);
    const wxColour blue(30, 60, 140);
    picker->SetColour(blue);
    wxColourPickerEvent picked(picker, picker->GetId(), blue);
    picker->GetEventHandler()->ProcessEvent(picked);
    Settle();
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), blue);
    ScreenShot("canvas-editor-blue.png");
    // The canvas being edited fills the view from side to side (it is wider than the window), its blue seen
    // between the grid lines with no stands or performers over it.
    const wxImage view = ScreenShot("canvas-editor-view.png", canvas);
    int canvasBlue = 0, left = view.GetWidth(), right = 0;
    for (int y = 0; y < view.GetHeight(); ++y)
        for (int x = 0; x < view.GetWidth(); ++x)
            if (std::abs(view.GetRed(x, y) - blue.Red()) + std::abs(view.GetGreen(x, y) - blue.Green()) +
                    std::abs(view.GetBlue(x, y) - blue.Blue()) < 60) {
                ++canvasBlue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right - left, view.GetWidth() * 8 / 10) << "the canvas fills the editor's view";
    EXPECT_GT(canvasBlue, view.GetWidth() * view.GetHeight() / 3) << "nothing covers the canvas";

    const int drillSteps = UndoSingleton::GetInstance()->GetUndoCount();
    MenuCommand(wxID_UNDO);
    EXPECT_EQ(gui->GetColour(COLOUR_CANVAS), grass) << "the frame's Undo undid the editor's colour";
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthFeet(), 300.0f);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), drillSteps) << "the drill's history is untouched";
    EXPECT_EQ(editor->GetColourPicker(COLOUR_CANVAS)->GetColour(), grass);
    ScreenShot("canvas-editor.png");

    ASSERT_TRUE(Switcher().SetTool(TOOL_DEFAULT));
    Settle();
    EXPECT_EQ(panel->GetDisplayMode(), 702) << "back to the top view";
    EXPECT_FLOAT_EQ(canvas->GetCamera().GetOrthoZoom(), topView._orthoZoom) << "as the writer left it";
    EXPECT_EQ(canvas->GetCamera().GetOrthoLocationX(), topView._orthoLocation[0]);
    EXPECT_TRUE(prompt.AllAnswersUsed());
}

// How many pixels of two screenshots of one size grew brighter by more than the step.
int Lighter(const wxImage& before, const wxImage& after, int step)
{
    int lighter = 0;
    for (int y = 0; y < after.GetHeight(); ++y)
        for (int x = 0; x < after.GetWidth(); ++x) {
            const int was = before.GetRed(x, y) + before.GetGreen(x, y) + before.GetBlue(x, y);
            const int is = after.GetRed(x, y) + after.GetGreen(x, y) + after.GetBlue(x, y);
            lighter += is > was + step;
        }
    return lighter;
}

TEST_F(CanvasToolsScenarioTest, TheUsageMapLaysTheMarchedPathsOverThe3DField)
{
    MenuCommand(frame::CMD_VIEW_3D);
    Settle();
    const wxImage startBare = ScreenShot("usage-map-start-bare.png", canvas);
    sets->SetCurrentSetAndCount(3, 0);
    frame->RefreshDisplay();
    Settle();
    const wxImage bare = ScreenShot("usage-map-bare.png", canvas);

    MenuCommand(frame::CMD_CANVAS_USAGE);
    ASSERT_EQ(Switcher().GetCurrentToolId(), TOOL_CANVAS_USAGE_MAPPING);
    EXPECT_EQ(panel->GetDisplayMode(), 701) << "the map draws over the view shown";
    ScreenShot("canvas-usage-map.png");
    const wxImage view = ScreenShot("canvas-usage-map-3d.png", canvas);
    ASSERT_EQ(view.GetSize(), bare.GetSize());

    // The marched paths lighten the field where they run, half transparent: the grass shows through, so they
    // come out light but not white.
    const int lighter = Lighter(bare, view, 60);
    EXPECT_GT(lighter, 200) << "the marched paths show";
    int white = 0;
    for (int y = 0; y < view.GetHeight(); ++y)
        for (int x = 0; x < view.GetWidth(); ++x)
            white += view.GetRed(x, y) + view.GetGreen(x, y) + view.GetBlue(x, y) >= 3 * 250 &&
                     bare.GetRed(x, y) + bare.GetGreen(x, y) + bare.GetBlue(x, y) < 3 * 200;
    EXPECT_LT(white, lighter / 2) << "translucent, not painted over";

    // Redrawn at the same moment, the map draws the lanes it kept.
    auto* usage = dynamic_cast<ToolCanvasUsageMapping*>(Switcher().GetCurrentTool());
    ASSERT_NE(usage, nullptr);
    const int builds = usage->GetLanes().GetBuilds();
    EXPECT_GE(builds, 1);
    canvas->display();
    canvas->display();
    EXPECT_EQ(usage->GetLanes().GetBuilds(), builds);

    // At the drill's start nothing is marched yet: the map adds nothing.
    sets->SetCurrentSetAndCount(1, 0);
    frame->RefreshDisplay();
    Settle();
    const wxImage start = ScreenShot("usage-map-start.png", canvas);
    ASSERT_EQ(start.GetSize(), startBare.GetSize());
    EXPECT_LT(Lighter(startBare, start, 60), 20);
}

TEST_F(CanvasToolsScenarioTest, AnArrowDrawnOnThePrintLayoutIsDraggedAndTheDragUndone)
{
    MenuCommand(frame::CMD_VIEW_PRINT);
    ASSERT_EQ(Switcher().GetCurrentToolId(), TOOL_PRINT_MODE);
    DrillPanel* page = panel->GetDrillPanel();
    ASSERT_TRUE(page->IsShownOnScreen());
    auto* printMode = dynamic_cast<printing::ToolPMPanel*>(Switcher().GetCurrentTool()->GetPanel());
    ASSERT_NE(printMode, nullptr);
    wxWindow* arrowButton = nullptr;
    for (wxWindow* child : printMode->GetChildren())
        if (child->GetLabel() == "Arrow Tool")
            arrowButton = child;
    ASSERT_NE(arrowButton, nullptr);
    test::ClickControl(arrowButton);
    Settle();
    ASSERT_EQ(Switcher().GetCurrentToolId(), TOOL_PRINT_ARROWS) << "the button opens the arrow tool";

    std::vector<std::shared_ptr<Bezier>>& arrows = sets->GetSubset(1, 0)->GetPrintArrows();
    const wxSize size = page->GetClientSize();
    const wxPoint tail(size.x / 3, size.y / 3), head(size.x / 2, size.y / 2);
    Mouse(*page, wxEVT_LEFT_DOWN, tail, true);
    Mouse(*page, wxEVT_MOTION, (tail + head) / 2, true);
    Mouse(*page, wxEVT_MOTION, head, true);
    Mouse(*page, wxEVT_LEFT_UP, head, false);
    Settle();
    ASSERT_EQ(arrows.size(), 1u);
    const VECTOR3 headAt = *arrows[0]->GetNodePosition(1);
    EXPECT_NE(*arrows[0]->GetNodePosition(0), headAt);

    // The head dragged further down the page.
    const wxPoint further = head + wxPoint(size.x / 6, size.y / 8);
    Mouse(*page, wxEVT_LEFT_DOWN, head, true);
    Mouse(*page, wxEVT_MOTION, further, true);
    Mouse(*page, wxEVT_LEFT_UP, further, false);
    Settle();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NE(*arrows[0]->GetNodePosition(1), headAt);
    ScreenShot("print-arrow-dragged.png");

    MenuCommand(wxID_UNDO);
    ASSERT_EQ(sets->GetSubset(1, 0)->GetPrintArrows().size(), 1u);
    EXPECT_EQ(*sets->GetSubset(1, 0)->GetPrintArrows()[0]->GetNodePosition(1), headAt) << "the drag undone";
    ScreenShot("print-arrow.png");
}

}  // namespace
}  // namespace qvt::editors
