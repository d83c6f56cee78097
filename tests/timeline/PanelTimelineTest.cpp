// The timeline pane in the main frame: its controls' first state, the strip painted where the axis says, and a
// three-set drill played with a short generated music file on SDL's silent driver.

#include "timeline/PanelTimeline.h"
#include "app/wxTranslationHelper.h"
#include "foundation/Misc.h"
#include "field/BitmapSingleton.h"
#include "foundation/ImageFile.h"
#include "platform/ScreenReader.h"
#include "platform/SkinWindow.h"

#include "frame/CommandTable.h"
#include "performers/Performer.h"
#include "performertools/ToolSetProperties.h"
#include "tools/ToolSingleton.h"
#include "tools/mySpinCtrl.h"
#include "timeline/DialogSyncMusic.h"
#include "undo/UndoSingleton.h"
#include "support/FrameFixture.h"
#include "support/ShownTexts.h"
#include "support/TempDir.h"
#include "timing/DrillMediaCtrl.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineCommands.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"
#include "support/Wait.h"

#include <chrono>
#include <cmath>
#include <set>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/weakref.h>
#include <wx/tglbtn.h>

namespace {

PanelTimeline* FindPanel(wxWindow* window)
{
    if (auto* panel = dynamic_cast<PanelTimeline*>(window))
        return panel;
    for (wxWindow* child : window->GetChildren())
        if (PanelTimeline* panel = FindPanel(child))
            return panel;
    return nullptr;
}

// The strip's background drawn as the rows were laid before it was made of one column: each row image drawn at
// every x, then the lines between the rows.
wxImage RowsDrawnAtEveryX(const wxSize& size, const wxBitmap& timeRow, const wxBitmap& darkRow,
                          const wxBitmap& lightRow)
{
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxLIGHT_GREY_BRUSH);
        dc.Clear();
        for (int x = 0; x < size.x; ++x) {
            dc.DrawBitmap(timeRow, x, 0);
            for (int y = 18; y < size.y; y += 36) {
                dc.DrawBitmap(darkRow, x, y);
                dc.DrawBitmap(lightRow, x, y + 18);
            }
        }
        for (int y : {16, 17}) {
            dc.SetPen(wxPen(y == 16 ? wxColour(100, 100, 100) : wxColour(128, 128, 128)));
            dc.DrawLine(0, y, size.x, y);
        }
        for (int y = 18; y < size.y; y += 36)
            for (int line : {16, 17, 34, 35}) {
                dc.SetPen(wxPen(line % 2 == 0 ? wxColour(100, 100, 100) : wxColour(128, 128, 128)));
                dc.DrawLine(0, y + line, size.x, y + line);
            }
    }
    return bitmap.ConvertToImage();
}

TEST(TimelineBackgroundTest, IsTheRowsDrawnAtEveryColumn)
{
    const wxBitmap timeRow = qvt::ReadResourceBitmap("bitmaps/Timeline/TimeRow.gif");
    const wxBitmap darkRow = qvt::ReadResourceBitmap("bitmaps/Timeline/DarkRow.gif");
    const wxBitmap lightRow = qvt::ReadResourceBitmap("bitmaps/Timeline/LightRow.gif");
    ASSERT_TRUE(timeRow.IsOk() && darkRow.IsOk() && lightRow.IsOk());
    // The closed strip, the open one, the sync dialog's band, one column, a row cut short.
    for (const wxSize size : {wxSize(400, 58), wxSize(1717, 310), wxSize(800, 72), wxSize(1, 90), wxSize(37, 25)}) {
        const wxImage made = Timeline::MakeBackground(size, timeRow, darkRow, lightRow).ConvertToImage();
        const wxImage expected = RowsDrawnAtEveryX(size, timeRow, darkRow, lightRow);
        ASSERT_EQ(made.GetSize(), size);
        int differing = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                differing += made.GetRed(x, y) != expected.GetRed(x, y) ||
                             made.GetGreen(x, y) != expected.GetGreen(x, y) ||
                             made.GetBlue(x, y) != expected.GetBlue(x, y);
        EXPECT_EQ(differing, 0) << size.x << " x " << size.y;
    }
}

class PanelTimelineTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxDefaultPosition, wxSize(1100, 600));
        panel = FindPanel(frame);
        ASSERT_NE(panel, nullptr);
        BuildThreeSetDrill();
        sets->SetCurrentSetAndCount(1, 0);
        panel->GetAxis().CalculateSetAndCount();
    }

    void ShowFrame() { FrameFixture::ShowFrame(panel->GetStrip()); }

    wxImage PaintStrip()
    {
        Timeline* strip = panel->GetStrip();
        wxBitmap bitmap(strip->GetClientSize());
        {
            wxMemoryDC dc(bitmap);
            strip->Draw(dc);
        }
        return bitmap.ConvertToImage();
    }

    PanelTimeline* panel = nullptr;
};

TEST_F(PanelTimelineTest, ANewPanelShowsItsFirstState)
{
    EXPECT_TRUE(panel->IsPlayShowingStopped());
    EXPECT_FALSE(panel->IsEventEditorOpen());
    EXPECT_TRUE(panel->IsAdjustFollowing());
    EXPECT_EQ(sets->GetTimelinePanel(), &panel->GetAxis());
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetTimeline(), &panel->GetModel());
    panel->SetSpeedToggles(0);
    panel->SetEventEditorOpen(true);
    EXPECT_TRUE(panel->IsEventEditorOpen());
    EXPECT_EQ(panel->GetStrip()->GetMinSize().y, Timeline::kOpenHeight);
}

TEST_F(PanelTimelineTest, TheStripPaintsThePlayheadWhereTheTimeSays)
{
    frame->Show();
    wxTheApp->Yield(true);
    sets->SetCurrentSetAndCount(2, 6);
    const TimeAxis& axis = panel->GetAxis();
    const int x = axis.TimeMsToPixel(static_cast<int>(axis.GetTimeForSetAndCount(2, 6)));
    EXPECT_EQ(axis.GetPlayheadRect().x + 5, x);
    const wxImage strip = PaintStrip();
    strip.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/timeline-strip.png", wxBITMAP_TYPE_PNG);
    ASSERT_LT(x, strip.GetWidth());
    EXPECT_LT(strip.GetRed(x, 31) + strip.GetGreen(x, 31) + strip.GetBlue(x, 31), 60) << "the playhead";
    const int flag = axis.GetSetFlagPositions()[1];
    EXPECT_GT(strip.GetRed(flag + 2, 18), 150) << "set 2's red flag under count 0";
    EXPECT_LT(strip.GetGreen(flag + 2, 18), 60);
}

