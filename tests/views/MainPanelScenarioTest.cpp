// The main panel in the real main frame under Xvfb: a drill of five performers in the top view, driven by mouse
// events at the performers' projected places, as a drill writer would click and drag.

#include "forms/FormLine.h"
#include "sets/Subset.h"
#include "field/Gui.h"
#include "field/ToolContextSingleton.h"
#include "foundation/GlobalSettings.h"
#include "performers/Performer.h"
#include "platform/KeyState.h"
#include "support/FrameFixture.h"
#include "undo/UndoSingleton.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"
#include "views/Selection.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class MainPanelScenarioTest : public qvt::test::FrameFixture {
protected:
    static constexpr int kPerformers = 5;

    void SetUp() override
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;

        list = performers;
        // A front line of five, each in its own colour, labelled above its dot.
        const wxColour colours[kPerformers] = {{220, 40, 40}, {240, 160, 20}, {40, 170, 60}, {30, 110, 220}, {150, 60, 200}};
        for (int i = 0; i < kPerformers; ++i) {
            auto performer = list->AddPerformer(-4.0f + 2.0f * i, -3.0f, "James");
            performer->SetTag("T" + std::to_string(i + 1));
            performer->SetColour(colours[i]);
            performer->SetPosition(VECTOR3(-4.0f + 2.0f * i, -3.0f, 0.0f), 1, 0);
            performer->SetLabel(VECTOR2(0.0f, -1.0f), 45.0f, 1, 0);
        }
        list->UpdatePositions();
        UndoSingleton::GetInstance()->ClearAll();

        panel->SetViewMode(PanelMain::kTopView);
        Camera& camera = canvas->GetCamera();
        camera.SetOrthoZoom(0.03f);
        camera.SetFocus(VECTOR3(0.0f, -1.0f, 0.0f));
        canvas->display();
    }

    std::shared_ptr<Performer> P(int number) { return list->GetPerformerByName(std::to_string(number)); }

    wxPoint WindowPointOf(const VECTOR3& field)
    {
        double x = 0, y = 0, depth = 0;
        EXPECT_TRUE(canvas->GetCamera().Project(field, x, y, depth));
        return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }
    wxPoint At(int performer) { return WindowPointOf(P(performer)->GetCurrentPosition().GetPosition()); }

    void Mouse(wxEventType type, const wxPoint& at, bool leftDown) { FrameFixture::Mouse(*canvas, type, at, leftDown); }
    void Click(const wxPoint& at) { ClickAt(*canvas, at); }
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        for (int step = 1; step <= 4; ++step)
            Mouse(wxEVT_MOTION, from + (to - from) * step / 4, true);
        Mouse(wxEVT_LEFT_UP, to, false);
    }

    std::set<std::string> Selected()
    {
        std::set<std::string> names;
        for (int i = 1; i <= kPerformers; ++i)
            if (list->IsSelected(std::to_string(i)))
                names.insert(std::to_string(i));
        return names;
    }

    int MoveActions()
    {
        int moves = 0;
        UndoSingleton* undo = UndoSingleton::GetInstance();
        for (int i = 0; i < undo->GetUndoCount(); ++i)
            if (undo->GetUndoAt(i) && undo->GetUndoAt(i)->GetLabel() == "Move")
                ++moves;
        return moves;
    }

    // The frame as the screen shows it (the display composes the GL canvas into it), saved in the build tree.
    wxImage SaveScreenshot(const wxString& name)
    {
        canvas->display();
        return ScreenShot(name);
    }

    // How many pixels of the screenshot within radius of a canvas point the predicate accepts.
    template <typename Predicate>
    int PixelsAround(const wxImage& shot, const wxPoint& canvasPoint, int radius, Predicate accept)
    {
        const wxPoint centre = canvasPoint + canvas->GetScreenPosition() - frame->GetScreenRect().GetPosition();
        int count = 0;
        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
            for (int x = centre.x - radius; x <= centre.x + radius; ++x)
                if (x >= 0 && y >= 0 && x < shot.GetWidth() && y < shot.GetHeight())
                    count += accept(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
        return count;
    }

    // The window under the root whose label is the text.
    static wxWindow* FindLabel(wxWindow* root, const wxString& text)
    {
        for (wxWindow* child : root->GetChildren()) {
            if (child->GetLabel() == text)
                return child;
            if (wxWindow* found = FindLabel(child, text))
                return found;
        }
        return nullptr;
    }

    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
    PerformerListSingleton* list = nullptr;
};

