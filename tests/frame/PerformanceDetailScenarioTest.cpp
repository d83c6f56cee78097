// The performance-detail tool in the real main frame under Xvfb, over the fixture drill plain-saved.drlx (four
// musicians and a guard) in the 3D view: the tool opens from its tool-bar button over the selection, lists what
// the first selected performer's figure offers, and a facing and an equipment chosen in its panel show on the
// figures at once, each one undo step that the frame's Undo takes back. A screenshot of the panel beside the
// turned figures is kept in the build tree.

#include "support/FrameFixture.h"

#include "drillfile/DrillDocument.h"
#include "edits/History.h"
#include "field/Gui.h"
#include "figures/DefaultEquipment.h"
#include "figures/ModelSetInstance.h"
#include "frame/CommandTable.h"
#include "performers/Performer.h"
#include "performertools/ToolPerformanceDetail.h"
#include "platform/Prompt.h"
#include "setdata/CountEventState.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <wx/choice.h>
#include <wx/listbox.h>

#include <algorithm>
#include <cmath>

namespace {

class PerformanceDetailScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qvt::figures::InstallDefaultEquipment());
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        prompt.AnswerMessageBox(wxNO);  // the drill's music is not beside it: no search
        prompt.AnswerMessageBox(wxOK);  // the import's report
        DrillDocument::GetInstance()->OpenFile(wxString(QUORVANT_TEST_FIXTURES) + "/drills/plain-saved.drlx");
        ASSERT_EQ(performers->GetPerformers().size(), 5u);
        wxCommandEvent view(wxEVT_MENU, qvt::frame::CMD_VIEW_3D);
        frame->ProcessWindowEvent(view);
        UndoSingleton::GetInstance()->ClearAll();
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    static int Steps() { return UndoSingleton::GetInstance()->GetUndoCount(); }
    static float Facing(const Performer& p) { return p.GetCurrentStateValues().GetAngleUpperBody()->GetAngle(); }
    // The equipment the figure of the performer carries as the 3D view last drew it.
    static wxString Carried(const Performer& p)
    {
        Gui* gui = Gui::GetInstance();
        if (!gui->SetCurrentModel(p.GetModel(), p.GetInstanceIndex()))
            return wxString();
        return gui->GetCurrentModelSetInstance()->GetEquipment();
    }
    // The camera in front of the first two performers, a little to the side and above them, close enough to
    // tell a figure's front from its back and to see what it carries.
    void LookAt(const Performer& a, const Performer& b)
    {
        const VECTOR3 p = a.GetCurrentPosition().GetPosition(), q = b.GetCurrentPosition().GetPosition();
        const VECTOR3 middle((p.x + q.x) / 2, (p.y + q.y) / 2, 0.3f);
        const float span = std::max(std::abs(p.x - q.x), std::abs(p.y - q.y)) + 0.8f;
        canvas->GetCamera().SetLocationAndFocus(VECTOR3(middle.x - span * 0.4f, middle.y - span, 0.6f), middle);
        canvas->display();
    }

    // How many pixels of a box around the performer's head differ between two screenshots: its face or the back of
    // its head.
    int ChangedAround(const wxImage& a, const wxImage& b, const Performer& p, int radius)
    {
        const VECTOR3 at = p.GetCurrentPosition().GetPosition();
        double x = 0, y = 0, depth = 0;
        if (!canvas->GetCamera().Project(VECTOR3(at.x, at.y, 0.56f), x, y, depth))
            return 0;
        const wxPoint centre = wxPoint(static_cast<int>(x), static_cast<int>(y)) + canvas->GetScreenPosition() -
                               frame->GetScreenRect().GetPosition();
        int changed = 0;
        for (int py = std::max(0, centre.y - radius); py < std::min(a.GetHeight(), centre.y + radius); ++py)
            for (int px = std::max(0, centre.x - radius); px < std::min(a.GetWidth(), centre.x + radius); ++px)
                changed += std::abs(a.GetRed(px, py) - b.GetRed(px, py)) + std::abs(a.GetGreen(px, py) - b.GetGreen(px, py)) +
                               std::abs(a.GetBlue(px, py) - b.GetBlue(px, py)) >
                           60;
        return changed;
    }

    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
};

