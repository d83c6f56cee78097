// The path tools in the real main frame under Xvfb, over the fixture drill: the cascade tool opens from its button
// (shown as the program's setting turns the tool on), staggers the step-offs and arrivals of a selection as one undo
// step and shows them on the field; follow the leader opens from its button, takes its route from clicks in the 3D view's window and keeps it
// as one undo step; a click on a performer's path in path mode opens the paths tool on that path, whose Smooth
// Paths straightens the selection over the tools' range; after Edit > Undo of a segment edit the panel shows the
// path put back and its next edit reaches the drill. A screenshot of each panel and of each result on the field is
// kept in the build tree.

#include "support/FrameFixture.h"

#include "drillfile/DrillDocument.h"
#include "edits/History.h"
#include "foundation/Bezier.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "performertools/ToolCascade.h"
#include "performertools/ToolCascadePanel.h"
#include "performertools/ToolFollowLeader.h"
#include "performertools/ToolPaths.h"
#include "performertools/ToolRangeTarget.h"
#include "setdata/PerformerSetData.h"
#include "tools/PanelClick.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "undo/UndoSingleton.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>

namespace {

class PathToolsScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        // The cascade tool's button, as the program's setting turns it on.
        DrillFrame::SetCascadeToolEnabled(true);
        ShowMainView(panel, canvas, wxSize(1280, 960));
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenFixtureDrill("show.drl");
        ASSERT_GE(sets->GetNumberOfSets(), 3);
        ASSERT_GE(performers->GetNumberOfPerformers(), 5);
        ShowTopView();
    }

    void TearDown() override
    {
        FrameFixture::TearDown();
        DrillFrame::SetCascadeToolEnabled(false);
    }

    template <class Panel>
    Panel* Shown()
    {
        auto* shown = dynamic_cast<Panel*>(frame->GetAuiManager().GetPane("ToolPane").window);
        if (shown) {
            EXPECT_TRUE(qvt::test::WaitUntil([shown] {
                wxTheApp->Yield(true);
                return shown->IsShownOnScreen();
            }));
        }
        return shown;
    }
    // The top view about a point of the field.
    void ShowTopView(const VECTOR3& focus = VECTOR3(0.0f, 0.0f, 0.0f))
    {
        FrameFixture::ShowTopView(*panel, *canvas, 0.02f, focus);
    }
    wxPoint CanvasPointOf(const VECTOR3& at) { return FrameFixture::CanvasPointOf(*canvas, at); }
    void Click(const wxPoint& at) { ClickAt(*canvas, at); }
    std::shared_ptr<Performer> Nth(int i) { return PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]; }
    void SelectFirst(int count)
    {
        performers->ClearSelection();
        for (int i = 0; i < count; ++i)
            performers->SelectPerformer(Nth(i)->GetName(), false);
    }
    int UndoSteps() { return UndoSingleton::GetInstance()->GetUndoCount(); }
    // Path mode at set 2 with the first performer selected.
    void EnterPathModeAtSet2()
    {
        sets->SetCurrentSetSubsetAndCount(2, 0, 0);
        SelectFirst(1);
        ToolSingleton::GetInstance()->ChooseToolMode(TOOL_MODE_PATH);
    }
    // A click on the middle of the first performer's move out of set 2; that performer.
    std::shared_ptr<Performer> ClickFirstMoveOutOfSet2()
    {
        const std::shared_ptr<Performer> walker = Nth(0);
        const VECTOR3 middle = walker->GetPositionAtCount(2, sets->GetCountsForSubset(2, 0) / 2);
        ShowTopView(middle);
        Click(CanvasPointOf(middle));
        return walker;
    }
    static void Spin(mySpinCtrl* spin, int value)
    {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        spin->ProcessWindowEvent(event);
    }
    bool WaitForTool(ToolId id)
    {
        return qvt::test::WaitUntil([id] {
            wxTheApp->ProcessPendingEvents();
            return ToolSingleton::GetInstance()->GetCurrentToolId() == id;
        });
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
};

