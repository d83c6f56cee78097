// The real main frame with the performer tools: each opens from its command over a selection, shows its panel in
// the tool pane (a screenshot of each is kept in the build tree) and works on the drill under it; the revert
// tool closes itself after its revert, the switch tool stays open.

#include "support/FrameFixture.h"

#include "edits/History.h"
#include "foundation/WidgetRotate.h"
#include "performers/Performer.h"
#include "performertools/ToolPerformerEditor.h"
#include "performertools/ToolRevert.h"
#include "performertools/ToolRotatePath.h"
#include "performertools/ToolSwitchPerformer.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "platform/QvtTextCtrl.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>

#include <cmath>

namespace {

class PerformerToolsScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1200, 860));
        BuildThreeSetDrill();
        // Each performer walks up the field: two steps by set 2, three by its second subset, four by set 3.
        for (const auto& performer : PerformerListSingleton::GetPerformers()) {
            const VECTOR3 start = performer->GetPosition(1, 0);
            performer->SetPosition(start + VECTOR3(0, 2, 0), 2, 0);
            performer->SetPosition(start + VECTOR3(0, 3, 0), 2, 1);
            performer->SetPosition(start + VECTOR3(0, 4, 0), 3, 0);
        }
        ShowFrame(frame->GetPanelMain());
        frame->InitializeMainPanel();
    }
    const wxAuiPaneInfo& ToolPane() { return frame->GetAuiManager().GetPane("ToolPane"); }
    // The tool's command, as its menu item sends it.
    void RunCommand(ToolId id)
    {
        wxCommandEvent command(wxEVT_MENU, qvt::tools::ToolCatalog::Find(id)->command);
        frame->ProcessWindowEvent(command);
    }
    // Waits for the panel to be on screen and keeps a picture of the frame.
    void ShowAndShoot(const wxString& name)
    {
        wxWindow* panel = ToolPane().window;
        ASSERT_TRUE(qvt::test::WaitUntil([panel] {
            wxTheApp->Yield(true);
            return panel->IsShownOnScreen();
        }));
        ScreenShot(name);
    }
    void Select(std::initializer_list<const char*> names)
    {
        performers->ClearSelection();
        for (const char* name : names)
            performers->SelectPerformer(name, false);
    }
    // The pane's close button, as the docking manager reports it; the switcher closes the tool.
    void ClosePane()
    {
        wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
        close.SetPane(&frame->GetAuiManager().GetPane("ToolPane"));
        close.SetManager(&frame->GetAuiManager());
        frame->ProcessWindowEvent(close);
        ASSERT_TRUE(qvt::test::WaitUntil([] {
            wxTheApp->ProcessPendingEvents();
            return ToolSingleton::GetInstance()->GetCurrentToolId() == TOOL_WELCOME;
        }));
    }
    std::shared_ptr<Performer> P(const char* name) { return performers->GetPerformerByName(std::string(name)); }
};

TEST_F(PerformerToolsScenarioTest, RevertOpensFromItsCommandRevertsAndCloses)
{
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    Select({"1", "2"});
    RunCommand(TOOL_REVERT);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_REVERT);
    EXPECT_EQ(ToolPane().caption, "Revert To...");
    auto* panel = dynamic_cast<ToolRPanel*>(ToolPane().window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTargetLabel()->GetLabel(), "Set 2 Subset A");
    ShowAndShoot("tool-revert.png");

    const VECTOR3 atSet1 = P("1")->GetPosition(1, 0);
    panel->GetTarget().Range().Previous();
    panel->GetTarget().Range().Previous();
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetTargetLabel()->GetLabel(), "Set 1");
    wxCommandEvent press(wxEVT_BUTTON, ToolRPanel::kRevertId);
    press.SetEventObject(panel->GetRevertButton());
    panel->GetRevertButton()->ProcessWindowEvent(press);
    EXPECT_EQ(P("1")->GetPosition(3, 0), atSet1);
    EXPECT_EQ(P("1")->GetPosition(2, 1), atSet1) << "Step Through, the panel's choice on opening";
    EXPECT_NE(P("3")->GetPosition(3, 0), P("3")->GetPosition(1, 0)) << "not selected";
    EXPECT_TRUE(qvt::edits::History::OfDrill().CanUndo());
    ASSERT_TRUE(qvt::test::WaitUntil([] {
        wxTheApp->ProcessPendingEvents();
        return ToolSingleton::GetInstance()->GetCurrentToolId() == TOOL_WELCOME;
    })) << "the tool closes after its revert";
    qvt::edits::History::OfDrill().Undo();
    EXPECT_NE(P("1")->GetPosition(3, 0), atSet1);
}

