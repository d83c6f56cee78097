// The real main frame with the tools of the tool framework: each opens from its tool-bar button, shows its panel in
// the tool pane and closes with the pane; a drill opened under an open tool resets it.

#include "support/FrameFixture.h"

#include "drillfile/DrillDocument.h"
#include "foundation/CommandIds.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/MainToolbar.h"
#include "platform/Prompt.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "tools/Tool.h"
#include "tools/ToolCamera.h"
#include "tools/ToolCatalog.h"
#include "tools/DisplayOptions.h"
#include "tools/ToolDisplayOptions.h"
#include "tools/ToolOptions.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinCheckBox.h"
#include "views/PanelMain.h"

#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

class ToolScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1200, 860));
        BuildThreeSetDrill();
        ShowFrame(frame->GetPanelMain());
        // As at start-up: the 3D view gets its GL context and shows the field.
        frame->InitializeMainPanel();
    }
    const wxAuiPaneInfo& ToolPane() { return frame->GetAuiManager().GetPane("ToolPane"); }
    // The pane's close button, as the docking manager reports it.
    void ClosePane()
    {
        wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
        close.SetPane(&frame->GetAuiManager().GetPane("ToolPane"));
        close.SetManager(&frame->GetAuiManager());
        frame->ProcessWindowEvent(close);
        qvt::test::WaitUntil([] {
            wxTheApp->ProcessPendingEvents();
            return ToolSingleton::GetInstance()->GetCurrentToolId() == TOOL_WELCOME;
        });
    }
};

TEST_F(ToolScenarioTest, EachViewToolOpensFromItsButtonShowsItsPanelAndCloses)
{
    struct Case {
        ToolId id;
        const char* caption;
        const char* screenshot;
        std::function<bool(wxWindow*)> isItsPanel;
    };
    const Case cases[] = {
        {TOOL_CAMERA, "Camera", "tool-camera.png", [](wxWindow* w) { return dynamic_cast<ToolCPanel*>(w); }},
        {TOOL_DISPLAY_OPTIONS, "Display Options", "tool-display-options.png",
         [](wxWindow* w) { return dynamic_cast<ToolDOPanel*>(w); }},
        {TOOL_OPTIONS, "Options", "tool-options.png", [](wxWindow* w) { return dynamic_cast<ToolOpPanel*>(w); }},
    };
    ToolSingleton* tools = ToolSingleton::GetInstance();
    const auto& buttons = frame->GetMainToolbar()->GetButtons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const wxImage normal = buttons.at(c.id).images[0];
        PressButton(c.id);
        ASSERT_EQ(tools->GetCurrentToolId(), c.id);
        const wxAuiPaneInfo& pane = ToolPane();
        ASSERT_TRUE(pane.IsOk());
        EXPECT_TRUE(pane.IsShown());
        EXPECT_EQ(pane.caption, c.caption);
        EXPECT_TRUE(c.isItsPanel(pane.window));
        EXPECT_FALSE(frame->GetAuiManager().GetPane("Welcome").IsShown());
        ASSERT_TRUE(qvt::test::WaitUntil([&] {
            wxTheApp->Yield(true);
            return pane.window->IsShownOnScreen();
        }));
        EXPECT_FALSE(buttons.at(c.id).button->GetBitmapLabel().ConvertToImage().IsSameAs(normal))
            << "the open tool's button is shown pressed";
        ScreenShot(c.screenshot);

        ClosePane();
        EXPECT_EQ(tools->GetCurrentToolId(), TOOL_WELCOME);
        EXPECT_FALSE(ToolPane().IsOk() && ToolPane().IsShown());
        EXPECT_TRUE(frame->GetAuiManager().GetPane("Welcome").IsShown());
    }
}

