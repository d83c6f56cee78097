// Playback in the main frame: every control of a playback command (the Playback menu, its keys, the space bar and
// the timeline pane's toggles) runs the same command, the menu items and the pane's toggles show the same state
// afterwards, Sync Music opens the sync dialog only over loaded music, Load Music stops playback, and each idle
// moment brings playback to the clock.

#include "frame/CommandTable.h"
#include "platform/Prompt.h"
#include "timing/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"
#include "timeline/TimelineCommands.h"
#include "support/FrameFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/tglbtn.h>

#include <string>
#include <vector>

using namespace qvt::frame;

namespace {

constexpr int64_t kClockStart = 1700000000000;

// Records the modal dialogs that would open and cancels them before they show.
class DialogSpy : public wxModalDialogHook {
public:
    DialogSpy() { Register(); }
    ~DialogSpy() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle().ToStdString());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::vector<std::string> titles;
};

class FramePlaybackTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxDefaultPosition, wxSize(1100, 700));
        panel = frame->GetTimelinePanel();
        ASSERT_NE(panel, nullptr);
        BuildThreeSetDrill();
        frame->Show();
        // As at start-up: the 3D view gets its GL context and its main panel, whose view update ticks playback.
        frame->InitializeMainPanel();
        sets->SetCurrentSetAndCount(2, 0);
        panel->GetAxis().CalculateSetAndCount();
    }
    void TearDown() override
    {
        PerformerListSingleton::SetSystemClock(nullptr);
        FrameFixture::TearDown();
    }

    enum class From { Menu, Pane, Space };
    struct Press {
        From from;
        int id;
        bool checked;
    };

    void Send(const Press& press)
    {
        if (press.from == From::Space) {
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_SPACE;
            frame->ProcessWindowEvent(key);
            return;
        }
        if (press.from == From::Menu) {
            wxCommandEvent event(wxEVT_MENU, press.id);
            event.SetInt(press.checked);
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
            return;
        }
        // A click on the pane's toggle: it flips its value and sends the new one.
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(panel->FindWindow(press.id));
        ASSERT_NE(toggle, nullptr) << press.id;
        toggle->SetValue(press.checked);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, press.id);
        event.SetInt(press.checked);
        event.SetEventObject(toggle);
        toggle->ProcessWindowEvent(event);
    }

    bool PaneToggle(int id) { return dynamic_cast<wxBitmapToggleButton*>(panel->FindWindow(id))->GetValue(); }

    // The moment as a count of the whole drill.
    int DrillCount()
    {
        int total = sets->GetCurrentCount();
        for (int set = 1; set < sets->GetCurrentSet(); ++set)
            total += sets->GetCountsForSet(set);
        return total;
    }

    PanelTimeline* panel = nullptr;
};