TEST_F(PerformerToolsScenarioTest, SwitchOpensFromItsCommandAndStaysOpenAfterASwitch)
{
    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    Select({"1", "4"});
    RunCommand(TOOL_SWITCH_PERFORMER);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_SWITCH_PERFORMER);
    EXPECT_EQ(ToolPane().caption, "Switch Performers");
    auto* panel = dynamic_cast<ToolSwPPanel*>(ToolPane().window);
    ASSERT_NE(panel, nullptr);
    panel->GetUntil().Last();
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetUntilLabel()->GetLabel(), "Set 3");
    EXPECT_TRUE(panel->GetSwitchButton()->IsEnabled());
    ShowAndShoot("tool-switch-performers.png");

    const VECTOR3 first = P("1")->GetPosition(3, 0);
    const VECTOR3 fourth = P("4")->GetPosition(3, 0);
    wxCommandEvent press(wxEVT_BUTTON, ToolSwPPanel::kSwitchId);
    press.SetEventObject(panel->GetSwitchButton());
    panel->GetSwitchButton()->ProcessWindowEvent(press);
    EXPECT_EQ(P("1")->GetPosition(3, 0), fourth);
    EXPECT_EQ(P("4")->GetPosition(3, 0), first);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_SWITCH_PERFORMER);
}

TEST_F(PerformerToolsScenarioTest, RotatePathOpensFromItsCommandPreviewsAndClosingTakesThePreviewBack)
{
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    Select({"1", "2", "3", "4"});
    const VECTOR3 second = P("2")->GetPosition(3, 0);
    RunCommand(TOOL_ROTATE_PATH);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_ROTATE_PATH);
    EXPECT_EQ(ToolPane().caption, "Rotate Path");
    auto* panel = dynamic_cast<ToolRPPanel*>(ToolPane().window);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ToolSingleton::GetInstance()->IsFunctionalityRestricted());
    // The members start the move into set 3 where they stand in set 2's second subset, on one line.
    auto* tool = dynamic_cast<ToolRotatePath*>(panel->GetTool());
    ASSERT_NE(tool, nullptr);
    tool->GetRotation().SetAngle(90);
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetDegrees()->GetValue(), 90);
    EXPECT_NE(P("2")->GetPosition(3, 0), second);
    ShowAndShoot("tool-rotate-path.png");
    ClosePane();
    EXPECT_EQ(P("2")->GetPosition(3, 0), second) << "closed without Perform Rotation";
    EXPECT_FALSE(qvt::edits::History::OfDrill().CanUndo());
}

TEST_F(PerformerToolsScenarioTest, PerformerEditorOpensFromItsCommandOnTheSelection)
{
    P("3")->SetDisplayName(wxString::FromUTF8("Zoë Ångström"));
    Select({"3", "1"});
    RunCommand(TOOL_PERFORMER_EDITOR);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PERFORMER_EDITOR);
    EXPECT_EQ(ToolPane().caption, "Performer Editor");
    auto* panel = dynamic_cast<ToolPEPanel*>(ToolPane().window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetNameBox()->GetValue(), wxString::FromUTF8("Zoë Ångström"));
    ShowAndShoot("tool-performer-editor.png");
    EXPECT_FALSE(qvt::edits::History::OfDrill().CanUndo()) << "opening the editor changes nothing";
}

