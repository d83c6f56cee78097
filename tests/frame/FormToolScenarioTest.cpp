// The line, arc and circle tools in the real main frame under Xvfb, over the fixture drill: each opens from its
// tool-bar button with its panel greyed, draws its form from a press, a drag and a release in the 3D view's window
// and on the drill page, fills its panel from the new form, and leaves a screenshot of the frame in the build tree.

#include "support/FrameFixture.h"

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "formtools/FormDotsPanel.h"
#include "formtools/ToolBezPanel.h"
#include "formtools/ToolFBPanel.h"
#include "formtools/ToolFClPanel.h"
#include "formtools/ToolFormBezier.h"
#include "formtools/ToolFormBlock.h"
#include "formtools/ToolFormClone.h"
#include "formtools/ToolForm.h"
#include "foundation/WidgetRotate.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>

#include <cmath>

namespace {

class FormToolScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenFixtureDrill("show.drl");
        ASSERT_GT(sets->GetNumberOfSets(), 2);
        // Set 3 holds no form.
        sets->SetCurrentSetSubsetAndCount(3, 0, 0);
        ASSERT_TRUE(Forms().empty());
    }

    FormDotsPanel* ToolPanelShown()
    {
        return dynamic_cast<FormDotsPanel*>(frame->GetAuiManager().GetPane("ToolPane").window);
    }
    const std::vector<std::shared_ptr<Form>>& Forms() { return sets->GetDrillSetAt(-1)->GetSubset(-1)->GetForms(); }

    static void Click(wxWindow& window, const wxPoint& at)
    {
        Mouse(window, wxEVT_LEFT_DOWN, at, true);
        Mouse(window, wxEVT_LEFT_UP, at, false);
    }
    // A click on a button of a panel, as the button sends it.
    static void PressPanelButton(wxWindow* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->IsEnabled());
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }
    template <class PanelClass>
    PanelClass* PanelShown()
    {
        return dynamic_cast<PanelClass*>(frame->GetAuiManager().GetPane("ToolPane").window);
    }

    wxPoint CanvasPointOf(float x, float y) { return FrameFixture::CanvasPointOf(*canvas, VECTOR3(x, y, 0.0f)); }
    void ShowTopView()
    {
        FrameFixture::ShowTopView(*panel, *canvas, 0.03f);
        ASSERT_TRUE(WaitForWholeField());
    }

    // The handle-yellow pixels of a screenshot of the frame within 8 pixels of a point of a window.
    int YellowAround(const wxImage& shot, const wxWindow& window, const wxPoint& at)
    {
        const wxPoint centre = window.ClientToScreen(at) - frame->GetScreenRect().GetTopLeft();
        int yellow = 0;
        for (int y = centre.y - 8; y <= centre.y + 8; ++y)
            for (int x = centre.x - 8; x <= centre.x + 8; ++x)
                if (x >= 0 && y >= 0 && x < shot.GetWidth() && y < shot.GetHeight())
                    yellow += shot.GetRed(x, y) > 200 && shot.GetGreen(x, y) > 170 && shot.GetBlue(x, y) < 110;
        return yellow;
    }

    // Within a little more than the grid's snap of the point.
    static void ExpectNear(const VECTOR2& actual, float x, float y)
    {
        EXPECT_NEAR(actual.x, x, 0.5f);
        EXPECT_NEAR(actual.y, y, 0.5f);
    }
    static void ExpectDrawn(const Form& form, float x0, float y0, float x1, float y1)
    {
        if (auto* line = dynamic_cast<const FormLine*>(&form)) {
            ExpectNear(line->GetPoint(0), x0, y0);
            ExpectNear(line->GetPoint(1), x1, y1);
        } else if (auto* circle = dynamic_cast<const FormCircle*>(&form)) {
            ExpectNear(circle->GetPoint(0), x0, y0);
            EXPECT_NEAR(circle->GetRadius(), std::hypot(x1 - x0, y1 - y0), 0.5f);
        } else if (auto* arc = dynamic_cast<const FormArc*>(&form)) {
            ExpectNear(arc->GetPoint(1), x0, y0);
            ExpectNear(arc->GetPoint(2), x1, y1);
        } else {
            ADD_FAILURE() << "not a line, circle or arc";
        }
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
};

struct ToolCase {
    ToolId id;
    int type;
    const char* caption;
    const char* name;
};
const ToolCase kTools[] = {
    {TOOL_FORM_LINE, FORM_TYPE_LINE, "Line Tool", "line"},
    {TOOL_FORM_ARC, FORM_TYPE_ARC, "Arc Tool", "arc"},
    {TOOL_FORM_CIRCLE, FORM_TYPE_CIRCLE, "Circle Tool", "circle"},
};

