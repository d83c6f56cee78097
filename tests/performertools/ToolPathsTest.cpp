// The paths tool: segment edits of one performer's path (each one undo step; Delete Segment keeps the path ending
// where the next subset begins), Smooth Paths over one subset and over two sets with even timing and its undo
// (the removed subsets come back with their records), the hand-over of a picked path, and the panel's labels.

#include "performertools/ToolPaths.h"

#include "edits/History.h"
#include "edits/SetEdits.h"
#include "foundation/Bezier.h"
#include "foundation/PickNames.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"
#include "performertools/RangeToolFixture.h"
#include "platform/KeyState.h"
#include "setdata/PerformerSetData.h"
#include "tools/ToolSingleton.h"
#include "tools/myStaticText.h"

#include <wx/combobox.h>

using qvt::performertools::PathEditing;
using qvt::performertools::SegmentEdit;
using qvt::performertools::SmoothPaths;

namespace {

class ToolPathsTest : public qvt::test::RangeToolFixture {
protected:
    std::shared_ptr<Bezier> CurveOf(int performer, int set, int subset)
    {
        int index = 0;
        auto object = P(performer)->GetSetData(set)->GetMotionControl()->GetMOForSubset(subset, index);
        auto* curve = dynamic_cast<MOBezier*>(object.get());
        return curve ? curve->GetBezier() : nullptr;
    }
    // Bends performer 1's move through set 1 out to the side.
    void BendFirstPath()
    {
        auto curve = CurveOf(1, 1, 0);
        ASSERT_TRUE(curve);
        curve->SplitSegment(0);
        curve->MoveNodeTo(VECTOR3(3, 2, 0), 1);
        curve->Recalculate();
        P(1)->GetSetData(1)->GetMotionControl()->RecalculateAll();
    }
    static void ExpectNear(const VECTOR3& actual, float x, float y, const std::string& what, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(actual.x, x, tolerance) << what;
        EXPECT_NEAR(actual.y, y, tolerance) << what;
    }
};

TEST_F(ToolPathsTest, SegmentEditsAreOneUndoStepEachAndDeleteKeepsTheEnd)
{
    const std::string before = Snapshot();
    PathEditing editing;
    editing.SetPerformer(P(1));
    editing.SetSetAndSubset(1, 0);
    ASSERT_NE(editing.GetPath(), nullptr);
    EXPECT_TRUE(editing.GetPath()->IsSelected()) << "drawn with its handles";
    ASSERT_EQ(editing.GetPath()->GetNodeCount(), 2);

    // A path of two nodes keeps them: the step is recorded and the end stays on the next subset's start.
    ASSERT_TRUE(editing.Edit(SegmentEdit::Delete, 0, false));
    EXPECT_EQ(editing.GetPath()->GetNodeCount(), 2);
    ExpectNear(*editing.GetPath()->GetNodePosition(1), 0, 4, "two nodes");

    ASSERT_TRUE(editing.Edit(SegmentEdit::Split, 0, false));
    EXPECT_EQ(editing.GetPath()->GetNodeCount(), 3);
    EXPECT_EQ(editing.GetPath()->GetSelectedSegment(), 0) << "the first half stays selected";
    ASSERT_TRUE(editing.Edit(SegmentEdit::Curve, 1, false));
    EXPECT_EQ(editing.GetPath()->GetSegmentType(1), BezierPartCurve);
    ASSERT_TRUE(editing.Edit(SegmentEdit::AllSegments, 1, false));
    EXPECT_EQ(editing.GetPath()->GetSegmentType(0), BezierPartCurve);
    // Deleting the last segment: its end node goes, and the new last node moves onto set 2's start.
    ASSERT_TRUE(editing.Edit(SegmentEdit::Delete, 1, false));
    EXPECT_EQ(editing.GetPath()->GetNodeCount(), 2);
    ExpectNear(*editing.GetPath()->GetNodePosition(1), 0, 4, "after the last segment went");
    EXPECT_EQ(UndoSteps(), 5);

    editing.Edit(SegmentEdit::Select, 0, false);
    EXPECT_EQ(UndoSteps(), 5) << "choosing a segment records nothing";
    while (qvt::edits::History::OfDrill().CanUndo())
        qvt::edits::History::OfDrill().Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "");

    // A rotation has no segments.
    P(2)->SetMotionObject(1, std::make_shared<MORotate>(), 0);
    editing.SetPerformer(P(2));
    editing.SetSetAndSubset(1, 0);
    EXPECT_EQ(editing.GetPath(), nullptr);
    EXPECT_FALSE(editing.Edit(SegmentEdit::Split, 0, false));
}