TEST_F(PanelTimelineTest, PlaysFromTheFramesPlayCommandWithTheMusic)
{
    qvt::test::TempDir dir;
    const std::string music = dir.File("show.wav");
    ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, 12000));
    ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(music));
    ShowFrame();
    frame->InitializeMainPanel();
    // Each set a few steps on from the last, so that the screenshot catches the band between two sets.
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        for (int set = 2; set <= 3; ++set)
            performer->SetPosition(performer->GetPosition(set - 1, 0) + VECTOR3(0, 4, 0), set, 0);
    performers->UpdatePositions();
    sets->SetCurrentSetAndCount(2, 0);
    // The first picture builds the field's GL resources, as it has long before a user presses Play.
    ScreenShot();

    // Playback > Play Range, as the menu sends it, looping, so that however slowly the machine paints, the drill
    // still plays in set 2 when the screenshot is taken and the Stop below is pressed.
    wxCommandEvent loop(wxEVT_MENU, qvt::frame::CMD_LOOP);
    loop.SetInt(1);
    loop.SetEventObject(frame);
    frame->ProcessWindowEvent(loop);
    ASSERT_TRUE(panel->GetAxis().IsLoopPlayback());
    wxCommandEvent play(wxEVT_MENU, qvt::frame::CMD_PLAY_RANGE);
    play.SetEventObject(frame);
    frame->ProcessWindowEvent(play);
    ASSERT_TRUE(performers->IsPlaying());
    EXPECT_FALSE(panel->IsPlayShowingStopped());

    // Each idle moment of the program is a playback tick at the audio clock's reading; after every tick the
    // moment is the count that reading lies in, however late the tick came.
    const TimeAxis& axis = panel->GetAxis();
    int mismatches = 0;
    int ticks = 0;
    const bool reached = qvt::test::PumpEventsUntil([&] {
        wxTheApp->ProcessIdle();
        if (!performers->IsPlaying())
            return true;
        if (DrillMediaCtrl::GetInstance()->GetState() == 2)
            ++ticks;
        const int64_t reading = performers->GetPlaybackClock().GetLastPosition();
        const int set = sets->GetCurrentSet();
        const int count = sets->GetCurrentCount();
        if (reading + 20 < axis.GetTimeForSetAndCount(set, count) ||
            reading >= axis.GetTimeForSetAndCount(set, count + 1)) {
            ++mismatches;
            ADD_FAILURE() << "the clock read " << reading << " ms, the moment is set " << set << " count " << count;
        }
        return count >= 3;
    });
    ASSERT_TRUE(reached);
    EXPECT_GT(ticks, 0) << "the music plays";
    EXPECT_EQ(mismatches, 0) << "the moment follows the audio clock";
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    PaintStrip().SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/timeline-playing.png", wxBITMAP_TYPE_PNG);
    ScreenShot("frame-playing.png");

    // The timeline's Stop, wherever in set 2 the screenshot's paints have let playback go.
    int subset = 0;
    ASSERT_TRUE(performers->IsPlaying());
    ASSERT_EQ(sets->GetCurrentSet(&subset), 2);
    wxCommandEvent stop(wxEVT_TOGGLEBUTTON, qvt::frame::CMD_STOP_PLAYBACK);
    frame->ProcessWindowEvent(stop);
    EXPECT_FALSE(performers->IsPlaying());
    EXPECT_TRUE(panel->IsPlayShowingStopped());
    EXPECT_EQ(sets->GetCurrentCount(), sets->GetCountInSet(2, subset, 0)) << "back at the first count of the subset";
    EXPECT_NE(DrillMediaCtrl::GetInstance()->GetState(), 2);
}

TEST_F(PanelTimelineTest, PlayAllDropsItsRangeWhenStopped)
{
    sets->SetCurrentSetAndCount(2, 0);
    const TimeRange before = panel->GetModel().GetPlaybackRange();
    qvt::timeline::PlayAll(*frame);
    ASSERT_TRUE(PerformerListSingleton::GetInstance()->IsPlaying());
    EXPECT_EQ(panel->GetModel().GetRanges().GetDepth(), 2);
    EXPECT_EQ(sets->GetCurrentSet(), 1) << "Play All starts at set 1";
    qvt::timeline::Stop(*frame);
    EXPECT_EQ(panel->GetModel().GetRanges().GetDepth(), 1);
    EXPECT_EQ(panel->GetModel().GetPlaybackRange().GetEnd(), before.GetEnd());
    // The pane's set buttons travel up to the frame's set commands.
    for (int id : {PanelTimeline::kLastSet, PanelTimeline::kPreviousSet}) {
        wxCommandEvent press(wxEVT_BUTTON, id);
        panel->FindWindow(id)->ProcessWindowEvent(press);
    }
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 4) << "subset A of set 2, the one before set 3";
}