TEST_F(FormToolScenarioTest, EachToolDrawsItsFormInTheFieldViewAndFillsItsPanel)
{
    ShowTopView();
    float y = 6.0f;
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        PressButton(c.id);
        ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), c.id);
        EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, c.caption);
        FormDotsPanel* shown = ToolPanelShown();
        ASSERT_TRUE(shown);
        // Waiting for its press, the panel offers only "Create New Form".
        EXPECT_FALSE(shown->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());
        EXPECT_FALSE(shown->GetDotsSpin()->IsEnabled());
        EXPECT_TRUE(shown->GetButton(FormDotsPanel::kCreateNewForm)->IsEnabled());
        if (c.id == TOOL_FORM_LINE)
            ScreenShot("formtool-line-waiting.png");

        const size_t before = Forms().size();
        Stroke(*canvas, CanvasPointOf(-8.0f, y), CanvasPointOf(c.id == TOOL_FORM_CIRCLE ? -4.0f : 4.0f, y));
        ASSERT_EQ(Forms().size(), before + 1);
        const std::shared_ptr<Form> form = Forms().back();
        EXPECT_EQ(form->GetType(), c.type);
        EXPECT_TRUE(form->IsSelected());
        ExpectDrawn(*form, -8.0f, y, c.id == TOOL_FORM_CIRCLE ? -4.0f : 4.0f, y);
        EXPECT_TRUE(shown->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());
        EXPECT_EQ(shown->GetDotsSpin()->GetValue(), form->GetNumberOfDots());
        canvas->display();
        ScreenShot(wxString::Format("formtool-%s.png", c.name));
        y -= 6.0f;
    }
}

TEST_F(FormToolScenarioTest, EachToolDrawsItsFormOnTheDrillPage)
{
    frame->SetViewMode(PanelMain::kDrillPage, true);
    DrillPanel* page = panel->GetDrillPanel();
    ASSERT_TRUE(page);
    ASSERT_TRUE(qvt::test::WaitUntil([page] {
        wxTheApp->Yield(true);
        return page->IsShownOnScreen();
    }));
    // Rows the page shows whole at its first zoom.
    float y = 4.0f;
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        PressButton(c.id);
        ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), c.id);
        const size_t before = Forms().size();
        const float x1 = c.id == TOOL_FORM_CIRCLE ? -4.0f : 4.0f;
        const wxPoint press = page->FieldToPanelPoint(-8.0f, y);
        const int yellowBefore = YellowAround(ScreenShot(), *page, press);
        Stroke(*page, press, page->FieldToPanelPoint(x1, y));
        ASSERT_EQ(Forms().size(), before + 1);
        ExpectDrawn(*Forms().back(), -8.0f, y, x1, y);
        // The page draws the new form with its handles: one stands on the press point.
        EXPECT_GT(YellowAround(ScreenShot(), *page, press), yellowBefore + 4);
        FormDotsPanel* shown = ToolPanelShown();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->GetDotsSpin()->GetValue(), Forms().back()->GetNumberOfDots());
        y -= 5.0f;
    }
    ScreenShot("formtool-drill-page.png");
}

