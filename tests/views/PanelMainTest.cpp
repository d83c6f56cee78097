// The main panel's display modes: what each switch records, which view type the camera gets, what is rebuilt, which
// window shows, and where zoom goes.

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxisTestSupport.h"
#include "timing/TimelineModel.h"
#include "undo/UndoSingleton.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// The frame's answers about the main panel, without the frame.
class PanelServices : public qvt::ProgramServices {
public:
    PanelMain* panel = nullptr;
    bool GetMainPanelDisplayMode(int& mode) const override
    {
        // These services are installed as a fixture member before SetUp makes the panel, so a
        // query can come while there is none; false then leaves the caller's mode untouched.
        if (!panel)
            return false;
        mode = panel->GetDisplayMode();
        return true;
    }
    bool GetCameraViewType(int& viewType) const override
    {
        if (!panel)
            return false;
        viewType = panel->GetGLWindow()->GetCamera().GetViewType();
        return true;
    }
};

// Counts the field's rebuilds.
class CountingField : public qvt::FieldServices {
public:
    // The counts run on for the whole test, so a test either compares the difference across one
    // call or zeroes a count first.
    int grids = 0;
    int fields = 0;
    int skyboxes = 0;
    void CreateGrid() override { ++grids; }
    void CreateField() override { ++fields; }
    void CreateSkyboxTextures() override { ++skyboxes; }
};

// Keeps the last mode announced by the panel and counts the toolbar refreshes. It is linked after
// the panel is constructed, so it hears only of later switches.
class RecordingLink : public qvt::views::ToolLink {
public:
    int displayMode = 0;
    int toolbarUpdates = 0;
    void SetDisplayMode(int mode) override { displayMode = mode; }
    void UpdateToggleToolbar() override { ++toolbarUpdates; }
};

class PanelMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Gui::GetInstance();
        // Swapped in before the panel is made, so that a rebuild requested during its construction
        // already goes to the counter.
        m_previousField = qvt::SetFieldServices(&field);
        frame = new wxFrame(nullptr, wxID_ANY, "main panel", wxDefaultPosition, wxSize(900, 700));
        panel = new PanelMain(frame);
        panel->SetLink(&link);
        services.panel = panel;
        frame->Show();
    }
    void TearDown() override
    {
        // Cleared before the frame goes, so that a query arriving while the windows close gets
        // false instead of a dying panel.
        services.panel = nullptr;
        frame->Destroy();
        // wxWidgets puts off deleting a top-level window until idle time. This pass deletes the
        // frame and its child panel while the link, the counter and the singletons still exist.
        wxTheApp->ProcessIdle();
        qvt::SetFieldServices(m_previousField);
        GlobalSettings* settings = GlobalSettings::GetInstance();
        // The textures go back after the previous field services do, so a sky box reload set off
        // by the change reaches those services and not the counter.
        settings->GetDisplaySettings(0)->SetCanvasTexture(m_texture2D);
        settings->GetDisplaySettings(1)->SetCanvasTexture(m_texture3D);
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        UndoSingleton::DestroyInstance();
        Gui::DestroyInstance();
    }

    CountingField field;
    RecordingLink link;
    PanelServices services;
    // Declared after the services it refers to, and therefore destroyed before them.
    qvt::ScopedProgramServices installed{services};
    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    qvt::FieldServices* m_previousField = nullptr;
    // Both textures are read while the fixture is constructed, before a test changes the shared
    // settings, so that TearDown can put them back.
    int m_texture2D = GlobalSettings::GetInstance()->GetDisplaySettings(0)->GetCanvasTexture();
    int m_texture3D = GlobalSettings::GetInstance()->GetDisplaySettings(1)->GetCanvasTexture();
};

TEST_F(PanelMainTest, EachModeRecordsItsCodeGivesTheCameraItsViewAndRebuildsWhatTheCameraShows)
{
    struct Case {
        int mode;
        int recorded;
        int viewType;  // the camera's after the switch
        bool rebuilds;
    };
    // The rows run in order on one panel: 700 and 99 expect view type 704 because the fourth row
    // left the camera there, so moving a row changes what others must expect. The recorded code
    // and the view type can part: 704 is recorded as 701, and 703 is shown through view type 702.
    // The code 555 is recorded as given, with the camera at 702 and the field rebuilt.
    const Case cases[] = {
        {701, 701, 701, true}, {702, 702, 702, true}, {703, 703, 702, true}, {704, 701, 704, true},
        {700, 700, 704, false},  // the drill page leaves the camera alone
        {99, 99, 704, false},    {702, 702, 702, true}, {555, 555, 702, true},
    };
    EXPECT_EQ(panel->GetDisplayMode(), 702) << "the top view at first";
    for (const Case& c : cases) {
        const int grids = field.grids;
        const int fields = field.fields;
        panel->SetDisplayMode(c.mode);
        EXPECT_EQ(panel->GetDisplayMode(), c.recorded) << c.mode;
        EXPECT_EQ(link.displayMode, c.recorded) << "the tools see the recorded mode " << c.mode;
        EXPECT_EQ(panel->GetGLWindow()->GetCamera().GetViewType(), c.viewType) << c.mode;
        EXPECT_EQ(field.grids - grids, c.rebuilds ? 1 : 0) << c.mode;
        EXPECT_EQ(field.fields - fields, c.rebuilds ? 1 : 0) << c.mode;
    }
}