// The canvas asks for a direct context: an X server without indirect GLX (Xvfb by default) refuses any other.
TEST_F(MainPanelScenarioTest, TheCanvasRendersThroughADirectContext)
{
    ASSERT_NE(glXGetCurrentContext(), nullptr);
    EXPECT_TRUE(glXIsDirect(glXGetCurrentDisplay(), glXGetCurrentContext()));
}

TEST_F(MainPanelScenarioTest, AClickSelectsADragMovesOneUndoStepAndUndoPutsItBack)
{
    Click(At(2));
    EXPECT_EQ(Selected(), (std::set<std::string>{"2"}));
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0) << "a press that moves nobody records nothing";

    UndoSingleton::GetInstance()->ClearAll();
    const VECTOR3 before = P(2)->GetCurrentPosition().GetPosition();
    const VECTOR3 target(before.x + 1.5f, before.y + 3.0f, 0.0f);
    Drag(At(2), WindowPointOf(target));
    const VECTOR3 after = P(2)->GetPosition(1, 0);
    EXPECT_NEAR(after.x, target.x, 0.1f);
    EXPECT_NEAR(after.y, target.y, 0.1f);
    EXPECT_EQ(P(3)->GetPosition(1, 0).x, 0.0f) << "only the selection moves";
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1) << "one drag, one undo step";
    EXPECT_EQ(MoveActions(), 1);

    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(P(2)->GetPosition(1, 0).x, before.x);
    EXPECT_EQ(P(2)->GetPosition(1, 0).y, before.y);
}

TEST_F(MainPanelScenarioTest, ARubberBandSelectsExactlyThePerformersInside)
{
    // From below and left of 2 to above and right of 4 (they stand at x -2, 0, 2 on y -3).
    Drag(WindowPointOf(VECTOR3(-2.5f, -4.0f, 0.0f)), WindowPointOf(VECTOR3(2.5f, -1.0f, 0.0f)));
    EXPECT_EQ(Selected(), (std::set<std::string>{"2", "3", "4"}));
    EXPECT_EQ(MoveActions(), 0) << "a band moves nobody";

    // For the picture: a line of the band's next form, selected, with its handles.
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(-5.0f, 2.0f), 0);
    line->SetPoint(VECTOR2(5.0f, 2.0f), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(5);
    DrillSetListSingleton::GetInstance()->GetSubset(1, 0)->GetForms().push_back(line);
    line->Select(false);
    // At the top view's usual zoom every performer reads at a glance: the first one's red fills a good part of
    // the square around it.
    DisplaySettings* display = GetCurrentDisplaySettings();
    ASSERT_NE(display, nullptr);
    const bool labels = display->GetShowLabels();
    display->SetShowLabels(true);
    canvas->GetCamera().SetOrthoZoom(0.04f);
    const wxImage shot = SaveScreenshot("main-panel-top-view.png");
    const int red = PixelsAround(shot, At(1), 9, [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; });
    EXPECT_GT(red, 30) << "the marker is too small to see";
    canvas->GetCamera().SetOrthoZoom(0.03f);
    display->SetShowLabels(labels);
    DrillSetListSingleton::GetInstance()->GetSubset(1, 0)->GetForms().clear();

    // A click on nothing clears the selection; Ctrl keeps it and Shift keeps it without a band.
    struct Case {
        std::initializer_list<int> keys;
        std::set<std::string> expected;
    };
    for (const Case& c : {Case{{WXK_CONTROL}, {"2", "3", "4"}}, Case{{WXK_SHIFT}, {"2", "3", "4"}},
                          Case{{}, {}}}) {
        qvt::platform::ScopedKeyState keys(c.keys);
        Click(WindowPointOf(VECTOR3(5.0f, 4.0f, 0.0f)));
        EXPECT_EQ(Selected(), c.expected);
    }
}