TEST_F(FramePlaybackTest, EveryControlOfACommandRunsItAndBothShowTheSameState)
{
    struct Case {
        const char* name;
        std::vector<Press> presses;
        int speed;
        bool loop;
        bool playing;
        int set;  // where the moment stands afterwards
    };
    const std::vector<Case> cases = {
        {"menu Turtle Speed", {{From::Menu, CMD_TURTLE_SPEED, true}}, 1, false, false, 2},
        {"pane Hare after menu Turtle", {{From::Menu, CMD_TURTLE_SPEED, true}, {From::Pane, CMD_BUNNY_SPEED, true}},
         2, false, false, 2},
        {"menu Bunny off after pane Hare", {{From::Pane, CMD_BUNNY_SPEED, true}, {From::Menu, CMD_BUNNY_SPEED, false}},
         0, false, false, 2},
        {"pane Tortoise off after menu Turtle",
         {{From::Menu, CMD_TURTLE_SPEED, true}, {From::Pane, CMD_TURTLE_SPEED, false}}, 0, false, false, 2},
        {"pane Loop", {{From::Pane, CMD_LOOP, true}}, 0, true, false, 2},
        {"menu Loop off after pane Loop", {{From::Pane, CMD_LOOP, true}, {From::Menu, CMD_LOOP, false}}, 0, false,
         false, 2},
        {"menu Play Range", {{From::Menu, CMD_PLAY_RANGE, false}}, 0, false, true, 2},
        {"pane Play", {{From::Pane, CMD_PLAY_RANGE, false}}, 0, false, true, 2},
        {"space", {{From::Space, 0, false}}, 0, false, true, 2},
        {"Ctrl+Space", {{From::Menu, CMD_PLAY_OR_STOP, false}}, 0, false, true, 2},
        {"space stops what the pane started", {{From::Pane, CMD_PLAY_RANGE, true}, {From::Space, 0, false}}, 0,
         false, false, 2},
        {"pane Play stops what the menu started",
         {{From::Menu, CMD_PLAY_RANGE, false}, {From::Pane, CMD_PLAY_RANGE, true}}, 0, false, false, 2},
        {"menu Play All", {{From::Menu, CMD_PLAY_ALL, false}}, 0, false, true, 1},
        {"Stop after Play All", {{From::Menu, CMD_PLAY_ALL, false}, {From::Pane, CMD_STOP_PLAYBACK, true}}, 0,
         false, false, 1},
    };
    wxMenuBar* menus = frame->GetMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        performers->StopPlayback();
        performers->SetPlaybackSpeed(0);
        panel->SetLoopPlayback(false);
        sets->SetCurrentSetAndCount(2, 0);
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        for (const Press& press : c.presses) {
            if (press.from == From::Pane && press.id == CMD_STOP_PLAYBACK) {
                // The pane has no Stop control; the frame takes the command from any toggle of that id.
                wxCommandEvent stop(wxEVT_TOGGLEBUTTON, CMD_STOP_PLAYBACK);
                frame->ProcessWindowEvent(stop);
                continue;
            }
            Send(press);
        }
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);

        EXPECT_EQ(performers->GetPlaybackSpeed(), c.speed);
        EXPECT_EQ(panel->GetAxis().IsLoopPlayback(), c.loop);
        EXPECT_EQ(performers->IsPlaying(), c.playing);
        EXPECT_EQ(sets->GetCurrentSet(), c.set);
        EXPECT_EQ(panel->IsPlayShowingStopped(), !c.playing);
        for (int id : {CMD_TURTLE_SPEED, CMD_BUNNY_SPEED, CMD_LOOP}) {
            const bool on = id == CMD_LOOP ? c.loop : c.speed == (id == CMD_TURTLE_SPEED ? 1 : 2);
            EXPECT_EQ(menus->IsChecked(id), on) << "menu item " << id;
            EXPECT_EQ(PaneToggle(id), on) << "pane toggle " << id;
        }
    }
    performers->StopPlayback();
}

TEST_F(FramePlaybackTest, SyncMusicOpensTheSyncDialogOnlyOverLoadedMusic)
{
    auto enabled = [this] {
        wxUpdateUIEvent event(CMD_SYNC_MUSIC);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    };
    DialogSpy spy;
    wxCommandEvent sync(wxEVT_MENU, CMD_SYNC_MUSIC);
    frame->ProcessWindowEvent(sync);
    EXPECT_TRUE(spy.titles.empty());
    EXPECT_FALSE(enabled());

    qvt::test::TempDir dir;
    const std::string music = dir.File("show.wav");
    ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, 3000));
    ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(music));
    EXPECT_TRUE(enabled());
    frame->ProcessWindowEvent(sync);
    EXPECT_EQ(spy.titles, std::vector<std::string>{"Record Set Locations"});
}

TEST_F(FramePlaybackTest, LoadMusicStopsPlaybackEvenWhenTheDialogIsCancelled)
{
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped{prompt};
    prompt.AnswerFileDialog("");
    qvt::timeline::PlayRange(*frame);
    ASSERT_TRUE(performers->IsPlaying());
    wxCommandEvent load(wxEVT_MENU, CMD_LOAD_MUSIC);
    frame->ProcessWindowEvent(load);
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_TRUE(panel->IsPlayShowingStopped());
}

// The 3D view's idle handler ticks playback through the main panel's view update, in the 3D view and behind the
// page; the timeline pane only shows the playhead. Each tick brings the drill to the count the clock's reading
// lies in: half a second on is the next count at 120 beats a minute, a second and a half three counts on (a tick
// that came late); a second tick at the same reading changes nothing.
TEST_F(FramePlaybackTest, EachIdleMomentBringsTheDrillToTheClock)
{
    int64_t now = kClockStart;
    PerformerListSingleton::SetSystemClock([&now] { return now; });
    for (int view : {CMD_VIEW_2D, CMD_VIEW_PRINT}) {
        SCOPED_TRACE(view);
        wxCommandEvent mode(wxEVT_MENU, view);
        frame->ProcessWindowEvent(mode);
        sets->SetCurrentSetAndCount(1, 0);
        qvt::timeline::PlayAll(*frame);
        ASSERT_TRUE(performers->IsPlaying());
        wxTheApp->ProcessIdle();
        for (int counts : {1, 1, 3}) {
            const int before = DrillCount();
            now += 500 * counts;
            wxTheApp->ProcessIdle();
            EXPECT_EQ(DrillCount(), before + counts) << counts << " counts on";
        }
        qvt::timeline::Stop(*frame);
    }
}

}  // namespace
