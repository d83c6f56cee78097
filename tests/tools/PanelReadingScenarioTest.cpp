// The tool panels in the real main frame under Xvfb, read as a drill writer reads them: every panel a tool opens,
// from its top to its bottom, shows its texts in the system's GUI font, whole and clear of their ground
// (tools/PanelReading.h); the line, block, curve, clone, set-properties and dot-sheet panels, filled from a drill
// being written, are kept as screenshots at their top and bottom (screenshots/panel-*.png); and the real mouse
// wheel, turned over the dot-sheet panel, scrolls it whatever lies under the pointer, a choice included.

#include "support/FrameFixture.h"

#include "formtools/FormDotsPanel.h"
#include "formtools/ToolBezPanel.h"
#include "formtools/ToolFBPanel.h"
#include "formtools/ToolFClPanel.h"
#include "formtools/ToolFormClone.h"
#include "groups/PerformerGroup.h"
#include "performertools/ToolSetProperties.h"
#include "platform/Prompt.h"
#include "printing/ToolPrintDotSheet.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"
#include "support/RealPointer.h"
#include "tools/PanelClick.h"
#include "tools/PanelReading.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"

#include <wx/aui/framemanager.h>
#include <wx/choice.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using qvt::test::PanelReading;

class PanelReadingScenarioTest : public qvt::test::FrameFixture {
protected:
    void SetUp() override
    {
        ShowMainView(view, canvas, wxSize(1280, 1000));
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenFixtureDrill("show.drl");
        ASSERT_GT(sets->GetNumberOfSets(), 2);
    }

    const std::vector<std::shared_ptr<Form>>& Forms() { return sets->GetDrillSetAt(-1)->GetSubset(-1)->GetForms(); }
    ToolPanel* OpenPanel()
    {
        Tool* tool = ToolSingleton::GetInstance()->GetCurrentTool();
        return tool ? tool->GetPanel() : nullptr;
    }
    template <class Panel>
    Panel* Shown()
    {
        Settle();
        return dynamic_cast<Panel*>(OpenPanel());
    }

    // The panel read at every place its slider can show, from the top down; each fault told once.
    PanelReading ReadWhole(ToolPanel& panel)
    {
        PanelReading whole;
        std::set<std::string> told;
        panel.ScrollContent(1 << 20);
        for (int step = 0; step < 50; ++step) {
            Settle();
            const PanelReading seen = qvt::test::ReadPanel(panel);
            whole.texts = std::max(whole.texts, seen.texts);
            whole.boxes = std::max(whole.boxes, seen.boxes);
            whole.buttons = std::max(whole.buttons, seen.buttons);
            for (const std::string& fault : seen.faults)
                if (told.insert(fault).second)
                    whole.faults.push_back(fault);
            const int before = panel.GetScrollOffset();
            panel.ScrollContent(-panel.GetClientSize().y / 2);
            if (panel.GetScrollOffset() == before)
                break;
        }
        panel.ScrollContent(1 << 20);
        return whole;
    }

    // What the screen shows of the panel, kept in the build tree as screenshots/panel-<name>.png.
    void KeepShot(ToolPanel& panel, const wxString& name)
    {
        panel.Refresh();
        panel.Update();
        Settle();
        qvt::test::KeepScreenshot(qvt::platform::ReadScreen(panel.GetScreenRect()), "panel-" + name + ".png");
    }
    // The panel at its top and at its bottom.
    void KeepPanel(ToolPanel& panel, const wxString& name)
    {
        panel.ScrollContent(1 << 20);
        KeepShot(panel, name + "-top");
        panel.ScrollContent(-(1 << 20));
        KeepShot(panel, name + "-bottom");
        panel.ScrollContent(1 << 20);
    }

    void ExpectReadable(ToolPanel& panel, const char* name)
    {
        SCOPED_TRACE(name);
        const PanelReading reading = ReadWhole(panel);
        EXPECT_TRUE(reading.faults.empty()) << name << ":" << reading.Faults();
        EXPECT_GT(reading.texts + reading.buttons, 0) << name << " shows nothing to read";
    }