TEST_F(PanelMainTest, TheSkyBoxReloadsOnlyWhenTheNewViewUsesAnotherCanvasTexture)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    // The two textures must differ for a reload to show. From 702 with texture 1, 703 keeps 1, 701
    // goes to 2, 704 keeps 2 and 702 returns to 1: two reloads in four switches.
    settings->GetDisplaySettings(0)->SetCanvasTexture(1);  // the top views
    settings->GetDisplaySettings(1)->SetCanvasTexture(2);  // the perspective view
    field.skyboxes = 0;  // the settings reload the sky box themselves when told of a new texture
    panel->SetDisplayMode(703);
    EXPECT_EQ(field.skyboxes, 0) << "702 and 703 share their settings";
    panel->SetDisplayMode(701);
    EXPECT_EQ(field.skyboxes, 1);
    panel->SetDisplayMode(704);
    EXPECT_EQ(field.skyboxes, 1) << "704 is recorded as 701";
    panel->SetDisplayMode(702);
    EXPECT_EQ(field.skyboxes, 2);
}

TEST_F(PanelMainTest, ViewSwitchesShowOneWindowAndZoomGoesToTheShownOne)
{
    panel->SetViewMode(700);
    EXPECT_TRUE(panel->GetDrillPanel()->IsShown());
    EXPECT_FALSE(panel->GetGLWindow()->IsShown());
    EXPECT_EQ(link.toolbarUpdates, 1);

    panel->SetViewMode(99);  // render: the windows stay as they are
    EXPECT_TRUE(panel->GetDrillPanel()->IsShown());
    EXPECT_FALSE(panel->GetGLWindow()->IsShown());

    panel->SetViewMode(701);
    EXPECT_FALSE(panel->GetDrillPanel()->IsShown());
    EXPECT_TRUE(panel->GetGLWindow()->IsShown());

    // A reference, so the later readings see the live camera through all the mode switches.
    Camera& camera = panel->GetGLWindow()->GetCamera();
    const float distance = camera.GetDistance();
    panel->Zoom(2.0f);
    EXPECT_LT(camera.GetDistance(), distance) << "the perspective view zooms in";

    panel->SetViewMode(703);
    // Read after the switch to 703, so that only the zoom call can make the exact comparison fail.
    const float ortho = camera.GetOrthoZoom();
    panel->Zoom(2.0f);
    EXPECT_EQ(camera.GetOrthoZoom(), ortho) << "the canvas editor's view does not zoom";
    panel->SetViewMode(702);
    panel->Zoom(2.0f);
    EXPECT_LT(camera.GetOrthoZoom(), ortho);
}

// The view update is where playback ticks: at the system clock (no music plays here), or in the render mode at a
// counter of 33 ms frames; nothing ticks while the drill does not play.
TEST_F(PanelMainTest, UpdatingTheViewsTicksPlaybackAtTheClockOfTheMode)
{
    TimelineModel timeline;
    timeline.Install();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->ClearSetList();
    qvt::test::BuildSets(*sets, {{{8}}, {{8}}, {{8}}});
    timeline.GetAxis().CalculateSetAndCount();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    performers->SetTimeline(&timeline);
    // The clock stands still at this value, so a panel reading beyond it can only come from the
    // render mode's own frame counter.
    const int64_t now = 1700000000000;
    PerformerListSingleton::SetSystemClock([now] { return now; });

    panel->UpdateViews();
    EXPECT_EQ(panel->GetPlaybackClock(), 0) << "stopped: no tick";
    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
    panel->UpdateViews();
    EXPECT_EQ(panel->GetPlaybackClock(), now);
    EXPECT_EQ(performers->GetPlaybackClock().GetLastTick(), now) << "the tick ran at the panel's reading";

    // The counter carries on from the last reading: two updates add 2 x 33 = 66 ms, although the
    // system clock has not moved.
    panel->SetDisplayMode(PanelMain::kRender);
    panel->UpdateViews();
    panel->UpdateViews();
    EXPECT_EQ(panel->GetPlaybackClock(), now + 66);

    performers->StopPlayback();
    // The timeline is a local of this test while the performer list lives until TearDown, so the
    // list must let go of it here; the replaced clock is taken out for the tests that follow.
    performers->SetTimeline(nullptr);
    PerformerListSingleton::SetSystemClock(nullptr);
}

} // namespace
