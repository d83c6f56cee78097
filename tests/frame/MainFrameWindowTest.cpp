// The real main frame's windows: the drill page follows the set list's moment and keeps working when a drill is
// opened under it (the open replaces every set the page could have held on to), and a deleted frame lets go of
// the tool switcher that docked its panels in it.

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "platform/Prompt.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"
#include "support/FrameFixture.h"
#include "support/ImageDifference.h"
#include "support/TempDir.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolTestSupport.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"
#include "views/DrillPanel.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDrillPage = 700;

class MainFrameWindowTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1100, 750));
        frame->Show();
        frame->InitializeMainPanel();
        page = frame->GetPanelMain()->GetDrillPanel();
        ASSERT_NE(page, nullptr);
    }

    // The fixture drills, copied so that nothing an open writes lands in the sources.
    std::string CopyOfFixture(const std::string& name)
    {
        namespace fs = boost::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(std::string(QUORVANT_TEST_FIXTURES) + "/drills"))
            if (!fs::exists(copies.File(entry.path().filename().string())))
                fs::copy_file(entry.path(), copies.File(entry.path().filename().string()));
        return copies.File(name);
    }

    qvt::test::TempDir copies{"quorvant-page"};
    DrillPanel* page = nullptr;
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt installed{prompt};
};

TEST_F(MainFrameWindowTest, PageFollowsTheMomentOfTheSetList)
{
    BuildThreeSetDrill();
    sets->SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(page->GetDrillSet(), sets->GetDrillSetAt(2));
    sets->SetCurrentSetAndCount(3, 4);
    EXPECT_EQ(page->GetDrillSet(), sets->GetDrillSetAt(3));
}

// Each fixture drill opened while the page is shown, then the page laid out, drawn and stepped through its sets.
TEST_F(MainFrameWindowTest, PageShowsEveryOpenedDrill)
{
    frame->SetViewMode(kDrillPage, true);
    for (const char* name : {"oldest.drl", "show.drl", "canvas.drl", "pinned.drlx", "show.drl"}) {
        SCOPED_TRACE(name);
        DrillDocument::GetInstance()->OpenFile(CopyOfFixture(name));
        ASSERT_GT(sets->GetNumberOfSets(), 0);
        frame->SendSizeEvent();
        page->SendSizeEvent();
        for (int set = sets->GetNumberOfSets(); set >= 1; --set) {
            sets->SetCurrentSetAndCount(set, 0);
            EXPECT_EQ(page->GetDrillSet(), sets->GetDrillSetAt(set));
            page->Refresh();
            page->Update();
        }
        const VECTOR3 corner = page->PanelToField(VECTOR3(0, 0, 0));
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
    }
}

// File > New after a drill was open and its page shown: the page goes on with the new drill's set, never with a
// set of the drill that went.
TEST_F(MainFrameWindowTest, PageGoesOnWithTheNewDrillAfterFileNew)
{
    DrillDocument::GetInstance()->OpenFile(CopyOfFixture("show.drl"));
    frame->SetViewMode(kDrillPage, true);
    sets->SetCurrentSetAndCount(sets->GetNumberOfSets(), 0);
    page->Update();
    frame->NewDrillCommand();
    page->SendSizeEvent();
    page->Refresh();
    page->Update();
    EXPECT_EQ(sets->GetNumberOfSets(), 1);
    EXPECT_EQ(page->GetDrillSet(), sets->GetDrillSetAt(1));
}