// The rotate handles pressed and dragged with the mouse in the top view over the three-set drill, whose four
// performers stand in a row two steps apart: the selection's own handle, and the rotate path tool's, whose degrees
// are also typed into its panel. The drill holds the turn asked for, the views draw the performers where the drill
// has them, and one undo gives every place back exactly.
class RotateHandlesScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        ShowThreeSetDrillIn3D(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        ShowTopView(*panel, *canvas, 0.02f, VECTOR3(3.0f, 0.0f, 0.0f));
        ASSERT_TRUE(WaitForWholeField());
    }
    wxPoint At(const VECTOR2& p) { return CanvasPointOf(*canvas, VECTOR3(p.x, p.y, 0.0f)); }
    // The row swept up by the rubber band.
    void SweepUpTheRow()
    {
        Stroke(*canvas, At({-1.0f, 1.0f}), At({7.0f, -1.0f}));
        ASSERT_EQ(performers->GetSelectionCount(), 4);
        canvas->display();
    }
    // The handle's arm dragged a quarter turn round its pivot, counter-clockwise.
    void TurnArmAQuarter(const WidgetRotate& handle)
    {
        const VECTOR2 pivot = handle.GetCenter();
        const VECTOR2 arm = handle.GetHandle() - pivot;
        Stroke(*canvas, At(pivot + arm), At(pivot + VECTOR2(-arm.y, arm.x)), 8);
    }
    std::vector<VECTOR3> Places(int set, int subset)
    {
        std::vector<VECTOR3> at;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            at.push_back(performer->GetPosition(set, subset));
        return at;
    }
    static void ExpectTurned(const std::vector<VECTOR3>& from, const std::vector<VECTOR3>& to, const VECTOR2& pivot,
                             double degrees)
    {
        ASSERT_EQ(from.size(), to.size());
        const double turn = degrees * M_PI / 180.0;
        for (size_t i = 0; i < from.size(); ++i) {
            const double x = from[i].x - pivot.x, y = from[i].y - pivot.y;
            EXPECT_NEAR(to[i].x, pivot.x + x * std::cos(turn) - y * std::sin(turn), 1e-3) << i;
            EXPECT_NEAR(to[i].y, pivot.y + x * std::sin(turn) + y * std::cos(turn), 1e-3) << i;
        }
    }
    void ExpectUndoAndRedo(int set, const std::vector<VECTOR3>& before, const std::vector<VECTOR3>& after)
    {
        MenuCommand(wxID_UNDO);
        EXPECT_EQ(Places(set, 0), before) << "undone";
        MenuCommand(wxID_REDO);
        EXPECT_EQ(Places(set, 0), after) << "redone";
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
};

TEST_F(RotateHandlesScenarioTest, TheSelectionsArmTurnsItWhereTheViewsDrawIt)
{
    const std::vector<VECTOR3> row = Places(1, 0);
    SweepUpTheRow();
    const WidgetRotate& handle = performers->GetRotateWidget();
    const VECTOR2 pivot = handle.GetCenter();
    TurnArmAQuarter(handle);
    EXPECT_NEAR(handle.GetAngle(), 90.0, 2.0);
    const std::vector<VECTOR3> turned = Places(1, 0);
    ExpectTurned(row, turned, pivot, handle.GetAngle());
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        EXPECT_EQ(performer->GetCurrentPosition().GetPosition(), performer->GetPosition(1, 0))
            << performer->GetName() << " is drawn where it stands, not where the drag's step before left it";
    canvas->display();
    ScreenShot("selection-turned.png");
    ExpectUndoAndRedo(1, row, turned);
}

TEST_F(RotateHandlesScenarioTest, RotatePathTurnsByItsDraggedArmAndTypedDegrees)
{
    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    const std::vector<VECTOR3> row = Places(2, 0);
    SweepUpTheRow();
    PressButton(TOOL_ROTATE_PATH);
    Settle();
    auto* rotatePanel = ShownToolPanel<ToolRPPanel>("Rotate Path");
    ASSERT_NE(rotatePanel, nullptr);
    auto* tool = dynamic_cast<ToolRotatePath*>(rotatePanel->GetTool());
    ASSERT_NE(tool, nullptr);
    canvas->display();
    const WidgetRotate& handle = tool->GetRotation().GetHandle();
    const VECTOR2 pivot = handle.GetCenter();
    EXPECT_NEAR(pivot.x, 3.0f, 0.01f);

    // Dragged: the panel follows the arm, and the drill shows the turn at once.
    TurnArmAQuarter(handle);
    EXPECT_NEAR(handle.GetAngle(), 90.0, 2.0);
    EXPECT_EQ(rotatePanel->GetDegrees()->GetValue(), static_cast<int>(handle.GetAngle()));
    ExpectTurned(row, Places(2, 0), pivot, handle.GetAngle());

    // Typed: a half turn, installed by Perform Rotation, which closes the tool.
    TypeInto(*rotatePanel->GetDegrees()->GetText(), "180");
    EXPECT_EQ(handle.GetAngle(), 180.0);
    canvas->display();
    ScreenShot("rotate-path-half-turn.png");
    Click(rotatePanel->FindWindow(ToolRPPanel::kRotateId));
    ASSERT_TRUE(qvt::test::WaitUntil([] {
        wxTheApp->ProcessPendingEvents();
        return ToolSingleton::GetInstance()->GetCurrentToolId() == TOOL_WELCOME;
    }));
    const std::vector<VECTOR3> turned = Places(2, 0);
    ExpectTurned(row, turned, pivot, 180.0);
    ExpectUndoAndRedo(2, row, turned);
}

}  // namespace
