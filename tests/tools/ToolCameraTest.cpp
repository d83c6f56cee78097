// The camera tool: the viewpoint table and the view each is seen in, the saved views, centring and home, the
// follow switch and the performer choice.

#include "tools/ToolCamera.h"

#include "PanelClick.h"
#include "field/Gui.h"
#include "foundation/CameraView.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "support/TestLog.h"
#include "timing/TimeAxisTestSupport.h"
#include "tools/CameraPresets.h"
#include "tools/mySkinCheckBox.h"
#include "views/Camera.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

namespace {

using qvt::test::ClickControl;

// The main panel's view, switched as the frame switches it.
class Views : public qvt::ProgramServices {
public:
    // Answers with the mode the last SetViewMode left, so a press sees the result of the presses
    // before it. A test may also set `shown` directly to choose the starting view.
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        mode = shown;
        return true;
    }
    void SetViewMode(int mode, bool closeEditors) override
    {
        // Every switch is recorded, even one to the mode already shown, so a needless switch shows
        // up as an extra entry.
        switches.push_back(mode);
        EXPECT_TRUE(closeEditors);
        shown = mode;
    }
    void RefreshDisplay() override { ++refreshes; }
    int shown = 702;
    std::vector<int> switches;
    int refreshes = 0;
};

// Compares each coordinate within 1e-4, since the values are floats; `what` tells in a failure
// which of the vectors was off.
void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class ToolCameraTest : public ::testing::Test {
protected:
    // The services and the camera are registered before the panel is built, so whatever the panel
    // asks of them is answered by the test's own objects.
    void SetUp() override
    {
        qvt::SetProgramServices(&m_views);
        Gui::GetInstance()->SetCamera(&m_camera);
        m_camera.SetViewType(701);
        m_window = new wxFrame(nullptr, wxID_ANY, "camera");
        m_panel = new ToolCPanel(m_window);
        // Shown, as a click takes the mouse.
        m_window->Show();
        m_window->Layout();
    }
    // The window goes first, while the camera and services are still registered. Both pointers are
    // then cleared, because m_camera and m_views die with the fixture and the globals would
    // otherwise point at dead objects.
    void TearDown() override
    {
        m_window->Destroy();
        Gui::GetInstance()->SetCamera(nullptr);
        qvt::SetProgramServices(nullptr);
    }
    void Press(int id)
    {
        // The viewpoints' ids 0 to 3 are the section headers' too.
        const bool view = id < ToolCPanel::kFirstUpdateId ||
                          (id >= qvt::tools::kFirstSavedPreset && id < ToolCPanel::kFollowId);
        wxWindow* button = view ? m_panel->GetViewButton(id) : m_panel->FindWindow(id);
        // A failed ASSERT leaves only this helper, not the calling test, so the click is skipped
        // and the test's later checks still run.
        ASSERT_NE(button, nullptr) << id;
        ClickControl(button);
    }
    // Builds a single set before adding anyone. The performers stand 2 apart, at 0, 2, 4 and so
    // on, and the tests address them by number, "1" being the first.
    void AddPerformers(int count)
    {
        qvt::test::BuildSets(*DrillSetListSingleton::GetInstance(), {{{8}, 120}});
        for (int i = 0; i < count; ++i)
            PerformerListSingleton::GetInstance()->AddPerformer(2.0f * i, 0.0f, "Pat");
    }
    // Keeps the order of the control, so a comparison with a list checks the order as well as the
    // names.
    std::vector<std::string> ChoiceItems() const
    {
        std::vector<std::string> items;
        for (unsigned int i = 0; i < m_panel->GetPerformerChoice()->GetCount(); ++i)
            items.push_back(m_panel->GetPerformerChoice()->GetString(i).ToStdString());
        return items;
    }

    Views m_views;
    Camera m_camera;
    wxFrame* m_window = nullptr;
    ToolCPanel* m_panel = nullptr;
};

