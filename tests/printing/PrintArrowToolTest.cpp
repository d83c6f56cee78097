// Print arrows from the drill page's input through the tool switcher to the arrow tool, without windows: the open
// tool is armed and its press and drag make an arrow as one step; a press on an arrow's end, with the tool open or
// not, opens it and drags that end as one step that undo puts back; the pick takes the first arrow within one step
// and its tail before its head; Delete records a step only when it deletes; undoing an arrow or the page's view
// keeps the words typed since. Arrows survive both drill formats.

#include "printing/ToolPrintArrow.h"

#include "drillfile/DrillDocumentTestSupport.h"
#include "edits/EditCommit.h"
#include "edits/PageEdits.h"
#include "foundation/Bezier.h"
#include "foundation/PageMapping.h"
#include "printing/PrintingTestSupport.h"
#include "sets/Subset.h"
#include "tools/FakeToolHost.h"
#include "tools/ToolTestSupport.h"
#include "undo/UndoSingleton.h"
#include "views/DrillPageInput.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cmath>

namespace qvt::printing {
namespace {

using views::DrillPageInput;

// The page maps a field unit to a hundred pixels around (400, 300), so that one pixel is 0.01 units.
class ArrowPage : public DrillPageInput::Window, public PageMapping {
public:
    wxPoint FieldToCanvasPoint(float x, float y) override { return FieldToPanelPoint(x, y); }
    wxPoint FieldToPanelPoint(float x, float y) override
    {
        return wxPoint(400 + static_cast<int>(std::lround(x * 100)), 300 - static_cast<int>(std::lround(y * 100)));
    }
    wxSize FieldToPanelSize(float w, float h) override
    {
        return wxSize(static_cast<int>(w * 100), static_cast<int>(h * 100));
    }
    PageMapping& GetMapping() override { return *this; }
    VECTOR3 PageToField(const wxPoint& p) override { return VECTOR3((p.x - 400) / 100.0f, (300 - p.y) / 100.0f, 0); }
    wxRect FieldRectToPageRect(float x1, float y1, float x2, float y2) override
    {
        return wxRect(FieldToPanelPoint(x1, y1), FieldToPanelPoint(x2, y2));
    }
    DrillSet* GetDrillSet() override { return nullptr; }
    Subset* GetCurrentSubset() override
    {
        int subset = 0;
        const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
        return DrillSetListSingleton::GetInstance()->GetSubset(set, subset);
    }
    VECTOR2 PannedOrigin(int, int) override { return VECTOR2(); }
    void Zoom(float) override {}
    bool IsLocked() const override { return true; }
    void ToggleLock() override {}
    bool IsPointInLockIcon(const wxPoint&) const override { return false; }
    void RefreshLockIcon() override {}
    void SetHandCursor(bool) override {}
    void ShowSelectionSquare(bool) override {}
    wxRect GetSelectionSquareRect() override { return wxRect(); }
    void RefreshRect(const wxRect&) override {}
    void Redraw(bool) override {}
    void TakeFocus() override {}
};

class PrintArrowToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "arrows");
        toolFrame = std::make_unique<test::FakeToolFrame>(frame);
        switcher->SetPaneHost(&panes);
        switcher->SetFrame(toolFrame.get());
        switcher->SetHost(&host);
        input.SetLink(&ToolSingleton::Link());
        UndoSingleton::GetInstance()->ClearAll();
    }
    void TearDown() override
    {
        switcher->SetTool(TOOL_WELCOME);
        frame->Destroy();
    }

    // A press at the field point, a drag to the next one and the release there, as the page takes them.
    void Stroke(const VECTOR2& from, const VECTOR2& to)
    {
        input.LeftDown(page.FieldToPanelPoint(from.x, from.y), 0);
        input.Motion(page.FieldToPanelPoint(to.x, to.y), true, false, 0);
        input.LeftUp(page.FieldToPanelPoint(to.x, to.y), 0);
    }
    std::vector<std::shared_ptr<Bezier>>& Arrows() { return page.GetCurrentSubset()->GetPrintArrows(); }
    static VECTOR3 Node(const std::shared_ptr<Bezier>& arrow, int node) { return *arrow->GetNodePosition(node); }
    ToolPrintArrow* OpenArrowTool() { return dynamic_cast<ToolPrintArrow*>(switcher->GetCurrentTool()); }
    int Steps() { return UndoSingleton::GetInstance()->GetUndoCount(); }

    test::HaltDrill drill;
    ToolSingleton* switcher = ToolSingleton::GetInstance();
    wxFrame* frame = nullptr;
    test::FakePaneHost panes;
    std::unique_ptr<test::FakeToolFrame> toolFrame;
    test::FakeToolHost host;
    ArrowPage page;
    DrillPageInput input{page};
};