// The curve, block and clone tools from their buttons: clicks set the curve's nodes and the clone's points, which
// their panels' buttons finish, and a press and a drag draw the block; each panel is kept as a screenshot, and
// the three forms on the drill page.
TEST_F(FormToolScenarioTest, TheShapeToolsBuildTheirFormsFromClicksAndADrag)
{
    ShowTopView();
    PressButton(TOOL_FORM_BEZIER);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_FORM_BEZIER);
    auto* curvePanel = PanelShown<ToolBezPanel>();
    ASSERT_TRUE(curvePanel);
    EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, "Curve Tool");
    EXPECT_TRUE(curvePanel->IsHintShown());
    // A wave between the block's place and the far sideline.
    for (const VECTOR2& p : {VECTOR2(-14, 4), VECTOR2(-9, 7), VECTOR2(-4, 4), VECTOR2(1, 7)})
        Click(*canvas, CanvasPointOf(p.x, p.y));
    ASSERT_EQ(Forms().size(), 1u);
    EXPECT_EQ(curvePanel->GetButton(ToolBezPanel::kCreateNewForm)->GetLabel(), "Finish Setting Points");
    PressPanelButton(curvePanel->GetButton(ToolBezPanel::kCreateNewForm));
    auto curve = std::dynamic_pointer_cast<FormBezier>(Forms().back());
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetBezier()->GetNodeCount(), 4);
    EXPECT_FALSE(curve->IsCreating());
    EXPECT_TRUE(curvePanel->GetDotsSpin()->IsEnabled());
    canvas->display();
    ScreenShot("formtool-curve.png");

    PressButton(TOOL_FORM_BLOCK);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_FORM_BLOCK);
    auto* blockPanel = PanelShown<ToolFBPanel>();
    ASSERT_TRUE(blockPanel);
    EXPECT_FALSE(blockPanel->GetButton(ToolFBPanel::kDeleteForm)->IsEnabled());
    Stroke(*canvas, CanvasPointOf(-14, -2), CanvasPointOf(-8, 3));
    ASSERT_EQ(Forms().size(), 2u);
    auto block = std::dynamic_pointer_cast<FormBlock>(Forms().back());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetBezier()->GetNodeCount(), 5);
    EXPECT_GT(block->GetNumberOfDots(), 20);
    EXPECT_TRUE(blockPanel->GetButton(ToolFBPanel::kDeleteForm)->IsEnabled());
    canvas->display();
    ScreenShot("formtool-block.png");

    PressButton(TOOL_FORM_CLONE);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_FORM_CLONE);
    auto* clonePanel = PanelShown<ToolFClPanel>();
    ASSERT_TRUE(clonePanel);
    EXPECT_EQ(clonePanel->GetCreateButton()->GetLabel(), "Finish Setting Points");
    for (const VECTOR2& p : {VECTOR2(2, -2), VECTOR2(4, -2), VECTOR2(3, 0)})
        Click(*canvas, CanvasPointOf(p.x, p.y));
    ASSERT_EQ(Forms().size(), 3u);
    PressPanelButton(clonePanel->GetCreateButton());
    auto* cloneTool = dynamic_cast<ToolFormClone*>(ToolSingleton::GetInstance()->GetCurrentTool());
    ASSERT_TRUE(cloneTool);
    ASSERT_TRUE(cloneTool->SetNumberOfClones(3));
    auto clone = std::dynamic_pointer_cast<FormClone>(Forms().back());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetNumberOfDots(), 9);
    EXPECT_EQ(clonePanel->GetClonesSpin()->GetValue(), 3);
    EXPECT_EQ(clonePanel->GetCreateButton()->GetLabel(), "Create New Form");
    canvas->display();
    ScreenShot("formtool-clone.png");

    // A clone whose points are still being set, and the line tool chosen from the tool bar: the unfinished clone
    // goes and the line tool waits for its line.
    PressButton(TOOL_FORM_CLONE);
    for (const VECTOR2& p : {VECTOR2(8, -2), VECTOR2(10, -2)})
        Click(*canvas, CanvasPointOf(p.x, p.y));
    ASSERT_EQ(Forms().size(), 4u);
    PressButton(TOOL_FORM_LINE);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_FORM_LINE);
    EXPECT_EQ(Forms().size(), 3u);
    EXPECT_EQ(Forms().back(), clone);

    frame->SetViewMode(PanelMain::kDrillPage, true);
    DrillPanel* page = panel->GetDrillPanel();
    ASSERT_TRUE(page);
    ASSERT_TRUE(qvt::test::WaitUntil([page] {
        wxTheApp->Yield(true);
        return page->IsShownOnScreen();
    }));
    ScreenShot("formtool-shapes-drill-page.png");
}