// show.drl was written without page views, as most drills are: each of its sets shows the whole field in the
// middle of the page's field area (drawn at the view every set starts with, the field ran off the paper's right
// edge), the paper stands in the middle of the window, and the views the drill stores are left as they are.
TEST_F(MainFrameWindowTest, EverySetOfADrillWithoutPageViewsShowsTheWholeFieldCentred)
{
    DrillDocument::GetInstance()->OpenFile(CopyOfFixture("show.drl"));
    frame->SetViewMode(kDrillPage, true);
    page->SendSizeEvent();
    ASSERT_GT(sets->GetNumberOfSets(), 1);
    const VECTOR2 half = Gui::GetInstance()->GetHalfSize();
    for (int set = 1; set <= sets->GetNumberOfSets(); ++set) {
        SCOPED_TRACE(set);
        sets->SetCurrentSetAndCount(set, 0);
        Subset* subset = sets->GetSubset(set, 0);
        ASSERT_NE(subset, nullptr);
        const auto scale = subset->GetPrintUserScale();
        const VECTOR2 origin = subset->GetPrintOrigin();
        // Drawn as the window paints it, which lays the page out at the window's size.
        wxBitmap bitmap(page->GetClientSize(), 24);
        {
            wxMemoryDC memory(bitmap);
            wxGCDC dc(memory);
            page->DrawDrillPage(dc);
        }
        const DrillPageGeometry& geometry = page->GetGeometry();
        const wxRect area = geometry.GetFieldArea(false);
        const wxPoint a = geometry.FieldToPanelPoint(-half.x, -half.y);
        const wxPoint b = geometry.FieldToPanelPoint(half.x, half.y);
        const wxRect field(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                           wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
        EXPECT_TRUE(area.Contains(field)) << "field " << field.x << "," << field.y << " " << field.width << "x"
                                          << field.height << " in the area " << area.x << "," << area.y << " "
                                          << area.width << "x" << area.height;
        EXPECT_GT(field.width, area.width / 2) << "the field is drawn too small to read";
        EXPECT_NEAR(field.x + field.width / 2, area.x + area.width / 2, 2);
        EXPECT_NEAR(field.y + field.height / 2, area.y + area.height / 2, 2);
        EXPECT_EQ(subset->GetPrintUserScale(), scale);
        EXPECT_EQ(subset->GetPrintOrigin(), origin);
        EXPECT_NEAR(geometry.GetPageLeft() * 2 + geometry.GetPageWidth(), page->GetClientSize().x, 1);
    }
}

// A drill opened after the window changed size (as a window manager maximises it) is framed in the middle of
// the field view as the view is now.
TEST_F(MainFrameWindowTest, OpenedDrillIsFramedInTheMiddleOfTheView)
{
    frame->SetViewMode(702, true);
    frame->SetSize(wxSize(1400, 950));
    DrillDocument::GetInstance()->OpenFile(CopyOfFixture("show.drl"));
    GL_Window* canvas = frame->GetPanelMain()->GetGLWindow();
    const wxSize view = canvas->GetClientSize();
    ASSERT_GT(view.x, 900);
    double x = 0, y = 0, depth = 0;
    ASSERT_TRUE(canvas->GetCamera().Project(VECTOR3(), x, y, depth));
    EXPECT_NEAR(x, view.x / 2.0, 2.0);
    EXPECT_NEAR(y, view.y / 2.0, 2.0);
}

// The open tool's panel is docked through the frame's docking manager: a frame deleted before the switcher
// (as the test reset does) closes the tool while both still live.
TEST_F(MainFrameWindowTest, DeletedFrameLetsGoOfTheToolSwitcher)
{
    qvt::tools::ToolCatalog::Register(TOOL_CAMERA, [](const qvt::tools::ToolOpenContext& context) {
        return std::make_unique<qvt::test::FakeTool>(TOOL_CAMERA, context.openedAsDefault);
    });
    ASSERT_TRUE(ToolSingleton::GetInstance()->SetTool(TOOL_CAMERA));
    ASSERT_NE(ToolSingleton::GetInstance()->GetCurrentTool()->GetPanel(), nullptr);
    const int deleted = qvt::test::FakeTool::s_deleted;
    delete frame;
    frame = nullptr;
    EXPECT_EQ(qvt::test::FakeTool::s_deleted, deleted + 1);
    ToolSingleton::DestroyInstance();
}

// File > Exit asks whether to save an unsaved drill; Cancel there keeps the program, the frame and the edit.
TEST_F(MainFrameWindowTest, ExitCancelledAtTheSaveQuestionKeepsTheDrillOpen)
{
    DrillDocument::GetInstance()->OpenFile(CopyOfFixture("show.drl"));
    DrillDocument* document = DrillDocument::GetInstance();
    UndoSingleton::GetInstance()->SetSaved(false);
    prompt.AnswerMessageBox(wxCANCEL);
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    exit.SetEventObject(frame);
    EXPECT_TRUE(frame->ProcessWindowEvent(exit));
    EXPECT_TRUE(prompt.AllAnswersUsed()) << "closed without asking";
    ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(frame)) << "the frame closed over Cancel";
    EXPECT_EQ(DrillDocument::GetInstance(), document);
    EXPECT_TRUE(document->HasUnsavedChanges());
    EXPECT_GT(sets->GetNumberOfSets(), 1);
}

// Under a window manager the frame reaches the screen only after the main panel was set up, so the view has no
// GL context to build the field with until its first draw: that draw still shows the field.
class FrameFirstPaintTest : public qvt::test::FrameFixture {};

TEST_F(FrameFirstPaintTest, FieldShowsWhenTheViewReachesTheScreenAfterItWasSetUp)
{
    MakeFrame(wxPoint(0, 0), wxSize(1100, 750));
    frame->InitializeMainPanel();
    GL_Window* canvas = frame->GetPanelMain()->GetGLWindow();
    ShowFrame(canvas);
    frame->SetViewMode(702, true);
    const wxImage shot = ScreenShot("first-paint-top-view.png");
    wxRect view = canvas->GetScreenRect();
    view.Offset(-frame->GetScreenRect().GetTopLeft());
    const wxRect middle(view.x + view.width / 4, view.y + view.height / 4, view.width / 2, view.height / 2);
    EXPECT_GT(qvt::test::GrassShare(shot, middle), 0.5) << "no field in the middle of the view";
}

