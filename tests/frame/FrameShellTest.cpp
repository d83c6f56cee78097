/*
 * Checks the main frame's parts one at a time, without building the whole frame. Two table-driven
 * tests cover the lifecycle functions, which are driven by plain values and a write callback, so
 * no drill or file is needed. The pane tests share a fixture that docks the panes on a bare
 * wxFrame and then read the docking manager's pane data and the information panel's labels. The
 * drawing tests paint into bitmaps and sample pixels, mostly comparing colour channels with limits
 * or with each other instead of matching exact colours.
 */
#include "foundation/AdministrationSettings.h"
#include "frame/FrameLifecycle.h"
#include "frame/FramePanes.h"
#include "frame/InfoPanel.h"
#include "frame/myAuiDockArt.h"
#include "field/BitmapSingleton.h"
#include "platform/SkinWindow.h"
#include "support/TestLog.h"
#include "tools/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <stdexcept>

namespace {

using namespace qvt::frame;

// Walks through the four combinations of stored flag and other running instance; only neither of
// them gives Unclean. The check also has a side effect, tested in each row: it leaves the flag
// cleared, even when the answer is Clean.
TEST(FrameLifecycleTest, ThePreviousRunIsCleanWhenFlaggedOrWhenAnotherRunIsGoing)
{
    struct Case {
        bool flag;
        bool another;
        PreviousRun expected;
    };
    for (const Case& c : {Case{true, false, PreviousRun::Clean}, Case{false, true, PreviousRun::Clean},
                          Case{false, false, PreviousRun::Unclean}, Case{true, true, PreviousRun::Clean}}) {
        // New settings for each row, with the flag set explicitly, because the check overwrites
        // it.
        AdministrationSettings admin;
        admin.SetCleanShutdown(c.flag);
        EXPECT_EQ(CheckPreviousRun(admin, c.another), c.expected) << c.flag << c.another;
        EXPECT_FALSE(admin.GetCleanShutdown()) << "cleared for this run until it closes";
    }
}

// Drives AutoSaveTick with a counting write callback. The state {false, false, true} alone reaches
// the callback; changing any one of its three values revokes the save. A callback that returns
// false and one that throws must end alike, as Failed.
TEST(FrameLifecycleTest, AutoSaveWritesOnlyWhenThereIsSomethingToSaveAndSaysSavedOnlyWhenItWas)
{
    struct Case {
        AutoSaveState state;
        int writeOutcome;  // 0 fails, 1 succeeds, 2 throws
        AutoSaveResult expected;
        const char* line;
    };
    // The revoked rows carry a write outcome of 1, so a write made by mistake would succeed and
    // show up both in the count and in the result.
    const Case cases[] = {
        {{true, false, true}, 1, AutoSaveResult::Revoked, "Auto Save Revoked"},
        {{false, true, true}, 1, AutoSaveResult::Revoked, "Auto Save Revoked"},
        {{false, false, false}, 1, AutoSaveResult::Revoked, "Auto Save Revoked"},
        {{false, false, true}, 1, AutoSaveResult::Saved, "Saved."},
        {{false, false, true}, 0, AutoSaveResult::Failed, "Auto Save Failed!"},
        {{false, false, true}, 2, AutoSaveResult::Failed, "Auto Save Failed!"},
    };
    for (const Case& c : cases) {
        qvt::test::LogCapture log;
        int writes = 0;
        // The exception has to be caught inside the tick: if it escaped, the test would fail here
        // before any check ran.
        const AutoSaveResult result = AutoSaveTick(c.state, [&] {
            ++writes;
            if (c.writeOutcome == 2)
                throw std::runtime_error("disk full");
            return c.writeOutcome == 1;
        });
        EXPECT_EQ(result, c.expected);
        // No retry is allowed: a failed write is still exactly one call.
        EXPECT_EQ(writes, c.expected == AutoSaveResult::Revoked ? 0 : 1);
        EXPECT_TRUE(log.Contains("Auto Saving...", wxLOG_Status));
        EXPECT_TRUE(log.Contains(c.line, wxLOG_Status)) << c.line;
        // Neither "Auto Saving..." nor either of the other two outcome lines contains "Saved.", so
        // finding it can only mean that success was reported.
        if (c.expected != AutoSaveResult::Saved) {
            EXPECT_FALSE(log.Contains("Saved.", wxLOG_Status)) << "a failed write never reads as saved";
        }
    }
}

// The frame's panes on a plain frame with a docking manager.
class FramePanesTest : public ::testing::Test {
protected:
    // The order matters: the manager needs its managed window before panes are added, and added
    // panes are laid out only by Update.
    FramePanesTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "panes", wxDefaultPosition, wxSize(1000, 700));
        m_manager.SetManagedWindow(m_frame);
        m_windows = CreatePanes(m_frame, m_manager);
        m_manager.Update();
    }
    ~FramePanesTest() override
    {
        // The manager hooks itself into the frame's event handling, so it has to let go while the
        // frame still exists. The frame is a top-level window and goes through Destroy, not
        // delete.
        m_manager.UnInit();
        m_frame->Destroy();
    }

    // Reads the manager's flag for the pane, not the window's visibility, so it works although the
    // frame itself is never shown.
    bool Shown(const char* name) { return m_manager.GetPane(name).IsShown(); }

    wxFrame* m_frame;
    wxAuiManager m_manager;
    FramePaneWindows m_windows;
};