// A drill writer unlocks the timeline and drags set 2's flag along the music with the mouse: the set's time moves
// (the sets after it along), the drill is marked changed, and Edit > Undo and Redo take the drag back and again.
TEST_F(PanelTimelineTest, ASetFlagDraggedOnTheStripMovesItsTimeAndUndoes)
{
    ShowFrame();
    TimeAxis& axis = panel->GetAxis();
    axis.SetSetTimes({0, 4000, 8000});
    axis.ApplySetTimes();
    axis.CalculateSetAndCount();
    UndoSingleton::GetInstance()->ClearAll();
    wxCommandEvent unlock(wxEVT_TOGGLEBUTTON, PanelTimeline::kLockTimeline);
    panel->FindWindow(PanelTimeline::kLockTimeline)->ProcessWindowEvent(unlock);
    ASSERT_TRUE(axis.IsTimelineUnlocked());

    // 20 ms a pixel: 40 pixels to the right is two seconds later.
    Timeline* strip = panel->GetStrip();
    const int x = axis.GetSetFlagPositions()[1];
    const auto mouse = [strip](wxEventType type, int at) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(at, 20));
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(strip);
        strip->ProcessWindowEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, x + 3);
    for (int step = 1; step <= 4; ++step)
        mouse(wxEVT_MOTION, x + 3 + 10 * step);
    mouse(wxEVT_LEFT_UP, x + 43);
    Settle();
    const std::vector<int> dragged{0, 6000, 10000};
    EXPECT_EQ(axis.GetSetTimes(), dragged);
    EXPECT_EQ(sets->GetTempo(1), 80) << "8 counts in 6 seconds";
    EXPECT_EQ(axis.GetSetFlagPositions()[1], x + 40);
    EXPECT_FALSE(UndoSingleton::GetInstance()->IsSaved());
    ScreenShot("timeline-flag-dragged.png");

    MenuCommand(wxID_UNDO);
    EXPECT_EQ(axis.GetSetTimes(), (std::vector<int>{0, 4000, 8000}));
    EXPECT_EQ(sets->GetTempo(1), 120);
    EXPECT_EQ(axis.GetSetFlagPositions()[1], x);
    EXPECT_TRUE(UndoSingleton::GetInstance()->IsSaved());
    MenuCommand(wxID_REDO);
    EXPECT_EQ(axis.GetSetTimes(), dragged);
    EXPECT_EQ(sets->GetTempo(1), 80);
}

TEST_F(PanelTimelineTest, TheFrameShowsTheTimelinePane)
{
    ShowFrame();
    sets->SetCurrentSetAndCount(2, 2);
    panel->GetAxis().KeepPlayheadInView();
    wxImage shot;
    // Set 1's red flag at the strip's left.
    EXPECT_TRUE(qvt::test::WaitUntil([&] {
        shot = ScreenShot();
        const wxPoint strip = panel->GetStrip()->GetScreenPosition() - frame->GetScreenRect().GetPosition();
        const int flag = panel->GetAxis().GetSetFlagPositions()[0];
        return strip.y > 0 && shot.GetRed(strip.x + flag + 2, strip.y + 18) > 150;
    }));
    ScreenShot("timeline-frame.png");
    EXPECT_TRUE(panel->GetStrip()->IsShownOnScreen());
}

} // namespace

namespace {

TEST_F(PanelTimelineTest, TheSyncDialogLeavesOneUndoStepThatRestoresTheTiming)
{
    qvt::test::TempDir dir;
    const std::string music = dir.File("show.wav");
    ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, 12000));
    ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(music));
    const int undos = UndoSingleton::GetInstance()->GetUndoCount();
    MusicTiming before;
    {
        DialogSyncMusic dialog(panel, wxID_ANY, "Record Set Locations");
        before = dialog.GetModel().GetTimingBefore();
        EXPECT_TRUE(dialog.CanUndo()) << "opening on a drill without set times records time 0";
        EXPECT_TRUE(panel->GetAxis().IsUsingMusicTimes());
        dialog.GetModel().Play();
        dialog.GetModel().AddSetTime(2000);
        dialog.GetModel().AddSetTime(5000);
        dialog.StopMusic();
        dialog.Show();
        wxBitmap bitmap(dialog.GetClientSize());
        {
            wxMemoryDC dc(bitmap);
            dialog.Draw(dc);
        }
        bitmap.SaveFile(wxString(QUORVANT_TEST_BINARY_DIR) + "/sync-dialog.png", wxBITMAP_TYPE_PNG);
    }
    panel->RecordSyncUndo(before);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), undos + 1);
    EXPECT_EQ(sets->GetTempo(1), 240);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_FALSE(panel->GetAxis().IsUsingMusicTimes()) << "the switch comes back with the times";
    EXPECT_EQ(sets->GetTempo(1), 120);
    EXPECT_TRUE(panel->GetAxis().GetSetTimes().empty());
}