// Each button: where the camera stands and looks, and the view it switches to when another is shown.
TEST_F(ToolCameraTest, EachViewpointMovesTheCameraInItsOwnView)
{
    struct Case {
        int id;
        VECTOR3 location;
        VECTOR3 focus;
        int view;
    };
    const Case cases[] = {
        {0, {0, -0.1f, 21}, {0, 0, 0}, 702},
        {1, {0, -21.49f, 21.62f}, {0, 0, 0}, 701},
        {2, {0, -15.71f, 14.14f}, {0, 0, 0}, 701},
        {3, {17.8f, 18.08f, 9.65f}, {2.67f, -1.99f, 0}, 701},
        {4, {12.42f, -16.1f, 7.37f}, {5.29f, -3.52f, 0}, 701},
        {5, {-12.42f, -16.1f, 7.37f}, {-5.29f, -3.52f, 0}, 701},
        {12, {0, -0.1f, 21}, {0, 0, 0}, 701},  // F9, never stored: the default view in the 3D view
    };
    for (const Case& c : cases) {
        // Each button is pressed from both views, so every row is tried once where a switch is
        // needed and once where it is not. Button 0 belongs to 702: from 701 it must record {702},
        // from 702 nothing.
        for (int shown : {701, 702}) {
            SCOPED_TRACE(testing::Message() << "button " << c.id << " from view " << shown);
            m_views.shown = shown;
            // The list grows over the whole test, so it is emptied before each press to hold that
            // press's switches only.
            m_views.switches.clear();
            Press(c.id);
            EXPECT_EQ(m_views.switches, shown == c.view ? std::vector<int>{} : std::vector<int>{c.view});
            // The camera is compared only for buttons of view 701; for button 0 the preset checks
            // below stand in.
            if (c.view == 701) {
                ExpectNear(m_camera.GetLocation(), c.location, "location");
                ExpectNear(m_camera.GetFocus(), c.focus, "focus");
            }
            // Looks the same id up in the table directly, which tells a wrong table entry from a
            // press that applied a right one badly.
            const qvt::tools::CameraPreset preset = qvt::tools::CameraPresetFor(c.id);
            ExpectNear(preset.location, c.location, "preset location");
            EXPECT_EQ(preset.viewMode, c.view);
        }
    }
}

TEST_F(ToolCameraTest, UpdateStoresTheCameraAsASavedViewThatItsKeyRecalls)
{
    m_views.shown = 701;
    m_camera.SetLocationAndFocus(VECTOR3(3, -12, 8), VECTOR3(1, 2, 0));
    Press(ToolCPanel::kFirstUpdateId + 2);  // Update F10
    EXPECT_EQ(GlobalSettings::GetInstance()->GetCameraView(2), CameraView(VECTOR3(3, -12, 8), VECTOR3(1, 2, 0)));
    EXPECT_EQ(m_views.refreshes, 0) << "storing moves nothing";

    // Button 0 switches the shown view from 701 to 702, so the recall starts from another view
    // than the one the camera was stored in.
    Press(0);
    Press(qvt::tools::kFirstSavedPreset + 2);  // F10
    ExpectNear(m_camera.GetLocation(), VECTOR3(3, -12, 8), "recalled location");
    ExpectNear(m_camera.GetFocus(), VECTOR3(1, 2, 0), "recalled focus");
}

TEST_F(ToolCameraTest, CenterKeepsHeightAndDepthAndHomeGoesBackToTheFirstView)
{
    // All the values that centring should clear start out nonzero. The location (6, -14, 9) loses
    // only its x, while the focus (4, 1, 0) loses both x and y.
    m_camera.SetLocationAndFocus(VECTOR3(6, -14, 9), VECTOR3(4, 1, 0));
    ClickControl(m_panel->GetCenterButton());
    ExpectNear(m_camera.GetLocation(), VECTOR3(0, -14, 9), "centred location");
    ExpectNear(m_camera.GetFocus(), VECTOR3(0, 0, 0), "centred focus");
    Press(ToolCPanel::kHomeId);
    // A second camera of the same view type, reset, supplies the expected place, so the test needs
    // no copy of the home coordinates.
    Camera fresh;
    fresh.SetViewType(701);
    fresh.ResetView();
    ExpectNear(m_camera.GetLocation(), fresh.GetLocation(), "home");
}

