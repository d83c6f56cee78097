// The drill page's input without a window: a fake page maps one field unit to ten pixels; a fake link stands for
// the tools.

#include "views/DrillPageInput.h"

#include "foundation/PageMapping.h"
#include "performerlist/PerformerListFixture.h"
#include "sets/DrillSet.h"
#include "sets/DrillTextCtrlObj.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "support/InfoLabels.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace {

using qvt::views::DrillPageInput;
using qvt::views::ToolHit;
using qvt::views::ToolPointer;

class FakePage : public DrillPageInput::Window, public PageMapping {
public:
    wxPoint FieldToCanvasPoint(float x, float y) override { return FieldToPanelPoint(x, y); }
    wxPoint FieldToPanelPoint(float x, float y) override
    {
        return wxPoint(400 + static_cast<int>(x * 10), 300 - static_cast<int>(y * 10));
    }
    wxSize FieldToPanelSize(float w, float h) override { return wxSize(static_cast<int>(w * 10), static_cast<int>(h * 10)); }
    PageMapping& GetMapping() override { return *this; }
    VECTOR3 PageToField(const wxPoint& p) override { return VECTOR3((p.x - 400) / 10.0f, (300 - p.y) / 10.0f, 0); }
    wxRect FieldRectToPageRect(float x1, float y1, float x2, float y2) override
    {
        return wxRect(FieldToPanelPoint(x1, y1), FieldToPanelPoint(x2, y2));
    }
    DrillSet* GetDrillSet() override { return set; }
    Subset* GetCurrentSubset() override { return subset; }
    VECTOR2 PannedOrigin(int dx, int dy) override
    {
        const VECTOR2 origin = subset->GetPrintOrigin();
        return VECTOR2(origin.x + dx, origin.y + dy);
    }
    void Zoom(float step) override { zooms.push_back(step); }
    bool IsLocked() const override { return locked; }
    void ToggleLock() override { locked = !locked; }
    bool IsPointInLockIcon(const wxPoint& p) const override { return wxRect(0, 0, 20, 20).Contains(p); }
    void RefreshLockIcon() override {}
    void SetHandCursor(bool) override {}
    void ShowSelectionSquare(bool show) override { square = show; }
    wxRect GetSelectionSquareRect() override { return square ? wxRect(1, 1, 5, 5) : wxRect(); }
    void RefreshRect(const wxRect&) override {}
    void Redraw(bool) override { ++redraws; }
    void TakeFocus() override {}

    Subset* subset = nullptr;
    DrillSet* set = nullptr;
    bool locked = false;
    bool square = false;
    int redraws = 0;
    std::vector<float> zooms;
};

class TakingLink : public qvt::views::ToolLink {
public:
    bool TakePageHit(const ToolHit& hit) override
    {
        log.push_back(hit.kind == ToolHit::Kind::Label ? "label " + std::to_string(hit.index) : "other");
        return takes;
    }
    void Drag(const ToolPointer& p) override { log.push_back("drag " + std::to_string(static_cast<int>(p.field.x))); }
    void Release(const ToolPointer&) override { log.push_back("release"); }
    bool HoldsPage() override { return holds; }
    bool takes = true;
    bool holds = false;
    std::vector<std::string> log;
};

class DrillPageInputTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        BuildSets({{8}});
        // 1 at (0, 0), 2 at (2, 0), 3 at (4, 0)
        for (int i = 0; i < 3; ++i)
            list->AddPerformer(2.0f * i, 0.0f, "Pat");
        sets->SetCurrentSetAndCount(1, 0);
        page.subset = sets->GetSubset(1, 0);
        input.SetLink(&link);
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListFixture::TearDown();
    }
    wxPoint At(float x, float y) { return page.FieldToPanelPoint(x, y); }

    FakePage page;
    TakingLink link;
    DrillPageInput input{page};
};

// A press on a label goes to the tool whose row takes labels; when it takes it, the drag and release follow it
// there, otherwise nothing reaches the tool and the performer stays unselected.
TEST_F(DrillPageInputTest, ALabelPressHandsTheDragToTheToolThatTookIt)
{
    // Where the page draws the label (below the dot: nothing placed it).
    const VECTOR2 offset = list->GetPerformerByName(std::string("2"))->GetShownLabelOffset(1, 0);
    const wxPoint label = At(2.0f - offset.x / 100.0f, -offset.y / 100.0f);
    for (bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        link.takes = takes;
        link.log.clear();
        input.LeftDown(label, 0);
        // Down and away from the row of performers, so that a band (when no tool took the press) holds nobody.
        input.Motion(At(7, -1), true, false, 0);
        input.LeftUp(At(7, -1), 0);
        EXPECT_EQ(link.log, takes ? (std::vector<std::string>{"label 1", "drag 7", "release"})
                                  : std::vector<std::string>{"label 1"});
        EXPECT_EQ(list->GetSelection(false), nullptr) << "a label press selects nobody";
    }
}