    // A press, a drag in four steps and a release on the 3D view's window, as the toolkit sends them.
    void Stroke(const wxPoint& from, const wxPoint& to)
    {
        Mouse(*canvas, wxEVT_LEFT_DOWN, from, true);
        for (int step = 1; step <= 4; ++step)
            Mouse(*canvas, wxEVT_MOTION, from + (to - from) * step / 4, true);
        Mouse(*canvas, wxEVT_LEFT_UP, to, false);
    }
    wxPoint CanvasPointOf(float x, float y)
    {
        double wx = 0, wy = 0, depth = 0;
        EXPECT_TRUE(canvas->GetCamera().Project(VECTOR3(x, y, 0.0f), wx, wy, depth));
        return wxPoint(static_cast<int>(wx + 0.5), static_cast<int>(wy + 0.5));
    }
    void ShowTopView()
    {
        view->SetViewMode(PanelMain::kTopView);
        Camera& camera = canvas->GetCamera();
        camera.SetOrthoZoom(0.03f);
        camera.SetFocus(VECTOR3(0.0f, 0.0f, 0.0f));
        canvas->display();
        ASSERT_TRUE(WaitForWholeField());
    }
    // A click on a panel's button, as the button sends it.
    static void Press(wxWindow* button)
    {
        ASSERT_TRUE(button);
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->ProcessWindowEvent(press);
    }
    void OpenDotSheets()
    {
        MenuCommand(TOOL_PRINT_MODE);
        ToolPanel* mode = OpenPanel();
        ASSERT_NE(mode, nullptr);
        for (wxWindow* child : mode->GetChildren())
            if (child->GetLabel() == "Dot Sheet Tool")
                qvt::test::ClickControl(child);
        Settle();
        ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_DOT_SHEETS);
    }

    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped{prompt};
    PanelMain* view = nullptr;
    GL_Window* canvas = nullptr;
};

// Every tool with a panel, opened over the drill with its performers selected: the field's tools in the 3D view,
// the drill page's on the page.
TEST_F(PanelReadingScenarioTest, EveryToolPanelReadsWholeAndClear)
{
    performers->SelectAll();
    std::vector<ToolId> ids = qvt::tools::ToolCatalog::RegisteredIds();
    std::sort(ids.begin(), ids.end());
    int read = 0;
    const auto readTool = [&](ToolId id) {
        ToolSingleton::GetInstance()->SetTool(id);
        Settle();
        if (ToolSingleton::GetInstance()->GetCurrentToolId() != id || !OpenPanel())
            return;
        ExpectReadable(*OpenPanel(), qvt::tools::ToolCatalog::Title(id));
        ++read;
    };
    std::vector<ToolId> page;
    for (ToolId id : ids) {
        if (qvt::tools::ToolCatalog::IsKind(id, qvt::tools::ToolKind::Page))
            page.push_back(id);
        else if (!qvt::tools::ToolCatalog::IsKind(id, qvt::tools::ToolKind::Welcome) &&
                 !qvt::tools::ToolCatalog::IsKind(id, qvt::tools::ToolKind::Select))
            readTool(id);
    }
    MenuCommand(TOOL_PRINT_MODE);
    for (ToolId id : page)
        readTool(id);
    EXPECT_GE(read, 20);
}

// The six panels a drill writer meets first, live: each read whole and kept as screenshots.
TEST_F(PanelReadingScenarioTest, TheFormSetAndDotSheetPanelsShowWhatTheyHold)
{
    ShowTopView();
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);

    PressButton(TOOL_FORM_LINE);
    Stroke(CanvasPointOf(-8.0f, 6.0f), CanvasPointOf(4.0f, 6.0f));
    auto* line = Shown<FormDotsPanel>();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->GetDotsSpin()->IsEnabled());
    ExpectReadable(*line, "line");
    KeepPanel(*line, "line");

    PressButton(TOOL_FORM_BLOCK);
    auto* block = Shown<ToolFBPanel>();
    ASSERT_NE(block, nullptr);
    Stroke(CanvasPointOf(-14, -2), CanvasPointOf(-8, 3));
    Settle();
    ASSERT_TRUE(block->GetButton(ToolFBPanel::kDeleteForm)->IsEnabled());
    EXPECT_TRUE(block->GetDotsText().EndsWith(wxString::Format(" %d", Forms().back()->GetNumberOfDots())))
        << block->GetDotsText();
    ExpectReadable(*block, "block");
    KeepPanel(*block, "block");

    PressButton(TOOL_FORM_BEZIER);
    auto* curve = Shown<ToolBezPanel>();
    ASSERT_NE(curve, nullptr);
    for (const VECTOR2& p : {VECTOR2(-14, 4), VECTOR2(-9, 7)})
        ClickAt(*canvas, CanvasPointOf(p.x, p.y));
    Settle();
    ASSERT_TRUE(curve->IsHintShown());
    ExpectReadable(*curve, "multi-curve while its points are set");
    KeepPanel(*curve, "multi-curve-creating");
    for (const VECTOR2& p : {VECTOR2(-4, 4), VECTOR2(1, 7)})
        ClickAt(*canvas, CanvasPointOf(p.x, p.y));
    Press(curve->GetButton(ToolBezPanel::kCreateNewForm));
    Settle();
    ExpectReadable(*curve, "multi-curve");
    KeepPanel(*curve, "multi-curve");

    PressButton(TOOL_FORM_CLONE);
    auto* clone = Shown<ToolFClPanel>();
    ASSERT_NE(clone, nullptr);
    for (const VECTOR2& p : {VECTOR2(2, -2), VECTOR2(4, -2), VECTOR2(3, 0)})
        ClickAt(*canvas, CanvasPointOf(p.x, p.y));
    Press(clone->GetCreateButton());
    auto* cloneTool = dynamic_cast<ToolFormClone*>(ToolSingleton::GetInstance()->GetCurrentTool());
    ASSERT_NE(cloneTool, nullptr);
    ASSERT_TRUE(cloneTool->SetNumberOfClones(3));
    clone->UpdateToolDisplay();
    Settle();
    EXPECT_EQ(clone->GetDotsText(), "Number of Dots: 9");
    ExpectReadable(*clone, "clone");
    KeepPanel(*clone, "clone");

    MenuCommand(TOOL_SET_PROPERTIES);
    auto* properties = Shown<ToolSPPanel>();
    ASSERT_NE(properties, nullptr);
    ExpectReadable(*properties, "set properties");
    KeepPanel(*properties, "set-properties");

    OpenDotSheets();
    auto* dotSheets = Shown<qvt::printing::ToolPDSPanel>();
    ASSERT_NE(dotSheets, nullptr);
    ExpectReadable(*dotSheets, "dot sheets");
    KeepPanel(*dotSheets, "dot-sheets");
}