// The display options and camera panels show the display settings as they stand after a switch of the toggle bar
// or a change of the view: a switch flipped the setting and left the panel's box showing the old value (the grid
// and the forms hidden by the bar under ticked "Grid" and "Forms"), and "Canvas Textures", which is the view's
// own, kept the value of the view shown before.
TEST_F(ToolScenarioTest, TheDisplayPanelsFollowTheToggleBarAndTheView)
{
    using namespace qvt::commands;
    const auto toggle = [this](int id) {
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    PressButton(TOOL_DISPLAY_OPTIONS);
    Settle();
    auto* options = dynamic_cast<ToolDOPanel*>(ToolPane().window);
    ASSERT_NE(options, nullptr);
    const auto expectPanelShowsSettings = [options] {
        for (size_t g = 0; g < qvt::tools::DisplayGroups().size(); ++g) {
            const qvt::tools::DisplayGroup& group = qvt::tools::DisplayGroups()[g];
            for (size_t i = 0; i < group.switches.size(); ++i)
                EXPECT_EQ(options->GetSwitches(g)[i]->GetValue(), group.switches[i].get()) << group.switches[i].label;
            for (size_t i = 0; i < group.choices.size(); ++i)
                EXPECT_EQ(options->GetChoices(g)[i]->GetValue(), group.choices[i].code == group.getChoice())
                    << group.choices[i].label;
        }
    };
    for (const int view : {CMD_VIEW_2D, CMD_VIEW_3D}) {
        MenuCommand(view);
        for (const int id : {CMD_TOGGLE_GRID, CMD_TOGGLE_FORMS, CMD_TOGGLE_LABELS, CMD_TOGGLE_GROUPS,
                             CMD_TOGGLE_PREVIOUS_PATH, CMD_TOGGLE_NEXT_PATH, CMD_TOGGLE_ALL_PATHS, CMD_TOGGLE_SCENERY,
                             CMD_TOGGLE_PERFORMER_DETAIL, CMD_TOGGLE_CANVAS_TEXTURES, CMD_TOGGLE_PAPER_MODE}) {
            SCOPED_TRACE(testing::Message() << "view " << view << ", switch " << id);
            toggle(id);
            expectPanelShowsSettings();
        }
    }
    // The 2D view's canvas textures on, the 3D view's off.
    GlobalSettings::GetInstance()->GetDisplaySettings(0)->SetCanvasTexturesEnabled(true);
    GlobalSettings::GetInstance()->GetDisplaySettings(1)->SetCanvasTexturesEnabled(false);
    for (const int view : {CMD_VIEW_2D, CMD_VIEW_3D}) {
        SCOPED_TRACE(view);
        MenuCommand(view);
        expectPanelShowsSettings();
    }

    PressButton(TOOL_CAMERA);
    Settle();
    auto* camera = dynamic_cast<ToolCPanel*>(ToolPane().window);
    ASSERT_NE(camera, nullptr);
    for (int press = 0; press < 2; ++press) {
        toggle(CMD_TOGGLE_AUTO_FIT);
        EXPECT_EQ(camera->GetAutoFitBox()->GetValue(),
                  GlobalSettings::GetInstance()->GetCurrentDisplaySettings()->GetAutoFitPerformers());
        toggle(CMD_TOGGLE_FOLLOW_PERFORMER);
        EXPECT_EQ(camera->GetFollowBox()->GetValue(),
                  PerformerListSingleton::GetInstance()->IsCameraFollowingPerformer());
    }
}

// A drill opened under the camera tool: the tool stays, and its performer choice lists the new drill's
// performers. A tool that keeps something of the old drill is closed by the load.
TEST_F(ToolScenarioTest, OpeningADrillResetsTheOpenTool)
{
    PressButton(TOOL_CAMERA);
    auto* panel = dynamic_cast<ToolCPanel*>(ToolPane().window);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPerformerChoice()->GetCount(), 4u);

    // The drill's production file lies beside it, not where the drill names it: load it from there.
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped(prompt);
    prompt.AnswerMessageBox(wxYES);
    frame->GetDocument().OpenFile(wxString(QUORVANT_TEST_FIXTURES) + "/drills/show.drl");
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_CAMERA);
    const unsigned int loaded = static_cast<unsigned int>(PerformerListSingleton::GetInstance()->GetNumberOfPerformers());
    ASSERT_GT(loaded, 0u);
    EXPECT_EQ(panel->GetPerformerChoice()->GetCount(), loaded);
    EXPECT_EQ(panel->GetPerformerChoice()->GetString(0),
              wxString::FromUTF8(PerformerListSingleton::GetPerformers().front()->GetName()));

    // The groups tool here stands for any tool that holds the drill it was opened on.
    struct HoldingTool : Tool {
        ToolPanel* CreatePanel(wxWindow* parent) override
        {
            auto* made = new ToolPanel(parent, false, false);
            SetPanel(made);
            return made;
        }
    };
    qvt::tools::ToolCatalog::Register(TOOL_GROUPS, [](const qvt::tools::ToolOpenContext&) {
        return std::make_unique<HoldingTool>();
    });
    PressButton(TOOL_GROUPS);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_GROUPS);
    prompt.AnswerMessageBox(wxNO);  // no production file to look for
    frame->GetDocument().OpenFile(wxString(QUORVANT_TEST_FIXTURES) + "/drills/pinned.drl");
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_WELCOME);
    EXPECT_TRUE(frame->GetAuiManager().GetPane("Welcome").IsShown());
}

// A tool that refuses to close (its unsaved-changes question answered Cancel) stays in the pane as it was; closed
// after that, it leaves the whole pane to the welcome page, and the next tool has it whole too, as when no tool
// ever refused.
TEST_F(ToolScenarioTest, AToolThatRefusedToCloseLeavesThePaneWholeWhenItCloses)
{
    static bool refuse = false;
    struct RefusingTool : Tool {
        ToolPanel* CreatePanel(wxWindow* parent) override
        {
            auto* made = new ToolPanel(parent, false, false);
            made->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
                if (refuse && event.CanVeto())
                    event.Veto();
                else
                    event.Skip();
            });
            SetPanel(made);
            return made;
        }
    };
    qvt::tools::ToolCatalog::Register(TOOL_GROUPS, [](const qvt::tools::ToolOpenContext&) {
        return std::make_unique<RefusingTool>();
    });
    ToolSingleton* tools = ToolSingleton::GetInstance();
    const auto shownSize = [this](const char* name) {
        Settle();
        const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(name);
        return pane.IsOk() && pane.IsShown() ? pane.window->GetSize() : wxSize();
    };
    const wxSize welcome = shownSize("Welcome");
    ASSERT_GT(welcome.y, 300);

    PressButton(TOOL_GROUPS);
    const wxSize open = shownSize("ToolPane");
    ASSERT_EQ(open, welcome);

    refuse = true;
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetPane(&frame->GetAuiManager().GetPane("ToolPane"));
    close.SetManager(&frame->GetAuiManager());
    frame->ProcessWindowEvent(close);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(tools->GetCurrentToolId(), TOOL_GROUPS);
    EXPECT_EQ(shownSize("ToolPane"), open);

    refuse = false;
    ClosePane();
    ASSERT_EQ(tools->GetCurrentToolId(), TOOL_WELCOME);
    EXPECT_EQ(shownSize("Welcome"), welcome);
    PressButton(TOOL_GROUPS);
    EXPECT_EQ(shownSize("ToolPane"), open);
    ClosePane();
}

}  // namespace