// The yard numbers, the slowest textures to make, are left out of the program's first paint so that it shows
// sooner; the view paints again at once with them.
TEST_F(FrameFirstPaintTest, YardNumbersComeWithThePaintAfterTheFirst)
{
    MakeFrame(wxPoint(0, 0), wxSize(1100, 750));
    GL_Window* canvas = frame->GetPanelMain()->GetGLWindow();
    ShowFrame(canvas);
    frame->InitializeMainPanel();
    if (!canvas->HasContext())
        GTEST_SKIP() << "no GL context on this display";
    Gui* gui = Gui::GetInstance();
    EXPECT_TRUE(gui->HasDeferredTextures());
    frame->SetViewMode(702, true);
    ASSERT_TRUE(WaitForWholeField());

    const wxImage shot = ScreenShot("yard-numbers-after-first-paint.png");
    // The "0" of the near fifty: 0.3 wide and 0.6 high, from 0.1 to 0.4 right of the middle and 5.9 to 5.3
    // below it (the fifty's yard line at 0 stays out of the box).
    double left = 0, top = 0, right = 0, bottom = 0, depth = 0;
    ASSERT_TRUE(canvas->GetCamera().Project(VECTOR3(0.12f, -5.3f, 0.0f), left, top, depth));
    ASSERT_TRUE(canvas->GetCamera().Project(VECTOR3(0.4f, -5.9f, 0.0f), right, bottom, depth));
    const wxPoint offset = canvas->GetScreenPosition() - frame->GetScreenRect().GetPosition();
    int paint = 0;
    for (int y = static_cast<int>(std::min(top, bottom)); y <= static_cast<int>(std::max(top, bottom)); ++y)
        for (int x = static_cast<int>(std::min(left, right)); x <= static_cast<int>(std::max(left, right)); ++x) {
            const int sx = x + offset.x, sy = y + offset.y;
            if (sx >= 0 && sy >= 0 && sx < shot.GetWidth() && sy < shot.GetHeight())
                paint += std::min({shot.GetRed(sx, sy), shot.GetGreen(sx, sy), shot.GetBlue(sx, sy)}) > 170;
        }
    EXPECT_GT(paint, 8) << "no yard number painted in the view";
}

// The first paint leaves out the sky, the grass and line images, the yard numbers and the scenery; once the
// program is idle the view shows exactly what a view that made everything before its first paint shows.
TEST_F(FrameFirstPaintTest, ViewAfterTheFirstIdleIsTheViewWithEverythingMadeAtOnce)
{
    // The view of a frame whose slow textures were made before it painted at all.
    const auto topViewShot = [this](bool deferred, const wxString& name, wxRect& view) {
        MakeFrame(wxPoint(0, 0), wxSize(1100, 750));
        GL_Window* canvas = frame->GetPanelMain()->GetGLWindow();
        ShowFrame(canvas);
        frame->InitializeMainPanel();
        if (!canvas->HasContext() || !canvas->SetCurrentContext())
            return wxImage();
        if (!deferred)
            Gui::GetInstance()->MakeDeferredTextures();
        frame->SetViewMode(702, true);
        view = canvas->GetScreenRect();
        view.Offset(-frame->GetScreenRect().GetTopLeft());
        return ScreenShot(name);
    };
    wxRect view;
    const wxImage atOnce = topViewShot(false, "top-view-everything-at-once.png", view);
    if (!atOnce.IsOk())
        GTEST_SKIP() << "no GL context on this display";
    // A second start: a new frame and a new field state over the same drill.
    delete frame;
    frame = nullptr;
    Gui::DestroyInstance();

    const wxImage first = topViewShot(true, "top-view-first-paint.png", view);
    ASSERT_TRUE(first.IsOk());
    Gui* gui = Gui::GetInstance();
    ASSERT_TRUE(gui->HasDeferredTextures()) << "the first paint made everything";
    ASSERT_TRUE(WaitForWholeField());
    const wxImage whole = ScreenShot("top-view-after-first-idle.png");

    EXPECT_GT(qvt::test::ShareOfDifferingPixels(first, atOnce, view, 24), 0.5)
        << "the first paint drew the sky and the grass";
    EXPECT_LT(qvt::test::ShareOfDifferingPixels(whole, atOnce, view, 24), 0.001)
        << "what the first paint left out differs after the first idle";
}

}  // namespace