TEST_F(PathToolsScenarioTest, CascadeStaggersTheSelectionFromItsButton)
{
    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    SelectFirst(5);
    const int counts = sets->GetCountsForSubset(2, 0);
    ASSERT_GE(counts, 4);
    PressButton(TOOL_CASCADE);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_CASCADE);
    EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, "Cascade Stepoff/Halt");
    auto* shown = Shown<ToolCascadePanel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSelectedPerformers()->GetLabel(), "5");

    // Two step-off groups one count apart, the arrivals in reverse order in two groups, the first on the last
    // count.
    Spin(shown->GetSpin(ToolCascade::kStepoffGroupCount), 2);
    qvt::test::ClickControl(shown->GetArrival()->GetControl());
    qvt::test::ClickControl(shown->GetRadio(ToolCascade::kArriveReverseStepoff)->GetControl());
    Spin(shown->GetSpin(ToolCascade::kArrivalGroupCount), 2);
    Spin(shown->GetSpin(ToolCascade::kFirstArrivalCount), counts);
    auto* tool = dynamic_cast<ToolCascade*>(shown->GetTool());
    ASSERT_NE(tool, nullptr);
    ScreenShot("tool-cascade.png");

    qvt::test::ClickControl(shown->GetCreate());
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(shown->GetClear()->IsEnabled());
    const ToolCascade::PerformerList& order = tool->GetStepoffList();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front()->GetSetData(2)->GetMotionControl()->GetSubholdStartCounts(0), 0);
    EXPECT_EQ(order.back()->GetSetData(2)->GetMotionControl()->GetSubholdStartCounts(0), 1)
        << "the second step-off group leaves a count after the first";
    EXPECT_EQ(order.back()->GetSetData(2)->GetMotionControl()->GetSubholdEndCounts(0), 1);

    // Halfway through the move the groups stand staggered along their paths.
    sets->SetCurrentSetAndCount(2, counts / 2);
    canvas->display();
    ScreenShot("cascade-on-field.png");
    qvt::edits::History::OfDrill().Undo();
    EXPECT_EQ(order.back()->GetSetData(2)->GetMotionControl()->GetSubholdEndCounts(0), 0);
}

TEST_F(PathToolsScenarioTest, FollowTheLeaderTakesItsRouteFromClicksAndAcceptsItAsOneStep)
{
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    SelectFirst(4);
    PressButton(TOOL_FOLLOW_LEADER);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_FOLLOW_LEADER);
    EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, "Follow the Leader");
    auto* shown = Shown<ToolFTLPanel>();
    ASSERT_NE(shown, nullptr);
    auto* tool = dynamic_cast<ToolFollowLeader*>(shown->GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsCreating());
    EXPECT_TRUE(ToolSingleton::GetInstance()->IsFunctionalityRestricted());
    EXPECT_FALSE(shown->GetButton(ToolFTLPanel::kFinishId)->IsEnabled()) << "one node only";

    // The route turns from the leader's place into the field, away from the sideline it starts near; the view
    // shows the file and the whole route.
    const std::shared_ptr<Performer> leader = Nth(3);
    const VECTOR3 start = leader->GetPreviousSubsetPosition(3, 0);
    const float inward = start.y > 0 ? -1.0f : 1.0f;
    const VECTOR3 bend = start + VECTOR3(1.5f, 1.5f * inward, 0);
    const VECTOR3 end = start + VECTOR3(1.0f, 3.5f * inward, 0);
    ShowTopView(start + VECTOR3(-1.0f, 2.0f * inward, 0));
    Click(CanvasPointOf(bend));
    Click(CanvasPointOf(end));
    const Bezier* route = tool->GetFollow().GetRoute();
    ASSERT_EQ(route->GetNodeCount(), 3) << "the leader's place and a node per click";
    const VECTOR3 routeEnd = *route->GetNodePosition(route->GetNodeCount() - 1);
    EXPECT_NEAR(routeEnd.x, end.x, 0.6f) << "the route ends on the last click";
    EXPECT_NEAR(routeEnd.y, end.y, 0.6f);
    EXPECT_NEAR(leader->GetPosition(3, 0).x, routeEnd.x, 0.01f) << "the leader ends at the route's end";
    EXPECT_NEAR(leader->GetPosition(3, 0).y, routeEnd.y, 0.01f);
    EXPECT_TRUE(shown->GetButton(ToolFTLPanel::kFinishId)->IsEnabled());

    qvt::test::ClickControl(shown->GetButton(ToolFTLPanel::kFinishId));
    EXPECT_FALSE(tool->IsCreating());
    EXPECT_EQ(shown->GetButton(ToolFTLPanel::kFinishId)->GetLabel(), "Accept Path");
    canvas->display();
    ScreenShot("tool-follow-leader.png");

    const VECTOR3 ended = leader->GetPosition(3, 0);
    qvt::test::ClickControl(shown->GetButton(ToolFTLPanel::kFinishId));
    ASSERT_TRUE(WaitForTool(TOOL_WELCOME)) << "Accept Path closes the tool";
    EXPECT_EQ(leader->GetPosition(3, 0), ended) << "the close keeps an accepted route";
    EXPECT_EQ(UndoSteps(), 1);
    qvt::edits::History::OfDrill().Undo();
    EXPECT_NE(leader->GetPosition(3, 0), ended);
}