// The block tool as a drill writer uses it over the fixture drill at set 3, where the five performers stand in a
// row: a block drawn with a press and a drag, the performers swept into the selection and dragged onto the block,
// the horizontal interval typed into the panel, the block turned by its rotate handle and flipped from the panel.
// Each edit moves the performers on the block as asked; one undo puts every performer back exactly, and one redo
// brings the edit back.
TEST_F(FormToolScenarioTest, TheBlockToolsEditsMoveItsPerformersAndUndoPutsThemBackExactly)
{
    ShowTopView();
    const auto places = [this] {
        std::vector<VECTOR3> at;
        for (const char* name : {"1", "2", "3", "4", "5"})
            at.push_back(performers->GetPerformerByName(std::string(name))->GetPosition(3, 0));
        return at;
    };
    const auto undoRedo = [this, &places](const std::vector<VECTOR3>& before, const std::vector<VECTOR3>& after) {
        MenuCommand(wxID_UNDO);
        EXPECT_EQ(places(), before) << "undone";
        MenuCommand(wxID_REDO);
        EXPECT_EQ(places(), after) << "redone";
    };
    const std::vector<VECTOR3> row = places();
    for (const VECTOR3& p : row)
        ASSERT_NEAR(p.y, 8.0f, 0.01f) << "the row the fixture drill holds at set 3";

    PressButton(TOOL_FORM_BLOCK);
    auto* blockPanel = PanelShown<ToolFBPanel>();
    ASSERT_TRUE(blockPanel);
    Stroke(*canvas, CanvasPointOf(-14, -2), CanvasPointOf(-8, 3));
    ASSERT_EQ(Forms().size(), 1u);
    auto block = std::dynamic_pointer_cast<FormBlock>(Forms().back());
    ASSERT_TRUE(block);

    // Swept up by the rubber band in performer mode, and dragged by the second of them onto the block's corner.
    MenuCommand(qvt::frame::CMD_MODE_PERFORMER);
    Stroke(*canvas, CanvasPointOf(-1, 10), CanvasPointOf(11, 6));
    ASSERT_EQ(performers->GetSelectionCount(), 5);
    Stroke(*canvas, CanvasPointOf(row[1].x, row[1].y), CanvasPointOf(-14, -2), 8);
    const std::vector<VECTOR3> dropped = places();
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        std::string form;
        performers->GetPerformerByName(std::string(name))->GetFormName(form, 3, 0);
        EXPECT_EQ(form, block->GetName()) << name << " stands on the block";
    }
    ASSERT_EQ(PanelShown<ToolFBPanel>(), blockPanel);
    ASSERT_TRUE(blockPanel->GetButton(ToolFBPanel::kDeleteForm)->IsEnabled()) << "the block is the tool's";

    // Two steps up the columns typed in: the performers, who fill the first column, close up along it.
    TypeInto(*blockPanel->GetIntervalSpin(1)->GetText(), "2");
    EXPECT_EQ(block->GetInterval(1), 2.0f);
    const std::vector<VECTOR3> narrowed = places();
    EXPECT_NE(narrowed, dropped);
    for (size_t i = 0; i < narrowed.size(); ++i) {
        EXPECT_FLOAT_EQ(narrowed[i].x, dropped[i].x) << i;
        EXPECT_NEAR(narrowed[i].y - narrowed[0].y, (dropped[i].y - dropped[0].y) * 2.0f / 3.0f, 0.01f) << i;
    }
    undoRedo(dropped, narrowed);

    // In form mode a click on a free dot of the block chooses it (the drop only handed it to the tool), and its
    // rotate handle dragged a quarter turn round its pivot, counter-clockwise, turns it with its performers.
    MenuCommand(qvt::frame::CMD_MODE_FORM);
    const VECTOR3 freeDot = block->GetDot(block->GetDotCount() - 1)->GetPosition();
    ClickAt(*canvas, CanvasPointOf(freeDot.x, freeDot.y));
    ASSERT_TRUE(block->IsSelected());
    ASSERT_EQ(places(), narrowed);
    canvas->display();
    const WidgetRotate& handle = sets->GetFormRotateWidget();
    const double startAngle = handle.GetAngle();
    const VECTOR2 pivot = handle.GetCenter();
    const VECTOR2 arm = handle.GetHandle() - pivot;
    Stroke(*canvas, CanvasPointOf(pivot.x + arm.x, pivot.y + arm.y), CanvasPointOf(pivot.x - arm.y, pivot.y + arm.x),
           8);
    EXPECT_NEAR(handle.GetAngle() - startAngle, 90.0, 2.0);
    const std::vector<VECTOR3> turned = places();
    const double turn = (handle.GetAngle() - startAngle) * M_PI / 180.0;
    for (size_t i = 0; i < turned.size(); ++i) {
        const VECTOR3 from = narrowed[i] - VECTOR3(pivot.x, pivot.y, 0.0f);
        EXPECT_NEAR(turned[i].x, pivot.x + from.x * std::cos(turn) - from.y * std::sin(turn), 0.05f) << i;
        EXPECT_NEAR(turned[i].y, pivot.y + from.x * std::sin(turn) + from.y * std::cos(turn), 0.05f) << i;
    }
    undoRedo(narrowed, turned);

    // Flipped across: mirrored about the block's middle, and given back whole by the undo.
    PressPanelButton(blockPanel->GetButton(ToolFBPanel::kFlipHorizontal));
    EXPECT_TRUE(block->IsFlipped(0));
    const std::vector<VECTOR3> flipped = places();
    EXPECT_NE(flipped, turned);
    undoRedo(turned, flipped);
    EXPECT_TRUE(block->IsFlipped(0));
    canvas->display();
    ScreenShot("formtool-block-edited.png");
}

}  // namespace