// The mouse's own wheel over the dot-sheet panel: a notch scrolls it 30 pixels over a text, over its ground and
// over a choice, every window moving with the rest; the choice keeps what it showed.
TEST_F(PanelReadingScenarioTest, TheWheelScrollsThePanelAndNeverTurnsAChoice)
{
    if (!qvt::test::CanMovePointer())
        GTEST_SKIP() << "the display takes no made-up pointer input";
    OpenDotSheets();
    auto* panel = Shown<qvt::printing::ToolPDSPanel>();
    ASSERT_NE(panel, nullptr);
    std::map<wxWindow*, int> top;
    for (wxWindow* child : panel->GetChildren())
        top[child] = child->GetPosition().y;
    wxChoice* performers = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (auto* choice = dynamic_cast<wxChoice*>(child); choice && choice->GetCount() == 2)
            performers = choice;
    ASSERT_NE(performers, nullptr) << "\"Performers to Print\"";
    const int chosen = performers->GetSelection();

    // Turns one notch towards the user with the pointer at the window point, and tells how far the panel moved.
    const auto notchOver = [&](wxWindow* window, const wxPoint& at) {
        EXPECT_TRUE(qvt::test::MovePointerTo(window->ClientToScreen(at)));
        Settle();
        const int before = panel->GetScrollOffset();
        EXPECT_TRUE(qvt::test::TurnWheel(-1));
        qvt::test::WaitUntil([&] {
            wxTheApp->Yield(true);
            return panel->GetScrollOffset() != before;
        }, 2000);
        Settle();
        return before - panel->GetScrollOffset();
    };
    myStaticText* text = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (child->GetLabel() == "Font Size:")
            text = dynamic_cast<myStaticText*>(child);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(notchOver(text, wxPoint(3, text->GetSize().y / 2)), 30) << "over a text";
    EXPECT_EQ(notchOver(panel, wxPoint(ToolPanel::kSliderX - 3, 60)), 30) << "over the ground";
    // Down to where the choice stands.
    panel->ScrollContent(-(top[performers] - panel->GetClientSize().y / 2) - panel->GetScrollOffset());
    Settle();
    ASSERT_TRUE(performers->IsShownOnScreen());
    EXPECT_EQ(notchOver(performers, wxPoint(performers->GetSize().x / 2, performers->GetSize().y / 2)), 30)
        << "over a choice";
    EXPECT_EQ(performers->GetSelection(), chosen) << "the wheel turned \"Performers to Print\"";

    const int offset = panel->GetScrollOffset();
    for (const auto& [child, y] : top) {
        if (child != panel->GetScrollSlider()) {
            EXPECT_EQ(child->GetPosition().y, y + offset) << child->GetLabel() << " left behind by the scrolling";
        }
    }
    KeepShot(*panel, "dot-sheets-wheeled");
}

}  // namespace
