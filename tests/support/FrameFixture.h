#pragma once
// The real main frame on the test's display, for the tests that drive the whole window and read back what the
// screen shows of it: the frame made at a place and size, shown and waited for, a screenshot read from the
// display server after every pending paint, the three-set drill that the playback tests play, and the fixture
// drills opened as File > Open opens them.

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "frame/CommandTable.h"
#include "frame/DrillFrame.h"
#include "frame/MainToolbar.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "platform/ScreenReader.h"
#include "sets/DrillSetListSingleton.h"
#include "support/Screenshots.h"
#include "support/Wait.h"
#include "timeline/AudioTestSupport.h"
#include "timing/TimeAxisTestSupport.h"
#include "undo/UndoSingleton.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

namespace qvt::test {

// The share of the pixels of a region of a screenshot that are grass green: the field of a new drill or of the
// fixture drills, seen from above or in 3D.
inline double GrassShare(const wxImage& shot, const wxRect& area)
{
    int grass = 0, all = 0;
    const wxRect inside = area.Intersect(wxRect(0, 0, shot.GetWidth(), shot.GetHeight()));
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x) {
            const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
            grass += g > 60 && g > r + 25 && g > b + 25;
            ++all;
        }
    return all > 0 ? static_cast<double>(grass) / all : 0.0;
}

class FrameFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete frame;
        frame = nullptr;
    }

    // Makes the frame (not yet shown) over the singletons' drill.
    void MakeFrame(const wxPoint& at, const wxSize& size)
    {
        UseSilentAudio();
        frame = new DrillFrame(nullptr, wxID_ANY, "Quorvant", at, size, wxDEFAULT_FRAME_STYLE);
        sets = DrillSetListSingleton::GetInstance();
        performers = PerformerListSingleton::GetInstance();
    }

    // Shows the frame and waits until the toolkit has put the window on the screen.
    void ShowFrame(const wxWindow* window)
    {
        frame->Show();
        ASSERT_TRUE(WaitUntil([window] {
            wxTheApp->Yield(true);
            return window->IsShownOnScreen();
        }));
    }

    // Paints and idle time, as the running program has them, until the field views have drawn what their first
    // paint left out (the yard numbers): a screenshot then shows the whole field.
    static bool WaitForWholeField()
    {
        Gui* gui = Gui::GetInstance();
        return WaitUntil([gui] {
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
            return !gui->HasDeferredTextures();
        });
    }

    // Makes and shows the frame (1280 x 900 unless told) with its main panel ready to draw in GL and the view past
    // the paint after its first, which shows the whole field; skips the test where the display gives no GL
    // context.
    void ShowMainView(PanelMain*& panel, GL_Window*& canvas, const wxSize& size = wxSize(1280, 900))
    {
        MakeFrame(wxPoint(0, 0), size);
        panel = frame->GetPanelMain();
        ASSERT_NE(panel, nullptr);
        canvas = panel->GetGLWindow();
        ShowFrame(canvas);
        frame->InitializeMainPanel();
        if (!canvas->HasContext())
            GTEST_SKIP() << "no GL context on this display";
        ASSERT_TRUE(WaitForWholeField());
        if (!canvas->SetCurrentContext())
            GTEST_SKIP() << "no GL context on this display";
    }

    // Set 1 of 8 counts, set 2 of two subsets of 4, set 3 of 8, all at 120 beats a minute; four performers two
    // steps apart, standing still. Set 1 count 0 is current.
    void BuildThreeSetDrill()
    {
        sets->ClearSetList();
        BuildSets(*sets, {{{8}, 120}, {{4, 4}, 120}, {{8}, 120}});
        for (int i = 0; i < 4; ++i)
            performers->AddPerformer(2.0f * i, 0.0f, "James");
    }

    // The main view shown over BuildThreeSetDrill's drill in the 3D view, the drill's history empty: where the
    // model editors open.
    void ShowThreeSetDrillIn3D(PanelMain*& panel, GL_Window*& canvas)
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildThreeSetDrill();
        MenuCommand(qvt::frame::CMD_VIEW_3D);
        UndoSingleton::GetInstance()->ClearAll();
    }

    // Opens the drill of tests/fixtures/drills in the frame as File > Open does; the production file lies beside
    // the drill, not where the drill names it, and is loaded from there.
    void OpenFixtureDrill(const wxString& name)
    {
        qvt::platform::ScriptedPrompt prompt;
        qvt::platform::ScopedPrompt scoped(prompt);
        prompt.AnswerMessageBox(wxYES);
        frame->GetDocument().OpenFile(wxString(QUORVANT_TEST_FIXTURES) + "/drills/" + name);
    }

    // Runs what the frame queued (a tool switch posted by a button) and every pending paint.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }
    // The command as its menu item sends it, and what it queued.
    void MenuCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        Settle();
    }

    // A click on the tool's button of the main tool bar, as the button sends it.
    void PressButton(ToolId id)
    {
        const auto& buttons = frame->GetMainToolbar()->GetButtons();
        ASSERT_TRUE(buttons.count(id)) << id;
        wxBitmapButton* button = buttons.at(id).button;
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }

    // One notch of the mouse wheel turned down over the window (a tool panel scrolls its content up by it).
    static void WheelDown(wxWindow* window)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(wheel);
    }

    // A click on a control of a panel (a button), as the control sends it.
    static void Click(wxWindow* control)
    {
        wxCommandEvent press(wxEVT_BUTTON, control->GetId());
        press.SetEventObject(control);
        control->ProcessWindowEvent(press);
    }
    // A row of a choice chosen, as the choice sends it.
    static void Choose(wxChoice* choice, int row)
    {
        choice->SetSelection(row);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(row);
        event.SetString(choice->GetString(static_cast<unsigned>(row)));
        choice->ProcessWindowEvent(event);
    }
    // The row of that text chosen.
    static void Choose(wxChoice* choice, const wxString& entry)
    {
        const int row = choice->FindString(entry, true);
        ASSERT_NE(row, wxNOT_FOUND) << entry;
        Choose(choice, row);
    }

    // A mouse event on a window (a press, a move or a release at the window point), as the toolkit sends it.
    static void Mouse(wxWindow& window, wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(&window);
        event.SetId(window.GetId());
        window.GetEventHandler()->ProcessEvent(event);
    }
    // A left press and release at the window point.
    static void ClickAt(wxWindow& window, const wxPoint& at)
    {
        Mouse(window, wxEVT_LEFT_DOWN, at, true);
        Mouse(window, wxEVT_LEFT_UP, at, false);
    }
    // A press, a drag in that many steps and a release on a window, as the toolkit sends them.
    static void Stroke(wxWindow& window, const wxPoint& from, const wxPoint& to, int steps = 4)
    {
        Mouse(window, wxEVT_LEFT_DOWN, from, true);
        for (int step = 1; step <= steps; ++step)
            Mouse(window, wxEVT_MOTION, from + (to - from) * step / steps, true);
        Mouse(window, wxEVT_LEFT_UP, to, false);
    }
    // The text typed into a field and Enter pressed, as the user ends typing.
    static void TypeInto(wxTextCtrl& field, const wxString& text)
    {
        field.ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
        enter.SetEventObject(&field);
        enter.SetString(text);
        field.ProcessWindowEvent(enter);
    }

    // The point of the 3D view's window where a point of the ground is drawn.
    static wxPoint CanvasPointOf(GL_Window& canvas, const VECTOR3& at)
    {
        double x = 0, y = 0, depth = 0;
        EXPECT_TRUE(canvas.GetCamera().Project(VECTOR3(at.x, at.y, 0.0f), x, y, depth));
        return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }
    // The top view at that zoom about a point of the field, drawn.
    static void ShowTopView(PanelMain& panel, GL_Window& canvas, float zoom, const VECTOR3& focus = VECTOR3(0, 0, 0))
    {
        panel.SetViewMode(PanelMain::kTopView);
        Camera& camera = canvas.GetCamera();
        camera.SetOrthoZoom(zoom);
        camera.SetFocus(VECTOR3(focus.x, focus.y, 0.0f));
        canvas.display();
    }

    // The panel docked in the tool pane under the caption, once it is on the screen; null (and a failure) when
    // the pane is hidden or holds another panel.
    template <class Panel>
    Panel* ShownToolPanel(const wxString& caption)
    {
        const wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("ToolPane");
        EXPECT_TRUE(pane.IsOk() && pane.IsShown());
        EXPECT_EQ(pane.caption, caption);
        auto* panel = dynamic_cast<Panel*>(pane.window);
        EXPECT_NE(panel, nullptr);
        if (panel) {
            EXPECT_TRUE(WaitUntil([panel] {
                wxTheApp->Yield(true);
                return panel->IsShownOnScreen();
            }));
        }
        return panel;
    }

    // What the screen shows of the frame (or of the window given) once every pending paint is done; saved under that
    // name in the build tree when one is given.
    wxImage ScreenShot(const wxString& name = wxString(), wxWindow* window = nullptr)
    {
        wxWindow* shown = window ? window : frame;
        shown->Refresh();
        shown->Update();
        wxTheApp->Yield(true);
        const wxImage shot = qvt::platform::ReadScreen(shown->GetScreenRect());
        if (!name.empty())
            KeepPicture(shot, name);
        return shot;
    }

    // Saves the picture under that name with the screenshots in the build tree (the folder made when missing).
    static void KeepPicture(const wxImage& picture, const wxString& name) { KeepScreenshot(picture, name); }

    DrillFrame* frame = nullptr;
    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* performers = nullptr;
};

}  // namespace qvt::test