TEST_F(PrintArrowToolTest, TheOpenToolIsArmedAndItsPressAndDragMakeOneArrowAsOneStep)
{
    ASSERT_TRUE(switcher->SetTool(TOOL_PRINT_ARROWS));
    ASSERT_NE(OpenArrowTool(), nullptr);
    Stroke(VECTOR2(5, 5), VECTOR2(7, 5));
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Node(Arrows()[0], 0), VECTOR3(5, 5, 0)) << "the tail where the press was";
    EXPECT_EQ(Node(Arrows()[0], 1), VECTOR3(7, 5, 0)) << "the head where it was let go";
    EXPECT_EQ(Steps(), 1);

    Stroke(VECTOR2(10, 2), VECTOR2(11, 2));
    EXPECT_EQ(Arrows().size(), 1u) << "one press made one arrow: the tool is no longer armed";

    // New Arrow twice arms one creation; a press and release in place leaves an arrow of length 0.
    OpenArrowTool()->NewArrow();
    OpenArrowTool()->NewArrow();
    Stroke(VECTOR2(-5, 5), VECTOR2(-5, 5));
    ASSERT_EQ(Arrows().size(), 2u);
    EXPECT_EQ(Node(Arrows()[1], 0), Node(Arrows()[1], 1));
    Stroke(VECTOR2(-6, 5), VECTOR2(-6, 6));
    EXPECT_EQ(Arrows().size(), 2u);
    EXPECT_EQ(Steps(), 2);

    UndoSingleton::GetInstance()->Undo();
    UndoSingleton::GetInstance()->Undo();
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(PrintArrowToolTest, APressOnAnArrowsEndOpensTheToolAndItsDragIsUndoneBack)
{
    ASSERT_TRUE(switcher->SetTool(TOOL_PRINT_ARROWS));
    Stroke(VECTOR2(5, 5), VECTOR2(7, 5));
    ASSERT_TRUE(switcher->SetTool(TOOL_WELCOME));

    // The head grabbed from another tool: the page hands the arrow node to the arrow tool.
    Stroke(VECTOR2(7.1f, 5), VECTOR2(8, 6));
    ASSERT_NE(OpenArrowTool(), nullptr) << "the arrow tool takes the page's arrow node";
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Node(Arrows()[0], 1), VECTOR3(8, 6, 0));
    EXPECT_EQ(Node(Arrows()[0], 0), VECTOR3(5, 5, 0));
    EXPECT_EQ(Steps(), 2);

    UndoSingleton::GetInstance()->Undo();
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Node(Arrows()[0], 1), VECTOR3(7, 5, 0)) << "the undo puts the head back";
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(Node(Arrows()[0], 1), VECTOR3(8, 6, 0));

    // A press on an end that moves nothing records nothing.
    Stroke(VECTOR2(5, 5), VECTOR2(5, 5));
    EXPECT_EQ(Steps(), 2);
}

TEST_F(PrintArrowToolTest, ThePickTakesTheFirstArrowWithinOneStepAndItsTailBeforeItsHead)
{
    // Two short arrows lying over each other: the first arrow's tail, then its head, then the second's nodes.
    Arrows().push_back(std::make_shared<Bezier>(std::vector<VECTOR3>{VECTOR3(0, 3, 0), VECTOR3(0.1f, 3, 0)}));
    Arrows().push_back(std::make_shared<Bezier>(std::vector<VECTOR3>{VECTOR3(0.05f, 3, 0), VECTOR3(2, 3, 0)}));
    const struct {
        float pressX;
        int arrow;  // the arrow whose node moved, -1 none
        int node;
    } cases[] = {
        {0.05f, 0, 0},   // within a step of three nodes: the first arrow's tail
        {0.2f, 0, 1},    // the first arrow's head only (0.2 from its tail, 0.15 from the second's tail)
        {-0.18f, 0, 0},  // just inside a step
        {-0.19f, -1, 0}, // just outside it: nothing grabbed
        {1.9f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressX);
        ASSERT_TRUE(switcher->SetTool(TOOL_WELCOME));
        std::vector<std::vector<VECTOR3>> before;
        for (const auto& arrow : Arrows())
            before.push_back({Node(arrow, 0), Node(arrow, 1)});
        Stroke(VECTOR2(c.pressX, 3), VECTOR2(c.pressX, 4));
        for (int a = 0; a < 2; ++a)
            for (int n = 0; n < 2; ++n) {
                const bool moved = Node(Arrows()[a], n) != before[a][n];
                EXPECT_EQ(moved, a == c.arrow && n == c.node) << "arrow " << a << " node " << n;
            }
        if (c.arrow >= 0)
            UndoSingleton::GetInstance()->Undo();
    }
}