// The square selects what lies strictly inside it, lets go when it shrinks, and works in a group of its own: a
// group of the user's named as the page's old working group stays whole.
TEST_F(DrillPageInputTest, TheSelectionSquareKeepsToItselfAndLeavesTheUsersGroupsAlone)
{
    Groups& groups = list->GetPerformerGroups();
    groups.AddPerformerToGroup(list->GetPerformerByName(std::string("1")), "SELECTION2");
    groups.AddPerformerToGroup(list->GetPerformerByName(std::string("3")), "SELECTION2");

    qvt::test::InfoLabelRecorder program;
    qvt::ScopedProgramServices installed(program);
    input.LeftDown(At(-1, -1), 0);
    EXPECT_TRUE(page.square);
    input.Motion(At(3, 1), true, false, 0);
    EXPECT_TRUE(list->IsSelected("1") && list->IsSelected("2") && !list->IsSelected("3"));
    input.Motion(At(1, 1), true, false, 0);
    EXPECT_TRUE(list->IsSelected("1"));
    EXPECT_FALSE(list->IsSelected("2"));
    input.LeftUp(At(1, 1), 0);
    EXPECT_FALSE(page.square);
    EXPECT_TRUE(input.GetSquare().IsEmpty());
    EXPECT_EQ(program.labels[qvt::InfoLabel::SelectedCount], "# Selected: 1") << "the information pane counts it";
    ASSERT_NE(groups.GetGroup("SELECTION2"), nullptr);
    EXPECT_EQ(groups.GetGroup("SELECTION2")->GetNumberOfMembers(), 2);
    EXPECT_TRUE(link.log.empty());
}

// A right drag pans the page as one undo step; a press that moves nothing records none; a locked page or one a
// tool holds does not pan.
TEST_F(DrillPageInputTest, ARightDragPansAsOneStepUnlessThePageIsHeld)
{
    UndoSingleton* undo = UndoSingleton::GetInstance();
    const VECTOR2 origin = page.subset->GetPrintOrigin();
    input.RightDown(At(0, 0));
    input.RightUp();
    EXPECT_EQ(undo->GetUndoCount(), 0);

    input.RightDown(At(0, 0));
    input.Motion(At(3, 0), false, true, 0);
    input.Motion(At(5, 0), false, true, 0);
    input.RightUp();
    EXPECT_EQ(page.subset->GetPrintOrigin(), VECTOR2(origin.x + 50, origin.y));
    EXPECT_EQ(undo->GetUndoCount(), 1);
    undo->Undo();
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintOrigin(), origin);

    for (bool locked : {true, false}) {
        page.subset = sets->GetSubset(1, 0);
        page.locked = locked;
        link.holds = !locked;
        input.RightDown(At(0, 0));
        input.Motion(At(4, 4), false, true, 0);
        input.RightUp();
        EXPECT_EQ(page.subset->GetPrintOrigin(), origin);
    }
    EXPECT_EQ(undo->GetUndoCount(), 0);

    page.locked = false;
    input.Wheel(120, 120, 0);
    input.Wheel(120, 120, wxMOD_CONTROL);
    ASSERT_EQ(page.zooms.size(), 2u);
    EXPECT_FLOAT_EQ(page.zooms[0], 1.0f / 15.0f);
    EXPECT_FLOAT_EQ(page.zooms[1], 1.0f / 300.0f);
}

TEST_F(DrillPageInputTest, TheLockTogglesWhenReleasedOverIt)
{
    input.LeftDown(wxPoint(5, 5), 0);
    EXPECT_TRUE(input.IsLockPressed());
    input.LeftUp(wxPoint(50, 50), 0);
    EXPECT_FALSE(page.locked) << "released elsewhere";
    input.LeftDown(wxPoint(5, 5), 0);
    input.LeftUp(wxPoint(6, 6), 0);
    EXPECT_TRUE(page.locked);
    EXPECT_EQ(list->GetSelection(false), nullptr);
}

}  // namespace

// A text box shows its handles while the pointer is over it; they go when the pointer leaves the box, and when it
// leaves the page, as it does to press the text box tool's Confirm (no move over the page follows to take them off).
TEST_F(DrillPageInputTest, ATextBoxsHandlesFollowThePointerAndGoWhenItLeavesThePage)
{
    page.set = sets->GetDrillSetAt(1);
    DrillTextCtrlObj& box = page.subset->AddTextCtrl(DrillTextCtrlObj());
    box.GetWidgetExpand().SetMinCorner(-5.0f, -5.0f);
    box.GetWidgetExpand().SetMaxCorner(5.0f, 5.0f);

    input.Motion(At(1.0f, 1.0f), false, false, 0);
    EXPECT_TRUE(box.IsSelected());
    const int redraws = page.redraws;
    input.Motion(At(2.0f, 1.0f), false, false, 0);
    EXPECT_EQ(page.redraws, redraws) << "a move within the box draws nothing again";
    input.Leave();
    EXPECT_FALSE(box.IsSelected());
    EXPECT_GT(page.redraws, redraws);

    input.Motion(At(1.0f, 1.0f), false, false, 0);
    input.Motion(At(20.0f, 1.0f), false, false, 0);
    EXPECT_FALSE(box.IsSelected());
}