TEST_F(MainPanelScenarioTest, CtrlTogglesAPerformerAndAPlainPressOnTheSelectionKeepsIt)
{
    // With two or more selected, the scale box's corners and the rotate pivot stand on the outer and middle
    // performers and win their presses; this test is about the performers themselves.
    list->SetShowSelectionWidgets(false);
    struct Step {
        int performer;
        std::initializer_list<int> keys;
        std::set<std::string> expected;
    };
    const Step steps[] = {
        {1, {}, {"1"}},                        // a plain press selects one
        {3, {WXK_CONTROL}, {"1", "3"}},        // Ctrl adds
        {5, {WXK_CONTROL}, {"1", "3", "5"}},
        {3, {}, {"1", "3", "5"}},              // a press on a selected one keeps the whole selection
        {3, {WXK_CONTROL}, {"1", "5"}},        // Ctrl on a selected one removes it
        {2, {}, {"2"}},                        // a press on an unselected one replaces the selection
    };
    for (const Step& step : steps) {
        qvt::platform::ScopedKeyState keys(step.keys);
        Click(At(step.performer));
        EXPECT_EQ(Selected(), step.expected) << "press on " << step.performer;
    }
}

TEST_F(MainPanelScenarioTest, ADragEndsOnItsLeftReleaseOnlyAndAPickFindsThePerformerUnderTheMouse)
{
    std::vector<unsigned int> buffer;
    const int hits = canvas->Pick(At(4).x, At(4).y, buffer);
    ASSERT_GE(hits, 1);
    EXPECT_EQ(buffer[3], 204u);
    EXPECT_EQ(buffer[4], 200u);
    EXPECT_EQ(buffer[5], 3u) << "the fourth performer's index";

    // A tool that takes left presses: its drag ends on the left release, once, whatever is released later.
    struct DraggingTool : qvt::views::ToolLink {
        int releases = 0;
        bool TakesPress() override { return true; }
        bool PressBeforePick(const qvt::views::ToolPointer&) override { return true; }
        void Release(const qvt::views::ToolPointer&) override { ++releases; }
    } tool;
    panel->SetLink(&tool);
    Mouse(wxEVT_LEFT_DOWN, At(4), true);
    EXPECT_EQ(canvas->GetDragKind(), qvt::views::FieldViewInput::DragKind::Tool);
    Mouse(wxEVT_LEFT_UP, At(4), false);
    Mouse(wxEVT_RIGHT_DOWN, At(4), false);
    Mouse(wxEVT_RIGHT_UP, At(4), false);
    Mouse(wxEVT_MIDDLE_DOWN, At(4), false);
    Mouse(wxEVT_MIDDLE_UP, At(4), false);
    EXPECT_EQ(tool.releases, 1);
    panel->SetLink(nullptr);
}

TEST_F(MainPanelScenarioTest, HoveringAPerformerNamesItInTheKeyHints)
{
    Mouse(wxEVT_MOTION, At(3), false);
    ToolContextSingleton* context = ToolContextSingleton::GetInstance();
    EXPECT_EQ(context->GetCurrentContextName(), "Performer");
    EXPECT_EQ(context->GetLabel(), "3");
    EXPECT_NE(wxWindow::FindWindowByLabel("Performer: 3", frame), nullptr) << "the toolbar's hint field";

    // Off the performers the last context stays: the hint names what the mouse last worked with.
    Mouse(wxEVT_MOTION, WindowPointOf(VECTOR3(6.0f, 6.0f, 0.0f)), false);
    EXPECT_EQ(context->GetLabel(), "3");
    Mouse(wxEVT_MOTION, At(5), false);
    EXPECT_EQ(context->GetLabel(), "5");
}