// The Set Properties panel open beside the timeline shows the tempo the sync gave the set, not the one before it.
TEST_F(PanelTimelineTest, TheSetPropertiesPanelShowsTheTempoTheSyncDerived)
{
    ShowFrame();
    wxCommandEvent open(wxEVT_MENU, TOOL_SET_PROPERTIES);
    frame->ProcessWindowEvent(open);
    auto* properties = ShownToolPanel<ToolSPPanel>("Set Properties");
    ASSERT_NE(properties, nullptr);
    ASSERT_EQ(properties->GetTempoSpin()->GetValue(), 120);

    qvt::test::TempDir dir;
    const std::string music = dir.File("show.wav");
    ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, 12000));
    ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(music));
    MusicTiming before;
    {
        DialogSyncMusic dialog(panel, wxID_ANY, "Record Set Locations");
        before = dialog.GetModel().GetTimingBefore();
        dialog.GetModel().Play();
        dialog.GetModel().AddSetTime(2000);
        dialog.GetModel().AddSetTime(5000);
        dialog.StopMusic();
    }
    panel->RecordSyncUndo(before);
    ASSERT_EQ(sets->GetTempo(1), 240);
    EXPECT_EQ(properties->GetTempoSpin()->GetValue(), 240);
}

// A drill writer at a 1280x720 screen (the frame filling it) reads every text and button of the sync dialog, and
// sees all of it.
TEST_F(PanelTimelineTest, TheSyncDialogIsReadableAndWhollyInsideTheWindow)
{
    frame->SetSize(wxRect(0, 0, 1280, 720));
    ShowFrame();
    qvt::test::TempDir dir;
    const std::string music = dir.File("show.wav");
    ASSERT_TRUE(qvt::test::WriteTone(music, qvt::test::AudioFormat::Wav, 44100, 2, 12000));
    ASSERT_TRUE(DrillMediaCtrl::GetInstance()->Load(music));
    DialogSyncMusic dialog(panel, wxID_ANY, "Record Set Locations");
    dialog.PlaceOnScreen();
    dialog.Show();
    ASSERT_TRUE(qvt::test::WaitUntil([&dialog] {
        wxTheApp->Yield(true);
        return dialog.IsShownOnScreen();
    }));
    EXPECT_TRUE(frame->GetScreenRect().Contains(dialog.GetScreenRect()))
        << dialog.GetScreenRect().y << "+" << dialog.GetScreenRect().height;

    // Brightness apart, as the eye weighs the channels.
    const auto luma = [](const wxColour& c) { return 0.3 * c.Red() + 0.59 * c.Green() + 0.11 * c.Blue(); };
    const wxImage button = BitmapSingleton::GetInstance()->Get(SkinGroup::Button68, 0).ConvertToImage();
    const wxColour buttonColour(button.GetRed(button.GetWidth() / 2, button.GetHeight() / 2),
                                button.GetGreen(button.GetWidth() / 2, button.GetHeight() / 2),
                                button.GetBlue(button.GetWidth() / 2, button.GetHeight() / 2));
    const wxRect client(dialog.GetClientSize());
    int texts = 0, buttons = 0;
    for (wxWindow* child : dialog.GetChildren()) {
        SCOPED_TRACE(child->GetLabel().ToStdString());
        if (!child->IsShown() || child->GetLabel().empty())
            continue;
        EXPECT_TRUE(client.Contains(child->GetRect())) << "cut off: " << child->GetRect().y;
        const bool isButton = dynamic_cast<qvt::platform::SkinButton*>(child) != nullptr;
        const wxColour behind = isButton ? buttonColour : DialogSyncMusic::kPanelColour;
        EXPECT_GT(std::abs(luma(child->GetForegroundColour()) - luma(behind)), 100.0) << "unreadable";
        ++(isButton ? buttons : texts);
    }
    EXPECT_GE(texts, 8);
    EXPECT_GE(buttons, 8);
    const wxImage shot = qvt::platform::ReadScreen(dialog.GetScreenRect());
    KeepPicture(shot, "sync-dialog-1280x720.png");
}