TEST_F(PathToolsScenarioTest, APathClickedInPathModeOpensThePathsToolAndSmoothPathsStraightensTheRange)
{
    EnterPathModeAtSet2();
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PATHS);
    auto* shown = Shown<ToolPPanel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPerformerLabel()->GetLabel(), "Performer: None");
    canvas->display();

    const std::shared_ptr<Performer> walker = ClickFirstMoveOutOfSet2();
    auto* tool = dynamic_cast<ToolPaths*>(shown->GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetEditing().GetPerformer(), walker) << "the clicked path is handed to the tool";
    EXPECT_EQ(shown->GetPerformerLabel()->GetLabel(), "Performer: " + wxString::FromUTF8(walker->GetName()));
    ScreenShot("tool-paths.png");

    // The range from set 1 to set 3: the selection walks straight lines at an even speed.
    SelectFirst(5);
    qvt::performertools::ToolRange().SetStart(SetSubsetCount(1, 0, 0));
    qvt::performertools::ToolRange().SetEnd(SetSubsetCount(3, 0, 0));
    shown->UpdateToolDisplay();
    const int before = UndoSteps();
    qvt::test::ClickControl(shown->GetSmoothButton());
    EXPECT_EQ(UndoSteps(), before + 1);
    for (int i = 0; i < 5; ++i) {
        const VECTOR3 from = Nth(i)->GetPosition(1, 0);
        const VECTOR3 to = Nth(i)->GetPosition(3, 0);
        const VECTOR3 at2 = Nth(i)->GetPosition(2, 0);
        const float f = static_cast<float>(sets->GetCountsForSet(1)) /
                        static_cast<float>(sets->GetCountsForSet(1) + sets->GetCountsForSet(2));
        EXPECT_NEAR(at2.x, from.x + (to.x - from.x) * f, 0.01f) << i;
        EXPECT_NEAR(at2.y, from.y + (to.y - from.y) * f, 0.01f) << i;
    }
    canvas->display();
    ScreenShot("paths-smoothed.png");
}

TEST_F(PathToolsScenarioTest, AfterUndoThePathsPanelShowsAndEditsThePathPutBack)
{
    EnterPathModeAtSet2();
    auto* shown = Shown<ToolPPanel>();
    ASSERT_NE(shown, nullptr);
    const std::shared_ptr<Performer> walker = ClickFirstMoveOutOfSet2();
    auto* tool = dynamic_cast<ToolPaths*>(shown->GetTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->GetEditing().GetPerformer(), walker);
    // The type of the first segment of the path the walker walks out of set 2.
    const auto liveType = [walker] {
        int index = 0;
        const auto path = std::dynamic_pointer_cast<MOBezier>(
            walker->GetSetData(2)->GetMotionControl()->GetMOForSubset(0, index));
        return path ? path->GetBezier()->GetSegmentType(0) : -1;
    };
    qvt::performertools::PathSegmentControls& segments = shown->GetSegments();
    ASSERT_TRUE(segments.GetLine()->GetValue());

    qvt::test::ClickControl(segments.GetCurve()->GetControl());
    ASSERT_EQ(liveType(), BezierPartCurve);
    MenuCommand(wxID_UNDO);
    ASSERT_EQ(liveType(), BezierPartLine);
    EXPECT_TRUE(segments.GetLine()->GetValue()) << "the panel shows the path put back";
    EXPECT_FALSE(segments.GetCurve()->GetValue());

    qvt::test::ClickControl(segments.GetCurve()->GetControl());
    EXPECT_EQ(liveType(), BezierPartCurve) << "the click reaches the drill";
    canvas->display();
    ScreenShot("paths-curved-after-undo.png");
}

}  // namespace