// A straight move is kept without a curve until the tool asks for one: curving it keeps its ends, and undo and redo
// go between the straight move and the curve.
TEST_F(ToolPathsTest, CurvingAStraightMoveKeepsItsEndsAndUndoRedoCrossesBothForms)
{
    const float percents[] = {0.0f, 0.25f, 0.5f, 1.0f};
    const auto pathOfPerformer1 = [this]() {
        int index = 0;
        return P(1)->GetSetData(1)->GetMotionControl()->GetMOForSubset(0, index);
    };
    const auto straight = std::dynamic_pointer_cast<MOBezier>(pathOfPerformer1());
    ASSERT_TRUE(straight);
    ASSERT_TRUE(straight->IsStraight());
    std::vector<VECTOR3> points;
    for (float f : percents)
        points.push_back(straight->GetPointAt(f));
    const std::string before = Snapshot();

    PathEditing editing;
    editing.SetPerformer(P(1));
    editing.SetSetAndSubset(1, 0);
    ASSERT_NE(editing.GetPath(), nullptr);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(editing.GetPath()->GetPointAt(percents[i]), points[i]) << "the curve made at " << percents[i];
    EXPECT_EQ(Differences(Snapshot(), before), "") << "making the curve changes nothing";

    ASSERT_TRUE(editing.Edit(SegmentEdit::Curve, 0, false));
    EXPECT_EQ(editing.GetPath()->GetSegmentType(0), BezierPartCurve);
    EXPECT_EQ(*editing.GetPath()->GetNodePosition(0), points.front());
    EXPECT_EQ(*editing.GetPath()->GetNodePosition(1), points.back());
    const std::string after = Snapshot();
    EXPECT_NE(after, before);
    ExpectUndoRedoUndo(before, after);
    const MotionObject::Ptr restored = pathOfPerformer1();
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(restored->GetPointAt(percents[i]), points[i]) << "after undo at " << percents[i];
}

TEST_F(ToolPathsTest, SmoothingOneSubsetStraightensItAndMovesNoStart)
{
    BendFirstPath();
    const std::string before = Snapshot();
    auto group = GroupOf({1, 2});
    ASSERT_TRUE(SmoothPaths(*group, SetSubsetCount(1, 0, 0), SetSubsetCount(2, 0, 0)));
    EXPECT_EQ(UndoSteps(), 1);
    ExpectNear(P(1)->GetPosition(1, 0), 0, 0, "start");
    ExpectNear(P(1)->GetPosition(2, 0), 0, 4, "end");
    ExpectNear(P(1)->GetPositionAtCount(1, 4), 0, 2, "halfway on the straight line");
    ExpectNear(P(1)->GetCurrentPosition().GetPosition(), 0, 0, "the performer stands on its new path");
    qvt::edits::History::OfDrill().Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "");

    EXPECT_FALSE(SmoothPaths(*GroupOf({}), SetSubsetCount(1, 0, 0), SetSubsetCount(2, 0, 0)));
    EXPECT_EQ(qvt::edits::History::OfDrill().CanUndo(), false) << "no selection records nothing";
}

// Performer 1 walks from (0, 0) at set 1 to (1, 8) at set 3 in 16 counts; set 2 starts 8 counts in, so it
// stands halfway there, and its second subset of set 2 goes.
TEST_F(ToolPathsTest, SmoothingTwoSetsTimesTheStartsEvenlyAndUndoBringsTheSubsetsBack)
{
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    const std::string before = Snapshot();
    auto group = GroupOf({1, 4});
    ASSERT_TRUE(P(1)->HasSubset(2, 1));
    ASSERT_TRUE(SmoothPaths(*group, SetSubsetCount(1, 0, 0), SetSubsetCount(3, 0, 0)));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(P(1)->HasSubset(2, 1)) << "inner subsets go";
    EXPECT_TRUE(P(2)->HasSubset(2, 1)) << "not selected";
    ExpectNear(P(1)->GetPosition(2, 0), 0.5f, 4, "set 2 at the elapsed fraction");
    ExpectNear(P(4)->GetPosition(2, 0), 6.5f, 4, "performer 4");
    ExpectNear(P(1)->GetPositionAtCount(2, 4), 0.75f, 6, "even speed through set 2", 0.05f);
    ExpectNear(P(1)->GetCurrentPosition().GetPosition(), 0.75f, 6, "stands on its new path", 0.05f);
    const std::string after = Snapshot();
    ExpectUndoRedoUndo(before, after);
    EXPECT_TRUE(P(1)->HasSubset(2, 1));
}

