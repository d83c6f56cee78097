// The performer-label tool in the real main frame under Xvfb, over the fixture drill: a label dragged on the drill
// page opens the tool and follows the pointer as one undo step; the tool's command opens it too, and its pad, its
// length buttons, its form placement and its colour place and style the labels of the selection, which the drill
// page and the top view show (a screenshot of each is kept in the build tree).

#include "support/FontDialogAnswer.h"
#include "support/FrameFixture.h"

#include "edits/History.h"
#include "foundation/GlobalSettings.h"
#include "performers/Performer.h"
#include "performertools/ToolPerformerLabel.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>
#include <wx/clrpicker.h>

namespace {

class LabelToolScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1280, 900));
        ShowFrame(frame->GetPanelMain());
        frame->InitializeMainPanel();
        OpenFixtureDrill("show.drl");
        ASSERT_EQ(PerformerListSingleton::GetPerformers().size(), 5u);
        sets->SetCurrentSetSubsetAndCount(1, 0, 0);
        qvt::edits::History::OfDrill().MarkSaved();
    }

    DrillPanel* ShowDrillPage()
    {
        frame->SetViewMode(PanelMain::kDrillPage, true);
        DrillPanel* page = frame->GetPanelMain()->GetDrillPanel();
        EXPECT_TRUE(qvt::test::WaitUntil([page] {
            wxTheApp->Yield(true);
            return page && page->IsShownOnScreen();
        }));
        return page;
    }
    ToolPLPanel* LabelPanel()
    {
        return dynamic_cast<ToolPLPanel*>(frame->GetAuiManager().GetPane("ToolPane").window);
    }
    std::shared_ptr<Performer> P(const char* name) { return performers->GetPerformerByName(std::string(name)); }
    // Where the page shows the performer's label, in field units.
    VECTOR2 Anchor(const char* name)
    {
        const VECTOR3 at = P(name)->GetCurrentPosition().GetPosition();
        int subset = 0;
        const int set = sets->GetCurrentSet(&subset);
        const VECTOR2 offset = P(name)->GetShownLabelOffset(set, subset);
        return VECTOR2(at.x - offset.x / 100.0f, at.y - offset.y / 100.0f);
    }
};

TEST_F(LabelToolScenarioTest, ALabelDraggedOnTheDrillPageOpensTheToolAndFollowsThePointer)
{
    DrillPanel* page = ShowDrillPage();
    ASSERT_TRUE(page);
    performers->ClearSelection();
    const VECTOR2 from = Anchor("3");
    const VECTOR2 to = from + VECTOR2(3.0f, -2.0f);
    Mouse(*page, wxEVT_LEFT_DOWN, page->FieldToPanelPoint(from.x, from.y), true);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PERFORMER_LABEL);
    EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, "Performer Label");
    for (int step = 1; step <= 4; ++step) {
        const VECTOR2 at = from + (to - from) * (step / 4.0f);
        Mouse(*page, wxEVT_MOTION, page->FieldToPanelPoint(at.x, at.y), true);
    }
    Mouse(*page, wxEVT_LEFT_UP, page->FieldToPanelPoint(to.x, to.y), false);

    // The page's pixels round the points a little.
    const float pixel = 0.2f;
    EXPECT_NEAR(Anchor("3").x, to.x, pixel);
    EXPECT_NEAR(Anchor("3").y, to.y, pixel);
    EXPECT_EQ(performers->GetSelection(false), nullptr) << "a label press selects nobody";
    EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved()) << "the drill counts as changed";
    qvt::edits::History::OfDrill().Undo();
    EXPECT_NEAR(Anchor("3").y, from.y, 1e-4) << "the drag was one step";
    EXPECT_FALSE(qvt::edits::History::OfDrill().CanUndo());
}

TEST_F(LabelToolScenarioTest, TheCommandOpensTheToolWhosePanelPlacesAndStylesTheLabels)
{
    // Set 2 has no text box over its performers.
    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    DrillPanel* page = ShowDrillPage();
    ASSERT_TRUE(page);
    performers->SelectAll();
    wxCommandEvent command(wxEVT_MENU, qvt::tools::ToolCatalog::Find(TOOL_PERFORMER_LABEL)->command);
    frame->ProcessWindowEvent(command);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PERFORMER_LABEL);
    ToolPLPanel* panel = LabelPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->GetUpdateAllButton()->IsEnabled());

    // Behind every dot (up the page), a foot and a half further out.
    Click(panel->GetDirectionButton(1));
    EXPECT_EQ(panel->GetRotation()->GetValue(), 180);
    Click(panel->GetLongerButton());
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(Anchor(name).y - P(name)->GetCurrentPosition().GetPosition().y, 0.55f, 1e-4);
    }
    EXPECT_EQ(P("2")->GetLabelLength(2, 0), 55.0f);
    // Tags beyond ASCII read on the page as stored.
    P("3")->SetTag("\xC3\x89" "3");  // "É3"
    {
        qvt::test::FontDialogAnswer answer(wxID_OK, wxFont(wxFontInfo(30).Family(wxFONTFAMILY_SWISS).Bold()));
        Click(panel->GetFontButton());
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(performers->GetLabelFont().GetPointSize(), 30);
    wxColourPickerEvent picked(panel->GetColourPicker(), panel->GetColourPicker()->GetId(), wxColour(255, 190, 40));
    panel->GetColourPicker()->ProcessWindowEvent(picked);
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetColourPicker()->GetColour(), wxColour(255, 190, 40));
    page->Refresh();
    ASSERT_TRUE(qvt::test::WaitUntil([panel] {
        wxTheApp->Yield(true);
        return panel->IsShownOnScreen();
    }));
    ScreenShot("tool-performer-label.png");

    // The top view draws the labels in the colour picked.
    frame->SetViewMode(PanelMain::kTopView, true);
    GL_Window* canvas = frame->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(qvt::test::WaitUntil([canvas] {
        wxTheApp->Yield(true);
        return canvas->IsShownOnScreen();
    }));
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PERFORMER_LABEL) << "the tool stays open";
    ScreenShot("tool-performer-label-field.png");

    EXPECT_EQ(qvt::edits::History::OfDrill().CanUndo(), true);
    qvt::edits::History::OfDrill().Undo();
    EXPECT_NE(performers->GetLabelFont().GetPointSize(), 30) << "the font step";
    qvt::edits::History::OfDrill().Undo();
    EXPECT_EQ(P("2")->GetLabelLength(2, 0), 40.0f) << "the length step";
    qvt::edits::History::OfDrill().Undo();
    VECTOR2 direction;
    EXPECT_EQ(P("2")->GetLabelDirection(direction, 2, 0), VECTOR2(0, 0)) << "the angle step: unplaced again";
    GlobalSettings::GetInstance()->SetLabelColour(VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
}

}  // namespace