// Tags beyond ASCII read in the top view as they are stored (UTF-8 in the drill): every letter drawn, none standing
// as "*". The screenshot is kept; the same tags with those letters written as "*" look different at each label.
TEST_F(MainPanelScenarioTest, TagsBeyondAsciiReadInTheTopViewAsStored)
{
    const char* const tags[kPerformers][2] = {
        {"\xC3\x89" "1", "*1"},                         // É1
        {"\xC3\x98" "2", "*2"},                         // Ø2
        {"\xC3\xBC", "*"},                              // ü
        {"\xC3\x85" "se", "*se"},                       // Åse
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "**d*"},     // Łódź
    };
    for (int i = 0; i < kPerformers; ++i)
        P(i + 1)->SetTag(tags[i][0]);
    ASSERT_TRUE(WaitForWholeField());
    const wxImage stored = SaveScreenshot("top-view-tags.png");
    for (int i = 0; i < kPerformers; ++i)
        P(i + 1)->SetTag(tags[i][1]);
    const wxImage starred = SaveScreenshot("top-view-tags-starred.png");
    ASSERT_EQ(stored.GetSize(), starred.GetSize());
    for (int i = 1; i <= kPerformers; ++i) {
        SCOPED_TRACE(tags[i - 1][0]);
        const wxPoint centre = At(i) + canvas->GetScreenPosition() - frame->GetScreenRect().GetPosition();
        int differing = 0;
        for (int y = centre.y - 30; y <= centre.y + 30; ++y)
            for (int x = centre.x - 30; x <= centre.x + 30; ++x)
                if (x >= 0 && y >= 0 && x < stored.GetWidth() && y < stored.GetHeight())
                    differing += std::abs(stored.GetRed(x, y) - starred.GetRed(x, y))
                                     + std::abs(stored.GetGreen(x, y) - starred.GetGreen(x, y))
                                     + std::abs(stored.GetBlue(x, y) - starred.GetBlue(x, y))
                                 > 90;
        EXPECT_GT(differing, 20);
    }
}

// The three selection toggles of the toggle tool bar, each driven as a drill writer drags on empty field: the
// rectangle catches what lies strictly inside it, the lasso what its path closes around, the proximity band each
// performer the mouse passes over. Each band is seen on the screen while the button is held.
TEST_F(MainPanelScenarioTest, EachSelectionToggleSelectsWithItsOwnBand)
{
    struct Case {
        int toggle;
        const char* screenshot;
        std::vector<VECTOR3> path;  // the press point, then the moves
        std::set<std::string> selected;
    };
    const Case cases[] = {
        {1150, "band-rectangle.png", {{-3.0f, -1.5f, 0}, {-1.0f, -3.5f, 0}, {1.0f, -4.5f, 0}}, {"2", "3"}},
        {1151, "band-lasso.png",
         {{-1.0f, -1.5f, 0}, {3.0f, -1.5f, 0}, {3.0f, -4.5f, 0}, {-1.0f, -4.5f, 0}, {-1.0f, -1.6f, 0}},
         {"3", "4"}},
        {1152, "band-proximity.png",
         {{-5.0f, -1.0f, 0}, {-4.0f, -3.0f, 0}, {0.0f, -2.0f, 0}, {4.0f, -3.0f, 0}, {3.0f, -1.5f, 0}}, {"1", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        wxCommandEvent toggle(wxEVT_MENU, c.toggle);
        frame->ProcessWindowEvent(toggle);
        ASSERT_EQ(Gui::GetInstance()->GetSelectionType(), c.toggle);
        list->ClearSelection();

        Mouse(wxEVT_LEFT_DOWN, WindowPointOf(c.path.front()), true);
        for (size_t i = 1; i < c.path.size(); ++i)
            Mouse(wxEVT_MOTION, WindowPointOf(c.path[i]), true);
        ASSERT_NE(Gui::GetInstance()->GetSelection(), nullptr);
        EXPECT_TRUE(Gui::GetInstance()->GetSelection()->IsActive());
        SaveScreenshot(c.screenshot);
        Mouse(wxEVT_LEFT_UP, WindowPointOf(c.path.back()), false);
        EXPECT_FALSE(Gui::GetInstance()->GetSelection()->IsActive());
        EXPECT_EQ(Selected(), c.selected);
        // The information pane shows the count whole.
        wxWindow* count = FindLabel(frame, "# Selected: 2");
        ASSERT_NE(count, nullptr);
        EXPECT_GE(count->GetSize().x, count->GetBestSize().x);
    }
    EXPECT_EQ(MoveActions(), 0) << "a band moves nobody";
}

} // namespace