// The dialog's texts and buttons in Spanish: each is Spanish, or a word the catalog keeps as it is.
TEST_F(PanelTimelineTest, TheSyncDialogSpeaksTheChosenLanguage)
{
    ShowFrame();
    std::set<wxString> english;
    {
        DialogSyncMusic dialog(panel, wxID_ANY, "Record Set Locations");
        english = qvt::test::ShownTexts(&dialog);
    }
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        DialogSyncMusic dialog(panel, wxID_ANY, "Record Set Locations");
        EXPECT_GE(qvt::test::ExpectNoEnglishLeft(english, qvt::test::ShownTexts(&dialog), "sync dialog"), 10);
    }
    // The language leaves with the helper; the choice it stored at its end is taken back.
    ASSERT_TRUE(qvt::misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));
}

// A press in the primary focus row of set 1 opens the list of focus names over it, standing on the focus as it is.
// Taking the keyboard focus must not choose a row by itself: the list stays open until the user chooses, and the
// choice is stored by its name ("None" in every language).
TEST_F(PanelTimelineTest, TheFocusListStaysOpenUntilAFocusIsChosen)
{
    ShowFrame();
    for (int i = 0; i < 2; ++i)
        performers->GetPerformerGroups().AddPerformerToGroup(PerformerListSingleton::GetPerformers()[i], "Brass");
    Timeline* strip = panel->GetStrip();
    const std::vector<int>& subsets = panel->GetAxis().GetSubsetPositions();
    ASSERT_GE(subsets.size(), 2u);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint((subsets[0] + subsets[1]) / 2, 44));
    press.SetEventObject(strip);
    strip->GetEventHandler()->ProcessEvent(press);

    wxWeakRef<wxListBox> list = dynamic_cast<wxListBox*>(wxWindow::FindWindowByName("listBox", panel));
    ASSERT_NE(list, nullptr) << "the focus list opens";
    // Until the list has the keyboard focus, or is gone.
    EXPECT_TRUE(qvt::test::WaitUntil([&list] {
        wxTheApp->Yield(true);
        return !list || list->HasFocus();
    }));
    Settle();
    const PerformerFocus& focus = sets->GetSubset(1, 0)->GetPerformerFocus();
    EXPECT_EQ(focus.focus1, "None");
    ASSERT_TRUE(list) << "the list closed by itself";
    EXPECT_EQ(list->GetSelection(), 0) << "the list stands on the focus as it is";

    const int brass = list->FindString("Brass");
    ASSERT_NE(brass, wxNOT_FOUND);
    list->SetSelection(brass);
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetInt(brass);
    chosen.SetString("Brass");
    chosen.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(chosen);
    Settle();
    EXPECT_EQ(focus.focus1, "Brass");
    EXPECT_EQ(focus.focus2, "None");
    EXPECT_EQ(wxWindow::FindWindowByName("listBox", panel), nullptr) << "a choice closes the list";
}

TEST_F(PanelTimelineTest, SyncMusicNeedsMusic)
{
    const int undos = UndoSingleton::GetInstance()->GetUndoCount();
    panel->OnRecordSetLocations();
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), undos);
}

} // namespace