TEST_F(FramePanesTest, FivePanesAreDockedWhereTheyBelong)
{
    for (const char* name : {kPanelMainPane, kTimelinePane, kToolbarPane, kToggleToolbarPane, kInformationPane})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_EQ(m_manager.GetAllPanes().GetCount(), 5u);
    EXPECT_EQ(m_manager.GetPane(kPanelMainPane).dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_EQ(m_manager.GetPane(kTimelinePane).dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_EQ(m_manager.GetPane(kInformationPane).dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(m_manager.GetPane(kToolbarPane).dock_direction, wxAUI_DOCK_TOP);
    // Both bars share the top dock, where the smaller row lies higher: the tool bar is above the
    // toggle bar.
    EXPECT_LT(m_manager.GetPane(kToolbarPane).dock_row, m_manager.GetPane(kToggleToolbarPane).dock_row);
    EXPECT_EQ(m_windows.information->GetName(), "panel");
    EXPECT_EQ(m_windows.timeline->GetName(), "PanelTimeline");
}

// PANES_ALL takes its direction from the timeline instead of flipping each pane. The bars are
// hidden first to tell the two apart: with single flips, the first PANES_ALL call would bring them
// back while hiding the rest. The second call finds the timeline hidden and shows the whole group.
// The main pane belongs to none of these groups and stays shown.
TEST_F(FramePanesTest, PaneGroupsFlipTogetherAndAllFollowsTheTimeline)
{
    TogglePanes(m_manager, PANES_TOOLBARS, true);
    EXPECT_FALSE(Shown(kToolbarPane));
    EXPECT_FALSE(Shown(kToggleToolbarPane));

    TogglePanes(m_manager, PANES_ALL, true);  // timeline shown: everything hides, the bars stay hidden
    for (const char* name : {kTimelinePane, kToolbarPane, kToggleToolbarPane, kInformationPane})
        EXPECT_FALSE(Shown(name)) << name;
    TogglePanes(m_manager, PANES_ALL, true);
    for (const char* name : {kTimelinePane, kToolbarPane, kToggleToolbarPane, kInformationPane})
        EXPECT_TRUE(Shown(name)) << name;

    TogglePanes(m_manager, 17, true);
    EXPECT_TRUE(Shown(kTimelinePane)) << "other groups change nothing";
    TogglePanes(m_manager, PANES_TIMELINE, true);
    EXPECT_FALSE(Shown(kTimelinePane));
    EXPECT_TRUE(Shown(kPanelMainPane));
}

TEST_F(FramePanesTest, TheInformationPanelShowsItsFirstTextsThenWhatTheModelSays)
{
    // The second argument limits the search to the panel's own children.
    wxWindow* setLabel = m_windows.information->FindWindowByName("setTxt", m_windows.information);
    ASSERT_NE(setLabel, nullptr);
    EXPECT_EQ(setLabel->GetPosition(), wxPoint(9, 92));
    wxWindow* tempo = m_windows.information->FindWindowByName("tempoTxt", m_windows.information);
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->GetLabel(), "00:00:00     Tempo:0");

    // Setting one label must leave the others alone, so the tempo text is read again afterwards.
    m_windows.information->SetInfoLabel(qvt::InfoLabel::SetCount, "Set: 3         Count: 4/16");
    EXPECT_EQ(setLabel->GetLabel(), "Set: 3         Count: 4/16");
    EXPECT_EQ(tempo->GetLabel(), "00:00:00     Tempo:0");
}

// The positions show whole: "0.25 Out 50 St.L" was cut to "0.25 Out 50 St", the labels keeping the width of their
// first texts. They span the panel, a text too long for it wraps, and what lies below them moves down.
TEST_F(FramePanesTest, TheInformationPanelShowsEachPositionWhole)
{
    InfoPanel& panel = *m_windows.information;
    struct Case {
        const char* text;
        bool oneLine;
    };
    // The same label takes these texts in turn, so the closing "On 50" also proves that a label
    // which had wrapped shrinks back to one line. A false oneLine does not demand a wrap, since
    // that depends on the font's width.
    const Case cases[] = {
        {"0.25 Out 50 St.L", true},
        {"10.25 Outside 45 Stage Left", false},
        {"12.75 Behind Front Sideline", false},
        {"3.50 Fuera 35 Izquierda del escenario", false},
        {"On 50", true},
    };
    for (const qvt::InfoLabel position : {qvt::InfoLabel::HorizontalPosition, qvt::InfoLabel::VerticalPosition}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            panel.SetInfoLabel(position, c.text);
            const myStaticText* label = panel.GetInfoLabelWindow(position);
            ASSERT_NE(label, nullptr);
            const wxArrayString lines = label->GetLines();
            // Wrapping drops the space at each break, so joining the lines with spaces must give
            // back the text. The escape character 0 keeps wxJoin from adding backslashes.
            EXPECT_EQ(wxJoin(lines, ' ', 0), c.text) << "no word left out";
            if (c.oneLine) {
                EXPECT_EQ(lines.size(), 1u);
            }
            // Measures with the label's own font, so the widths and heights are those of the text
            // as the label shows it. The cast is needed because wxClientDC takes a non-const
            // window.
            wxClientDC dc(const_cast<myStaticText*>(label));
            dc.SetFont(label->GetFont());
            int height = 0;
            for (const wxString& line : lines) {
                const wxSize extent = dc.GetTextExtent(line);
                EXPECT_LE(extent.x, label->GetSize().x) << line;
                height += extent.y;
            }
            EXPECT_EQ(label->GetSize().y, height) << "the height of its lines, no more";
            EXPECT_LE(label->GetRect().GetRight(), panel.GetClientSize().x) << "within the panel";
            const wxWindow* below = panel.GetInfoLabelWindow(position == qvt::InfoLabel::HorizontalPosition
                                                                 ? qvt::InfoLabel::VerticalPosition
                                                                 : qvt::InfoLabel::Rotation);
            // GetBottom is the last row inside the rectangle, so a label that starts directly
            // beneath passes too.
            EXPECT_GE(below->GetPosition().y, label->GetRect().GetBottom()) << "nothing drawn over it";
        }
    }
}

// The drawn panel: the slate fade, no black where an image is missing, and the plate behind time and set with
// its accent rule between the two lines.
TEST_F(FramePanesTest, TheInformationPanelDrawsItsBackgroundAndTimePlate)
{
    // Fixes the size the sample points below are chosen for; the bitmap matches it.
    m_windows.information->SetSize(130, 170);
    wxBitmap bitmap(130, 170);
    {
        // Red is the marker for unpainted pixels: it has full red and no blue, so a spot the panel
        // misses fails both checks below. The block ends the DC's hold on the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        m_windows.information->DrawBackground(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (const wxPoint& p : {wxPoint(2, 10), wxPoint(125, 160), wxPoint(70, 40)}) {
        EXPECT_GT(image.GetBlue(p.x, p.y), 0x20) << "slate, not black, at " << p.x << "," << p.y;
        EXPECT_LT(image.GetRed(p.x, p.y), 0x50) << "painted over at " << p.x << "," << p.y;
    }
    // Both points are offsets from (5, 75): the rule is sampled at (65, 91) and the plate below it
    // at (65, 100).
    const wxPoint rule(5 + 60, 75 + 16);
    EXPECT_GT(image.GetBlue(rule.x, rule.y), image.GetRed(rule.x, rule.y) + 80) << "the accent rule";
    const wxPoint plate(5 + 60, 75 + 25);
    EXPECT_LT(image.GetBlue(plate.x, plate.y), image.GetBlue(2, 10)) << "the plate is a sunken well";

    // The set label sits on the plate and shows the plate, not the panel's fade, behind its text.
    wxWindow* setLabel = m_windows.information->FindWindowByName("setTxt", m_windows.information);
    ASSERT_NE(setLabel, nullptr);
    wxBitmap behind(setLabel->GetSize());
    {
        wxMemoryDC dc(behind);
        qvt::platform::PaintParentBackground(setLabel, dc);
    }
    const wxImage labelGround = behind.ConvertToImage();
    // Moves the plate's sample point into the label's own coordinates: with the label at (9, 92),
    // (65, 100) becomes (56, 8). The two pixels match only if the parent's background is painted
    // shifted by the label's position.
    const wxPoint inLabel(plate.x - setLabel->GetPosition().x, plate.y - setLabel->GetPosition().y);
    EXPECT_EQ(labelGround.GetBlue(inLabel.x, inLabel.y), image.GetBlue(plate.x, plate.y));
    BitmapSingleton::DestroyInstance();
}

// Paints one caption over red and samples the accent tab, the far end of the bar and the text
// area.
TEST(DockArtTest, CaptionsAreDrawnOnTheCaptionBarWithTheirText)
{
    myAuiDockArt art;
    wxBitmap bitmap(300, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    wxAuiPaneInfo pane;
    // Without a close button the caption has the whole bar to itself.
    pane.CloseButton(false);
    art.DrawCaption(dc, nullptr, "Welcome", wxRect(0, 0, 300, 24), pane);
    // The bitmap has to be released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_GT(image.GetBlue(1, 12), image.GetRed(1, 12) + 80) << "the accent tab at the left edge";
    EXPECT_LT(image.GetRed(290, 12), 0x60) << "the bar covers the caption";
    int lightPixels = 0;  // the caption text, light on the dark bar
    // Starts at 3 to keep clear of the accent tab. Red has no green, so unpainted pixels would not
    // count as text either.
    for (int x = 3; x < 80; ++x)
        for (int y = 4; y < 20; ++y)
            lightPixels += image.GetGreen(x, y) > 0xA0;
    EXPECT_GT(lightPixels, 20);
}

// A caption that fits comes back unchanged. One that is cut must fit the limit with its ellipsis
// included, so the dots take room from the words: at the width of "Create &" plus 4 pixels, less
// than "Create &" can remain.
TEST(DockArtTest, LongCaptionsAreCutWithAnEllipsis)
{
    wxBitmap bitmap(200, 40);
    wxMemoryDC dc(bitmap);
    const wxString caption = "Create & Edit Props";
    EXPECT_EQ(myAuiDockArt::ChopText(dc, caption, 1000), caption);
    const wxString cut = myAuiDockArt::ChopText(dc, caption, dc.GetTextExtent("Create &").x + 4);
    EXPECT_TRUE(cut.EndsWith("...")) << cut;
    EXPECT_LE(dc.GetTextExtent(cut).x, dc.GetTextExtent("Create &").x + 4);
}

// Compares addresses, not pictures: ButtonBundle returns a reference, and equal addresses mean the
// same bundle is used. Hover and pressed share one bundle, and making the pane active does not
// change the normal one. A button without a picture here, such as the options button, yields a
// bundle that is not Ok.
TEST(DockArtTest, TheCloseButtonTurnsActiveUnderTheMouseWhetherThePaneIsActiveOrNot)
{
    myAuiDockArt art;
    wxAuiPaneInfo pane;
    const wxBitmapBundle* inactive = &art.ButtonBundle(wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, pane);
    const wxBitmapBundle* hover = &art.ButtonBundle(wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_HOVER, pane);
    EXPECT_NE(inactive, hover);
    EXPECT_EQ(&art.ButtonBundle(wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_PRESSED, pane), hover);
    pane.state |= wxAuiPaneInfo::optionActive;
    EXPECT_EQ(&art.ButtonBundle(wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, pane), inactive);
    EXPECT_FALSE(art.ButtonBundle(wxAUI_BUTTON_OPTIONS, wxAUI_BUTTON_STATE_NORMAL, pane).IsOk());
}

}  // namespace