TEST_F(PerformanceDetailScenarioTest, AFacingAndAnEquipmentChosenInThePanelShowOnTheFigures)
{
    std::vector<std::shared_ptr<Performer>> band;
    std::shared_ptr<Performer> musician;
    for (const auto& p : performers->GetPerformers()) {
        band.push_back(p);
        if (p->GetModel() == "James" && !musician)
            musician = p;
    }
    ASSERT_TRUE(musician);
    performers->ClearSelection();
    performers->SelectPerformer(musician->GetName(), false);
    for (const auto& p : band)
        if (p != musician)
            performers->SelectPerformer(p->GetName(), false);

    PressButton(TOOL_PERFORMANCE_DETAIL);
    ToolPDPanel* detail = ShownToolPanel<ToolPDPanel>("Performance Detail");
    ASSERT_NE(detail, nullptr);
    // The first selected performer is a musician: the poses of an instrument and the drum sets.
    ASSERT_EQ(detail->GetUpperActions()->GetCount(), 3u);
    EXPECT_EQ(detail->GetUpperActions()->GetString(1), "Playing");
    EXPECT_EQ(detail->GetEquipmentTextureLabel()->GetLabel(), "Change Drum:");
    EXPECT_NE(detail->GetEquipmentTextureChoice()->FindString("Quorvant Blue"), wxNOT_FOUND);
    EXPECT_GT(detail->GetEquipmentChoice()->GetCount(), 1u);
    EXPECT_GT(detail->GetLowerActions()->GetCount(), 0u);
    EXPECT_EQ(detail->GetLowerActions()->GetString(0), "None");

    // The top centre arrow turns every selected upper body towards the back of the field, and the figures turn at
    // once, where the moment stays.
    LookAt(*band[0], *band[1]);
    const wxImage facingFront = ScreenShot("performance-detail-front.png");
    Click(detail->GetUpperFacingButton(1));
    canvas->display();
    EXPECT_GT(ChangedAround(facingFront, ScreenShot("performance-detail-turned.png"), *musician, 12), 30)
        << "the musician's face turned away";
    EXPECT_EQ(Steps(), 1);
    for (const auto& p : band)
        EXPECT_FLOAT_EQ(Facing(*p), 180.0f) << p->GetName();
    EXPECT_EQ(detail->GetUpperRotation()->GetValue(), 180);

    // Another instrument for the musicians: the guard keeps hers.
    const wxString before = Carried(*musician);
    wxChoice* equipment = detail->GetEquipmentChoice();
    int row = 0;
    while (row < static_cast<int>(equipment->GetCount()) && equipment->GetString(row) == equipment->GetStringSelection())
        ++row;
    ASSERT_LT(row, static_cast<int>(equipment->GetCount()));
    const wxString chosen = equipment->GetString(row);
    Choose(equipment, row);
    EXPECT_EQ(Steps(), 2);
    LookAt(*band[0], *band[1]);
    EXPECT_EQ(Carried(*musician), chosen);
    EXPECT_EQ(equipment->GetStringSelection(), chosen) << "the panel shows the first performer's new equipment";
    // The lower body's section folded away, so that the panel shows the equipment chosen under the facing.
    detail->CollapseSection1(false);
    ScreenShot("performance-detail-3d.png");

    // The frame's Undo takes the equipment back, then the facing.
    Command(wxID_UNDO);
    canvas->display();
    EXPECT_EQ(Carried(*musician), before);
    Command(wxID_UNDO);
    for (const auto& p : band)
        EXPECT_FLOAT_EQ(Facing(*p), 0.0f) << p->GetName();
    EXPECT_EQ(detail->GetUpperRotation()->GetValue(), 0) << "the panel follows the undo";
}

TEST_F(PerformanceDetailScenarioTest, TheRotateHandleTurnsTheSelectionAndClosingGivesTheRangeBack)
{
    performers->ClearSelection();
    const auto first = performers->GetPerformers().front();
    performers->SelectPerformer(first->GetName(), false);
    PressButton(TOOL_PERFORMANCE_DETAIL);
    ToolPDPanel* detail = ShownToolPanel<ToolPDPanel>("Performance Detail");
    ASSERT_NE(detail, nullptr);
    auto* tool = dynamic_cast<ToolPerformanceDetail*>(ToolSingleton::GetInstance()->GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(performers->GetShowSelectionWidgets()) << "the handle stands in for the selection's own";

    // A press on the handle's pivot and a drag to the performer's right: the body faces there (90 degrees).
    const VECTOR3 at = first->GetCurrentPosition().GetPosition();
    auto pointer = [](const VECTOR3& field) {
        qvt::views::ToolPointer p;
        p.view = qvt::views::ToolView::Field3D;
        p.field = field;
        p.hit.kind = qvt::views::ToolHit::Kind::ToolHandle;
        p.hit.part = ToolPerformanceDetail::kPickName;
        p.hit.handle = {903};
        return p;
    };
    ToolSingleton* tools = ToolSingleton::GetInstance();
    ASSERT_TRUE(tools->Press(pointer(at)));
    tools->Drag(pointer(VECTOR3(at.x + 1.0f, at.y - 0.2f, 0)));
    tools->Drag(pointer(VECTOR3(at.x + 1.0f, at.y, 0)));
    tools->Release(pointer(VECTOR3(at.x + 1.0f, at.y, 0)));
    EXPECT_EQ(Steps(), 1);
    EXPECT_NEAR(Facing(*first), 90.0f, 0.01f);
    EXPECT_EQ(detail->GetUpperRotation()->GetValue(), 90);

    ToolSingleton::GetInstance()->SetTool(TOOL_DEFAULT);
    EXPECT_TRUE(performers->GetShowSelectionWidgets());
}

}  // namespace