// A press with Alt on a segment of a path gives the path a node there, and the press is one undo step that takes
// the node away again: the path is recorded before the press changes it.
TEST_F(ToolPathsTest, AnAltPressOnAPathsSegmentInsertsANodeAsOneStep)
{
    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    const std::shared_ptr<Bezier> before = CurveOf(1, 1, 0);
    ASSERT_TRUE(before);
    const int nodes = before->GetNodeCount();
    const VECTOR3 middle = before->GetPointAt(0.5f);
    qvt::views::ToolPointer press;
    press.field = middle;
    press.modifiers = wxMOD_ALT;
    press.hit.kind = qvt::views::ToolHit::Kind::PathNode;
    press.hit.part = kPickNextPath;
    press.hit.index = 0;
    press.hit.handle = {0, 3, 0};  // the first motion object, its first segment
    list->BeginPress(middle);
    const int steps = UndoSteps();
    {
        // The path reads the keys from the keyboard.
        qvt::platform::ScopedKeyState alt({WXK_ALT});
        ASSERT_TRUE(ToolSingleton::GetInstance()->Press(press));
        ToolSingleton::GetInstance()->Release(press);
    }
    EXPECT_EQ(CurveOf(1, 1, 0)->GetNodeCount(), nodes + 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    EXPECT_EQ(CurveOf(1, 1, 0)->GetNodeCount(), nodes);
}

// Undo puts copies of the paths back, or the whole drill read back, so the curve (and the performer) the tool held
// are no longer the drill's. After the undo the frame refreshes the open tool: the panel shows the path as it now
// is, and the next edit changes the drill.
TEST_F(ToolPathsTest, AfterUndoThePanelShowsAndEditsThePathPutBack)
{
    ToolPaths tool;
    auto* panel = static_cast<ToolPPanel*>(tool.CreatePanel(m_window));
    tool.SetPerformer(P(1));
    tool.SetSetAndSubset(1, 0);
    ASSERT_TRUE(tool.GetEditing().Edit(SegmentEdit::Curve, 0, false));
    tool.UpdateToolDisplay();
    ASSERT_TRUE(panel->GetSegments().GetCurve()->GetValue());

    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    tool.UpdateToolDisplay();
    ASSERT_EQ(CurveOf(1, 1, 0)->GetSegmentType(0), BezierPartLine);
    EXPECT_EQ(tool.GetEditing().GetPath(), CurveOf(1, 1, 0).get());
    EXPECT_TRUE(tool.GetEditing().GetPath()->IsSelected()) << "drawn with its handles";
    EXPECT_TRUE(panel->GetSegments().GetLine()->GetValue());
    EXPECT_FALSE(panel->GetSegments().GetCurve()->GetValue());

    ASSERT_TRUE(tool.GetEditing().Edit(SegmentEdit::Curve, 0, false));
    EXPECT_EQ(CurveOf(1, 1, 0)->GetSegmentType(0), BezierPartCurve) << "the edit reaches the drill";

    // A set added at the last set is undone by reading the whole drill back: new performers, new paths.
    sets->SetCurrentSetAndCount(3, 0);
    ASSERT_TRUE(qvt::edits::AddSetAtCurrentMoment());
    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    tool.UpdateToolDisplay();
    EXPECT_EQ(tool.GetEditing().GetPerformer().get(), P(1).get()) << "the performer read back";
    EXPECT_EQ(tool.GetEditing().GetPath(), CurveOf(1, 1, 0).get());
    ASSERT_TRUE(tool.GetEditing().Edit(SegmentEdit::Line, 0, false));
    EXPECT_EQ(CurveOf(1, 1, 0)->GetSegmentType(0), BezierPartLine) << "the edit reaches the drill read back";
}

TEST_F(ToolPathsTest, ThePanelShowsThePickedPathAndItsSubset)
{
    ToolPaths tool;
    auto* panel = static_cast<ToolPPanel*>(tool.CreatePanel(m_window));
    EXPECT_EQ(panel->GetPerformerLabel()->GetLabel(), "Performer: None");
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "Set: 1");

    // A press on performer 1's path through set 2's second subset, as the field view hands it to the tools.
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    qvt::views::ToolPointer press;
    press.hit.kind = qvt::views::ToolHit::Kind::PathNode;
    press.hit.part = kPickNextPath;
    press.hit.index = 0;
    press.hit.handle = {0};
    ASSERT_TRUE(ToolSingleton::GetInstance()->Press(press));
    ToolSingleton::GetInstance()->Release(press);
    EXPECT_EQ(UndoSteps(), 0) << "a press that edits nothing records nothing";
    tool.UpdateToolDisplay();
    EXPECT_EQ(tool.GetEditing().GetPerformer(), P(1));
    EXPECT_EQ(panel->GetPerformerLabel()->GetLabel(), "Performer: 1");
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "Set: 2 Subset: A");
    EXPECT_GE(panel->GetSetLabel()->GetSize().x, panel->GetSetLabel()->GetTextExtent("Set: 2 Subset: A").x)
        << "the subset's letter is not cut off";
    ASSERT_NE(tool.GetEditing().GetPath(), nullptr);
    wxComboBox* combo = panel->GetSegments().GetCombo();
    EXPECT_EQ(combo->GetCount(), 1u);

    tool.GetEditing().Edit(SegmentEdit::Split, 0, false);
    panel->UpdateToolDisplay();
    EXPECT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(1), "2") << "numbered from 1";
    EXPECT_EQ(combo->GetSelection(), 0);

    // A rotation: no path although a performer is held.
    P(1)->SetMotionObject(2, std::make_shared<MORotate>(), 0);
    tool.SetSetAndSubset(2, 0);
    EXPECT_EQ(panel->GetPerformerLabel()->GetLabel(), "Performer: None");
    EXPECT_EQ(panel->GetSetLabel()->GetLabel(), "Set: 2");
    EXPECT_FALSE(panel->IsSectionShown(1));
}

}  // namespace