TEST_F(ToolCameraTest, FollowingIsRefusedWithoutPerformersAndTurnsTheDragWhenOn)
{
    mySkinCheckBox* follow = m_panel->GetFollowBox();
    ClickControl(follow->GetControl());
    EXPECT_FALSE(follow->GetValue()) << "no performers: the box clears";
    EXPECT_TRUE(m_camera.GetPanMode());

    AddPerformers(3);
    // The panel was built while there were no performers, so it is refreshed before the box is
    // tried again.
    m_panel->UpdateToolDisplay();
    ClickControl(follow->GetControl());
    EXPECT_TRUE(follow->GetValue());
    EXPECT_TRUE(PerformerListSingleton::GetInstance()->IsCameraFollowingPerformer());
    EXPECT_FALSE(m_camera.GetPanMode()) << "a drag turns the view while following";
    ClickControl(follow->GetControl());
    EXPECT_TRUE(m_camera.GetPanMode());

    // The settings belong to the view shown, and nothing here changes that view, so this pointer
    // names the same record before and after the click.
    DisplaySettings* shown = GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
    // The starting value is read rather than assumed, so the check holds whichever way the setting
    // begins.
    const bool fitting = shown->GetAutoFitPerformers();
    EXPECT_EQ(m_panel->GetAutoFitBox()->GetValue(), fitting);
    ClickControl(m_panel->GetAutoFitBox()->GetControl());
    EXPECT_EQ(shown->GetAutoFitPerformers(), !fitting);
}

// The choice lists the selection, else everyone, and shows the followed performer, else the first item; a choice
// only stores the name.
TEST_F(ToolCameraTest, ThePerformerChoiceFollowsTheSelection)
{
    AddPerformers(5);
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    {
        // Nobody followed yet is no error to log.
        qvt::test::LogCapture log;
        m_panel->UpdateToolDisplay();
        EXPECT_FALSE(log.Contains("cannot convert performer name"));
    }
    EXPECT_EQ(ChoiceItems(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    wxChoice* choice = m_panel->GetPerformerChoice();
    choice->SetSelection(3);
    // Setting the selection from code sends no event in wxWidgets, so the event is built by hand
    // and given to the handler. Index 3 is the item "4", as the list starts at "1".
    wxCommandEvent chosen(wxEVT_CHOICE, ToolCPanel::kChoiceId);
    chosen.SetInt(3);
    chosen.SetString(choice->GetString(3));
    m_panel->OnChoicePerformer(chosen);
    EXPECT_FALSE(performers->IsCameraFollowingPerformer());
    ASSERT_TRUE(performers->GetFollowedPerformer());
    EXPECT_EQ(performers->GetFollowedPerformer()->GetName(), "4");

    for (const char* name : {"2", "4", "5"})
        performers->SelectPerformer(name, false);
    m_panel->UpdateToolDisplay();
    EXPECT_EQ(ChoiceItems(), (std::vector<std::string>{"2", "4", "5"}));
    // The list is now "2", "4", "5", which puts the followed "4" at index 1.
    EXPECT_EQ(choice->GetSelection(), 1);
    // The new selection leaves out the followed performer. The choice then falls back to its first
    // item, "1", but that is display only: the stored name must remain "4", so a refresh never
    // changes who is followed.
    performers->ClearSelection();
    performers->SelectPerformer("1", false);
    performers->SelectPerformer("3", false);
    m_panel->UpdateToolDisplay();
    EXPECT_EQ(choice->GetSelection(), 0) << "the followed performer is not listed";
    EXPECT_EQ(performers->GetFollowedPerformer()->GetName(), "4");
}

}  // namespace