TEST_F(PrintArrowToolTest, DeleteRecordsAStepOnlyWhenItDeletes)
{
    ASSERT_TRUE(switcher->SetTool(TOOL_PRINT_ARROWS));
    ToolPrintArrow* tool = OpenArrowTool();
    EXPECT_FALSE(tool->DeleteArrow()) << "no arrow yet";
    EXPECT_EQ(Steps(), 0);

    Stroke(VECTOR2(5, 5), VECTOR2(7, 5));
    ASSERT_TRUE(tool->DeleteArrow());
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(Steps(), 2);
    EXPECT_FALSE(tool->DeleteArrow()) << "deleted already";
    UndoSingleton::GetInstance()->Undo();
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Node(Arrows()[0], 1), VECTOR3(7, 5, 0));

    // The arrow grabbed on one page, and Delete pressed on another: it is not there.
    tool->GetEditor().Select(Arrows()[0], 1);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(2, 0);
    EXPECT_FALSE(tool->DeleteArrow());
    EXPECT_EQ(Steps(), 1);
}

// The notes and a text box's words are typed without steps of their own. Undoing an arrow or a change of the page's
// view put the whole page back as it was before that step, so the words typed since were lost: undo takes back
// the arrows and the view only.
TEST_F(PrintArrowToolTest, UndoingAnArrowOrThePagesViewKeepsTheWordsTypedSince)
{
    Subset* subset = page.GetCurrentSubset();
    subset->SetNotes("Horns up");
    DrillTextCtrlObj typed(true);
    typed.SetContent("Hello band");
    const int box = subset->AddTextCtrl(typed).GetId();
    const auto scale = subset->GetPrintUserScale();
    const VECTOR2 origin = subset->GetPrintOrigin();

    ASSERT_TRUE(switcher->SetTool(TOOL_PRINT_ARROWS));
    Stroke(VECTOR2(5, 5), VECTOR2(7, 5));
    subset->SetNotes("Horns up on 3");
    {
        edits::EditCommit commit("Zoom Page");
        edits::StageCurrentSubset(commit);
        subset->SetPrintUserScale(0.5, 0.5);
        subset->SetPrintOrigin(VECTOR2(12, -3));
        commit.Push();
    }
    subset->GetTextCtrl(box)->SetContent("Hello band now");
    ASSERT_EQ(Steps(), 2);

    UndoSingleton* undo = UndoSingleton::GetInstance();
    undo->Undo();
    EXPECT_EQ(subset->GetPrintUserScale(), scale);
    EXPECT_EQ(subset->GetPrintOrigin(), origin);
    undo->Undo();
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(subset->GetNotes(), "Horns up on 3");
    ASSERT_NE(subset->GetTextCtrl(box), nullptr);
    EXPECT_EQ(subset->GetTextCtrl(box)->GetText(), "Hello band now");

    undo->Redo();
    undo->Redo();
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Node(Arrows()[0], 1), VECTOR3(7, 5, 0));
    EXPECT_EQ(subset->GetPrintUserScale(), std::make_pair(0.5, 0.5));
    EXPECT_EQ(subset->GetPrintOrigin(), VECTOR2(12, -3));
    EXPECT_EQ(subset->GetNotes(), "Horns up on 3");
    EXPECT_EQ(subset->GetTextCtrl(box)->GetText(), "Hello band now");
}

// ---- Both drill formats --------------------------------------------------------------------------------------------

class PrintArrowFilesTest : public test::FixtureDrillTest {};

TEST_F(PrintArrowFilesTest, ArrowsSurviveADrillSaveAndReloadInBothFormats)
{
    for (const std::string name : {"arrows.drl", "arrows.drlx"}) {
        SCOPED_TRACE(name);
        const bool json = name.back() == 'x';
        document->NewDrill();
        DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
        PrintArrowEditor editor;
        ASSERT_TRUE(editor.Press(VECTOR3(1, 2, 0)));
        editor.Drag(VECTOR3(3, -1, 0));
        editor.Release();
        if (json)
            ASSERT_EQ(document->SaveDrlxRapid(File(name)), DrillDocument::SaveResult::Saved);
        else
            ASSERT_TRUE(document->SaveDrl(File(name)));

        ResetSingletons();
        document = DrillDocument::GetInstance();
        if (json) {
            prompt.AnswerMessageBox(wxOK);  // "Import Complete"
            document->LoadDrlxRapid(File(name));
        } else {
            ASSERT_TRUE(document->LoadDrl(File(name)));
        }
        Subset* subset = DrillSetListSingleton::GetInstance()->GetSubset(1, 0);
        ASSERT_NE(subset, nullptr);
        ASSERT_EQ(subset->GetPrintArrows().size(), 1u);
        EXPECT_EQ(*subset->GetPrintArrows()[0]->GetNodePosition(0), VECTOR3(1, 2, 0));
        EXPECT_EQ(*subset->GetPrintArrows()[0]->GetNodePosition(1), VECTOR3(3, -1, 0));
    }
}

}  // namespace
}  // namespace qvt::printing
