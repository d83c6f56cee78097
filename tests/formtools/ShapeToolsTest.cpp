// The multi-curve, block and clone tools on the fixture drill: a curve built from clicks, finished or cancelled,
// and its segment edits; a block drawn by a press and a drag, its outline and the order of its dots, and a lost
// release; a clone set point by point and repeated. Every creation is one undo step when it ends, and one
// abandoned before that leaves nothing behind; every panel edit is one undo step.

#include "FormToolFixture.h"

#include "edits/History.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "formtools/ToolBezPanel.h"
#include "formtools/ToolFBPanel.h"
#include "formtools/ToolFClPanel.h"
#include "formtools/ToolFormBezier.h"
#include "formtools/ToolFormBlock.h"
#include "formtools/ToolFormClone.h"
#include "foundation/Bezier.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

class ShapeToolsTest : public qvt::test::FormToolFixture {
protected:
    static VECTOR3 SnappedAt(float x, float y) { return Form::SnapToGrid(VECTOR3(x, y, 0.0f)); }
    static std::vector<VECTOR3> Nodes(const Bezier& curve)
    {
        std::vector<VECTOR3> nodes;
        for (int i = 0; i < curve.GetNodeCount(); ++i)
            nodes.push_back(curve.GetNode(i)->position);
        return nodes;
    }
    static std::vector<VECTOR3> Dots(const Form& form)
    {
        std::vector<VECTOR3> dots;
        for (int i = 0; i < form.GetDotCount(); ++i)
            dots.push_back(form.GetDot(i)->GetPosition());
        return dots;
    }
    // An edit that is one undo step: undone, described as before; redone, as after; the tool keeps its form.
    template <class Describe>
    static void OneStep(ToolForm& tool, const std::function<bool()>& edit, Describe describe)
    {
        const std::shared_ptr<Form> form = tool.GetCurrentForm();
        ASSERT_TRUE(form);
        const auto before = describe();
        const int steps = Undo()->GetUndoCount();
        ASSERT_TRUE(edit());
        const auto after = describe();
        EXPECT_NE(after, before);
        EXPECT_EQ(Undo()->GetUndoCount(), steps + 1);
        ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
        EXPECT_EQ(describe(), before);
        ASSERT_TRUE(qvt::edits::StepDrillHistory(true));
        EXPECT_EQ(describe(), after);
        EXPECT_EQ(tool.GetCurrentForm(), form);
        EXPECT_TRUE(tool.HasValidForm());
    }
    void Click(float x, float y) { ASSERT_TRUE(Press(x, y)); }
};

// ---- Multi-curve ------------------------------------------------------------------------------------------------

TEST_F(ShapeToolsTest, ACurveGrowsANodePerClickAndIsOneUndoStepWhenFinished)
{
    ToolFormBezier& tool = Open<ToolFormBezier>(TOOL_FORM_BEZIER);
    auto* panel = dynamic_cast<ToolBezPanel*>(tool.GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(tool.IsCreating());
    EXPECT_TRUE(tool.IsRestrictingFunctionality());
    EXPECT_TRUE(panel->IsHintShown());
    EXPECT_FALSE(panel->GetDotsSpin()->IsEnabled());
    const int before = Undo()->GetUndoCount();

    Click(-4, 0);
    ASSERT_EQ(Forms().size(), 1u);
    auto curve = LastForm<FormBezier>();
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetBezier()->GetNodeCount(), 1);
    EXPECT_EQ(curve->GetDotCount(), 0);
    EXPECT_EQ(panel->GetButton(ToolBezPanel::kCreateNewForm)->GetLabel(), "Create New Form");
    EXPECT_EQ(panel->GetButton(ToolBezPanel::kDeleteForm)->GetLabel(), "Cancel");
    EXPECT_TRUE(panel->GetButton(ToolBezPanel::kDeleteForm)->IsEnabled());

    Click(0, 2);
    EXPECT_EQ(panel->GetButton(ToolBezPanel::kCreateNewForm)->GetLabel(), "Finish Setting Points");
    EXPECT_EQ(curve->GetDotCount(), ToolFormBezier::kNewCurveDots);
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(0), 3);
    Click(4, 0);
    Click(8, 2);
    EXPECT_EQ(Nodes(*curve->GetBezier()),
              (std::vector<VECTOR3>{SnappedAt(-4, 0), SnappedAt(0, 2), SnappedAt(4, 0), SnappedAt(8, 2)}));
    EXPECT_EQ(panel->GetSegmentChoice()->GetCount(), 3u);
    // Nothing recorded while the curve is built.
    EXPECT_EQ(Undo()->GetUndoCount(), before);

    tool.CreateOrFinish();
    EXPECT_FALSE(tool.IsCreating());
    EXPECT_FALSE(tool.IsRestrictingFunctionality());
    EXPECT_FALSE(curve->IsCreating());
    EXPECT_TRUE(curve->IsSelected());
    EXPECT_EQ(tool.GetCurrentForm(), curve);
    EXPECT_EQ(Undo()->GetUndoCount(), before + 1);
    EXPECT_EQ(panel->GetButton(ToolBezPanel::kCreateNewForm)->GetLabel(), "Create New Form");
    EXPECT_EQ(panel->GetButton(ToolBezPanel::kDeleteForm)->GetLabel(), "Delete Form");
    EXPECT_TRUE(panel->GetDotsSpin()->IsEnabled());
    EXPECT_FALSE(panel->IsHintShown());
    // A further click is an ordinary pick.
    EXPECT_FALSE(Press(10, 10));
    EXPECT_EQ(curve->GetBezier()->GetNodeCount(), 4);

    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    EXPECT_TRUE(Forms().empty());
}

TEST_F(ShapeToolsTest, ACurveGivenUpLeavesNothingBehind)
{
    const std::pair<const char*, std::function<void(ToolFormBezier&)>> abandons[] = {
        {"Cancel", [](ToolFormBezier& tool) { tool.DeleteOrCancel(); }},
        {"performer mode chosen", [](ToolFormBezier&) { Switcher()->ChooseToolMode(TOOL_MODE_PERFORMER); }},
        {"tool closed", [](ToolFormBezier&) { Switcher()->SetTool(TOOL_FORM_LINE); }},
    };
    for (const auto& [name, abandon] : abandons) {
        SCOPED_TRACE(name);
        ToolFormBezier& tool = Open<ToolFormBezier>(TOOL_FORM_BEZIER);
        const int before = Undo()->GetUndoCount();
        Click(0, 0);
        Click(3, 3);
        Click(6, 0);
        abandon(tool);
        EXPECT_TRUE(Forms().empty());
        EXPECT_EQ(Sets()->GetFormSelectionPod().GetNumberOfForms(), 0);
        EXPECT_EQ(Undo()->GetUndoCount(), before);
    }
    // "Create New Form" after a single click drops the one-node curve and waits for a new one.
    ToolFormBezier& tool = Open<ToolFormBezier>(TOOL_FORM_BEZIER);
    Click(0, 0);
    tool.CreateOrFinish();
    EXPECT_TRUE(Forms().empty());
    EXPECT_TRUE(tool.IsCreating());
    Click(1, 1);
    EXPECT_EQ(Forms().size(), 1u);
}

TEST_F(ShapeToolsTest, SegmentEditsKeepTheLockedValueAndAreOneStepEach)
{
    ToolFormBezier& tool = Open<ToolFormBezier>(TOOL_FORM_BEZIER);
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
        Click(x, x == -2.0f || x == 6.0f ? 3.0f : 0.0f);
    tool.FinishForm();
    auto curve = LastForm<FormBezier>();
    ASSERT_TRUE(curve);
    // The segments' types, the chosen one marked, and the dots.
    auto segment = [&] {
        const Bezier& bezier = *curve->GetBezier();
        std::string text;
        for (int i = 0; i < bezier.GetSegmentCount(); ++i)
            text += (i == bezier.GetSelectedSegment() ? "*" : "") + std::to_string(bezier.GetSegmentType(i)) + " ";
        return text + std::to_string(curve->GetNumberOfDots()) + " dots";
    };

    ASSERT_TRUE(tool.SelectSegment(1));
    EXPECT_EQ(tool.GetSegments()->selected, 1);
    OneStep(tool, [&] { return tool.SetSegmentType(2); }, segment);
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(1), 2);
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(0), 3);
    OneStep(tool, [&] { return tool.SetAllSegmentsToSelectedType(); }, segment);
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(2), 2);

    // The interval locked (a new curve's lock): a shorter curve keeps its interval and loses dots.
    const float interval = curve->GetInterval();
    const int dots = curve->GetNumberOfDots();
    OneStep(tool, [&] { return tool.DeleteSegment(); }, segment);
    EXPECT_FLOAT_EQ(curve->GetInterval(), interval);
    EXPECT_LT(curve->GetNumberOfDots(), dots);
    // The dots locked: the number of dots stays and the interval shrinks.
    OneStep(tool, [&] { return tool.ClickLock(qvt::formtools::FormLock::NumberOfDots); },
            [&] { return std::make_pair(curve->IsNumDotsLocked(), curve->IsIntervalLocked()); });
    const int kept = curve->GetNumberOfDots();
    const float wider = curve->GetInterval();
    OneStep(tool, [&] { return tool.DeleteSegment(); }, segment);
    EXPECT_EQ(curve->GetNumberOfDots(), kept);
    EXPECT_LT(curve->GetInterval(), wider);
    // Two nodes are kept.
    EXPECT_EQ(curve->GetBezier()->GetNodeCount(), 2);
    const int steps = Undo()->GetUndoCount();
    EXPECT_FALSE(tool.DeleteSegment());
    EXPECT_EQ(Undo()->GetUndoCount(), steps);
    OneStep(tool, [&] { return tool.SplitSegment(); }, segment);
    EXPECT_EQ(curve->GetBezier()->GetNodeCount(), 3);
}

// ---- Block --------------------------------------------------------------------------------------------------------

TEST_F(ShapeToolsTest, APressAndADragDrawTheBlocksOutlineRecordedAtTheRelease)
{
    Sets()->SetCurrentSetSubsetAndCount(3, 0, 0);
    ASSERT_TRUE(Switcher()->SetTool(TOOL_FORM_BLOCK));
    auto* tool = dynamic_cast<ToolFormBlock*>(OpenTool());
    ASSERT_TRUE(tool);
    // Opened alone, the tool waits for "Create New Form": a click is an ordinary pick.
    EXPECT_FALSE(tool->IsCreating());
    EXPECT_FALSE(Press(0, 0));
    tool->StartNewForm();
    auto* panel = dynamic_cast<ToolFBPanel*>(tool->GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->GetButton(ToolFBPanel::kDeleteForm)->IsEnabled());
    const int before = Undo()->GetUndoCount();

    Draw(-3, -2, 3, 2);
    auto block = LastForm<FormBlock>();
    ASSERT_TRUE(block);
    const VECTOR3 a = SnappedAt(-3, -2), b = SnappedAt(3, 2);
    EXPECT_EQ(Nodes(*block->GetBezier()), (std::vector<VECTOR3>{a, VECTOR3(a.x, b.y, 0), b, VECTOR3(b.x, a.y, 0), a}));
    EXPECT_FLOAT_EQ(block->GetInterval(0), 3.0f);
    EXPECT_FLOAT_EQ(block->GetInterval(1), 3.0f);
    EXPECT_EQ(block->GetAlignment(), BLOCK_VERTICAL);
    EXPECT_EQ(block->GetStartingCorner(0), BLOCK_LEFT);
    EXPECT_EQ(block->GetStartingCorner(1), BLOCK_BOTTOM);
    EXPECT_TRUE(block->GetAlternate());
    EXPECT_FALSE(block->GetWindow());
    EXPECT_GT(block->GetNumberOfDots(), 4);
    EXPECT_EQ(Undo()->GetUndoCount(), before + 1);
    EXPECT_TRUE(panel->GetButton(ToolFBPanel::kDeleteForm)->IsEnabled());
    EXPECT_EQ(panel->GetDotsText(), wxString::Format("Number of Dots: %d", block->GetNumberOfDots()));
    EXPECT_FALSE(tool->IsCreating());
}

TEST_F(ShapeToolsTest, APressAfterALostReleaseEndsTheBlockInsteadOfAddingItsOutlineAgain)
{
    ToolFormBlock& tool = Open<ToolFormBlock>(TOOL_FORM_BLOCK);
    const int before = Undo()->GetUndoCount();
    ASSERT_TRUE(Press(0, 0));
    Drag(4, 3);
    // The release never came; the next press finds the tool still creating.
    ASSERT_TRUE(tool.IsCreating());
    EXPECT_TRUE(Press(6, 6));
    ASSERT_EQ(Forms().size(), 1u);
    EXPECT_EQ(LastForm<FormBlock>()->GetBezier()->GetNodeCount(), 5);
    EXPECT_EQ(Undo()->GetUndoCount(), before + 1);
    EXPECT_FALSE(tool.IsCreating());
}

TEST_F(ShapeToolsTest, TheBlocksDotsAreNumberedByAlignmentCornerAndWeave)
{
    ToolFormBlock& tool = Open<ToolFormBlock>(TOOL_FORM_BLOCK);
    // Three columns and three rows, one interval (0.5625) apart.
    Draw(0, 0, 1.125f, 1.125f);
    auto block = LastForm<FormBlock>();
    ASSERT_TRUE(block);
    ASSERT_EQ(block->GetNumberOfDots(), 9);
    // Dot k as (column, row) from the bottom-left dot.
    auto order = [&] {
        const std::vector<VECTOR3> dots = Dots(*block);
        const VECTOR3 origin = SnappedAt(0, 0);
        std::string cells;
        for (const VECTOR3& p : dots)
            cells += std::to_string(static_cast<int>(std::lround((p.x - origin.x) / 0.5625f))) +
                     std::to_string(static_cast<int>(std::lround((p.y - origin.y) / 0.5625f))) + " ";
        return cells;
    };
    // Columns from the left, each from the bottom, the second walked back down.
    EXPECT_EQ(order(), "00 01 02 12 11 10 20 21 22 ");
    OneStep(tool, [&] { return tool.SetAlternate(false); }, order);
    EXPECT_EQ(order(), "00 01 02 10 11 12 20 21 22 ");
    OneStep(tool, [&] { return tool.SetAlignment(BLOCK_HORIZONTAL); }, order);
    OneStep(tool, [&] { return tool.SetStartingCorner(0, BLOCK_RIGHT); }, order);
    OneStep(tool, [&] { return tool.SetStartingCorner(1, BLOCK_TOP); }, order);
    // Rows from the top, each from the right.
    EXPECT_EQ(order(), "22 12 02 21 11 01 20 10 00 ");

    // One undo step brings both intervals back.
    OneStep(tool, [&] { return tool.SetIntervals(2.0f, 4.0f); },
            [&] { return std::make_pair(block->GetInterval(0), block->GetInterval(1)); });
    // A horizontal flip of a block started from the right starts it from the left.
    OneStep(tool, [&] { return tool.Flip(0); }, [&] { return block->GetStartingCorner(0); });
    EXPECT_EQ(block->GetStartingCorner(0), BLOCK_LEFT);
}

TEST_F(ShapeToolsTest, DeletingABlockSegmentKeepsFourOutlineNodes)
{
    struct Case {
        int segment;
        std::vector<int> kept;  // the nodes left, by their index before
    };
    const Case cases[] = {{0, {0, 2, 3, 4}}, {2, {0, 1, 2, 4}}, {3, {0, 1, 2, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        ToolFormBlock& tool = Open<ToolFormBlock>(TOOL_FORM_BLOCK);
        Draw(0, 0, 3, 3);
        auto block = LastForm<FormBlock>();
        ASSERT_TRUE(block);
        const std::vector<VECTOR3> nodes = Nodes(*block->GetBezier());
        ASSERT_TRUE(tool.SelectSegment(c.segment));
        ASSERT_TRUE(tool.DeleteSegment());
        std::vector<VECTOR3> expected;
        for (int k : c.kept)
            expected.push_back(nodes[k]);
        EXPECT_EQ(Nodes(*block->GetBezier()), expected);
        // Four nodes are the least.
        EXPECT_FALSE(tool.DeleteSegment());
        Sets()->DeselectAllForms("");
    }
}

// ---- Clone --------------------------------------------------------------------------------------------------------

TEST_F(ShapeToolsTest, AClonesPointsAreSetOneClickEachAndRepeatedByItsCopies)
{
    ToolFormClone& tool = Open<ToolFormClone>(TOOL_FORM_CLONE);
    auto* panel = dynamic_cast<ToolFClPanel*>(tool.GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(tool.IsCreating());
    EXPECT_TRUE(tool.IsRestrictingFunctionality());
    EXPECT_EQ(panel->GetCreateButton()->GetLabel(), "Finish Setting Points");
    EXPECT_FALSE(panel->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(Forms().empty());
    const int before = Undo()->GetUndoCount();

    Click(0, 0);
    ASSERT_EQ(Forms().size(), 1u);
    auto clone = LastForm<FormClone>();
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_TRUE(panel->GetDeleteButton()->IsEnabled());
    Click(1.125f, 0);
    Click(1.125f, 1.125f);
    Click(0, 1.125f);
    EXPECT_EQ(clone->GetSource()->GetNodeCount(), 4);
    EXPECT_EQ(Undo()->GetUndoCount(), before);

    tool.CreateOrFinish();
    EXPECT_FALSE(tool.IsCreating());
    EXPECT_FALSE(tool.IsRestrictingFunctionality());
    EXPECT_EQ(panel->GetCreateButton()->GetLabel(), "Create New Form");
    EXPECT_EQ(Undo()->GetUndoCount(), before + 1);
    EXPECT_EQ(clone->GetNumberOfDots(), 4);
    EXPECT_EQ(panel->GetDotChoice()->GetCount(), 4u);

    auto dots = [&] { return Dots(*clone); };
    OneStep(tool, [&] { return tool.SetNumberOfClones(3); }, dots);
    const std::vector<VECTOR3> three = Dots(*clone);
    ASSERT_EQ(three.size(), 12u);
    // Copy i is the shape moved i offsets across (8 paces) and not along.
    for (int i = 0; i < 4; ++i) {
        const VECTOR3 step = three[4 + i] - three[i];
        EXPECT_GT(step.x, 0.0f);
        EXPECT_NEAR(step.y, 0.0f, 1e-4);
        EXPECT_NEAR((three[8 + i] - three[4 + i] - step).GetLength(), 0.0f, 1e-4);
    }
    // Offsets 0 and a rotation of 90: copy 1 turned a quarter about the middle, copy 2 a half.
    OneStep(tool, [&] { return tool.SetOffset(0, 0); }, dots);
    OneStep(tool, [&] { return tool.SetRotationalOffset(90.0f); }, dots);
    const std::vector<VECTOR3> turned = Dots(*clone);
    const VECTOR2 pivot = clone->GetPivot();
    for (int i = 0; i < 4; ++i) {
        const VECTOR2 r0(turned[i].x - pivot.x, turned[i].y - pivot.y);
        const VECTOR2 r1(turned[4 + i].x - pivot.x, turned[4 + i].y - pivot.y);
        const VECTOR2 r2(turned[8 + i].x - pivot.x, turned[8 + i].y - pivot.y);
        EXPECT_NEAR(r1.x, -r0.y, 1e-3);
        EXPECT_NEAR(r1.y, r0.x, 1e-3);
        EXPECT_NEAR(r2.x, -r0.x, 1e-3);
        EXPECT_NEAR(r2.y, -r0.y, 1e-3);
    }

    // "Delete Dot" takes the chosen point out, down to two points.
    OneStep(tool, [&] { return tool.DeleteDot(3); }, [&] { return clone->GetSource()->GetNodeCount(); });
    EXPECT_TRUE(tool.DeleteDot(0));
    EXPECT_EQ(clone->GetSource()->GetNodeCount(), 2);
    const int kept = Undo()->GetUndoCount();
    EXPECT_FALSE(tool.DeleteDot(0));
    EXPECT_EQ(Undo()->GetUndoCount(), kept);

    // "Add New Dots": the next clicks add points to this clone, one step each.
    ASSERT_TRUE(tool.AddNewDots());
    EXPECT_TRUE(tool.IsCreating());
    const int steps = Undo()->GetUndoCount();
    Click(3, 3);
    EXPECT_EQ(clone->GetSource()->GetNodeCount(), 3);
    EXPECT_EQ(Undo()->GetUndoCount(), steps + 1);
    tool.FinishSettingPoints();
    EXPECT_EQ(Forms().size(), 1u);
}

// ---- Presses on the shapes --------------------------------------------------------------------------------------

// The curve, the block and the clone, each made by its tool, take presses, drags and releases through the pointer
// API with the typed hits the field views send: a press on a curve's segment chooses that segment in the tool's
// panel, with Alt it gains a node there, Ctrl alone on a control point unsets its node's smoothness; a block's
// corner and a clone's point and pivot are dragged. Each press or drag that changes the form is one undo step,
// which puts it back; one that changes nothing records nothing. The tool of the form keeps it throughout.
TEST_F(ShapeToolsTest, TheShapesTakePressesAndDragsAsOneStepEach)
{
    ToolFormBezier& curveTool = Open<ToolFormBezier>(TOOL_FORM_BEZIER);
    for (const VECTOR3& at : {VECTOR3(-6, -3, 0), VECTOR3(-3, 2, 0), VECTOR3(0, -3, 0)})
        Click(at.x, at.y);
    curveTool.CreateOrFinish();
    auto curve = LastForm<FormBezier>();
    ASSERT_TRUE(curve);
    // Shaped by hand (as after a drag of a control point): a node's smoothness is the user's.
    curve->GetBezier()->SetAutoAdjust(false);

    struct Case {
        const char* name;
        std::vector<int> handle;
        VECTOR3 from;
        VECTOR3 to;
        int modifiers;
        int steps;
        int segment;  // the segment the tool's panel shows afterwards
    };
    const Bezier& shape = *curve->GetBezier();
    const VECTOR3 onSecond = shape.GetPointAt(0.75f);
    const VECTOR3 control = shape.GetSegment(0)->controlPoints.at(1);
    const Case curveCases[] = {
        {"a press on the second segment chooses it", {3, 1}, onSecond, onSecond, 0, 0, 1},
        {"Alt on it inserts a node", {3, 1}, onSecond, onSecond, wxMOD_ALT, 1, 1},
        {"Ctrl alone on a control point unsets its node's smoothness", {1, 0, 1}, control, control, wxMOD_CONTROL, 1,
         1},
        {"a segment dragged moves nothing", {3, 0}, shape.GetPointAt(0.1f), VECTOR3(-8, 4, 0), 0, 0, 0},
    };
    auto describeCurve = [&] {
        std::string text;
        for (int i = 0; i < shape.GetNodeCount(); ++i)
            text += std::to_string(shape.GetNode(i)->position.x) + (shape.GetNode(i)->smooth ? "s " : " ");
        return text;
    };
    for (const Case& c : curveCases) {
        SCOPED_TRACE(c.name);
        const std::string before = describeCurve();
        const int steps = Undo()->GetUndoCount();
        PressOn(FormHit(curve, c.handle), c.from.x, c.from.y, c.modifiers);
        Switcher()->Drag(At(c.to.x, c.to.y));
        Switcher()->Release(At(c.to.x, c.to.y));
        ASSERT_EQ(Undo()->GetUndoCount(), steps + c.steps);
        EXPECT_EQ(curveTool.GetCurrentForm(), curve);
        EXPECT_EQ(curveTool.GetSegments()->selected, c.segment) << "the panel shows the chosen segment";
        if (c.steps == 0) {
            EXPECT_EQ(describeCurve(), before);
            continue;
        }
        const std::string after = describeCurve();
        EXPECT_NE(after, before);
        ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
        EXPECT_EQ(describeCurve(), before);
        ASSERT_TRUE(qvt::edits::StepDrillHistory(true));
        EXPECT_EQ(describeCurve(), after);
    }
    EXPECT_EQ(shape.GetNodeCount(), 4);
    EXPECT_FALSE(shape.GetNode(1)->smooth);

    // The block's upper right corner and the clone's second point and pivot, dragged.
    ToolFormBlock& blockTool = Open<ToolFormBlock>(TOOL_FORM_BLOCK, 2, 0);
    Draw(-3, -2, 3, 2);
    auto block = LastForm<FormBlock>();
    ASSERT_TRUE(block);
    const VECTOR3 corner = block->GetBezier()->GetNode(2)->position;
    const VECTOR3 cornerTo = SnappedAt(corner.x + 2, corner.y + 1);
    const int blockSteps = Undo()->GetUndoCount();
    const std::vector<VECTOR3> blockDots = Dots(*block);
    PressOn(FormHit(block, {0, 2}), corner.x, corner.y);
    Switcher()->Drag(At(corner.x + 1, corner.y));
    Switcher()->Drag(At(cornerTo.x, cornerTo.y));
    Switcher()->Release(At(cornerTo.x, cornerTo.y));
    EXPECT_EQ(block->GetBezier()->GetNode(2)->position, cornerTo);
    EXPECT_NE(Dots(*block), blockDots) << "the dots fill the new outline";
    EXPECT_EQ(blockTool.GetValues()->dots, block->GetNumberOfDots()) << "the panel follows";
    EXPECT_EQ(Undo()->GetUndoCount(), blockSteps + 1);
    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    EXPECT_EQ(Dots(*LastForm<FormBlock>()), blockDots);

    ToolFormClone& cloneTool = Open<ToolFormClone>(TOOL_FORM_CLONE, 1, 0);
    for (const VECTOR3& at : {VECTOR3(6, 0, 0), VECTOR3(7, 2, 0), VECTOR3(8, 0, 0)})
        Click(at.x, at.y);
    cloneTool.CreateOrFinish();
    ASSERT_TRUE(cloneTool.SetNumberOfClones(2));
    auto clone = LastForm<FormClone>();
    ASSERT_TRUE(clone);
    const VECTOR3 point = clone->GetSource()->GetNode(1)->position;
    const VECTOR3 pointTo = SnappedAt(point.x, point.y + 2);
    const VECTOR2 pivot = clone->GetPivot();
    const std::vector<VECTOR3> cloneDots = Dots(*clone);
    const int cloneSteps = Undo()->GetUndoCount();
    PressOn(FormHit(clone, {0, 1}), point.x, point.y);
    Switcher()->Drag(At(pointTo.x, pointTo.y));
    Switcher()->Release(At(pointTo.x, pointTo.y));
    EXPECT_EQ(clone->GetSource()->GetNode(1)->position, pointTo);
    EXPECT_EQ(clone->GetNumberOfDots(), 6);
    EXPECT_NEAR(clone->GetDot(4)->GetPosition().y, pointTo.y, 1e-4) << "the copy follows its source";
    PressOn(FormHit(clone, {2}), pivot.x, pivot.y);
    Switcher()->Drag(At(pivot.x + 1.1f, pivot.y - 0.7f));
    Switcher()->Release(At(pivot.x + 1.1f, pivot.y - 0.7f));
    EXPECT_NEAR(clone->GetPivot().x, pivot.x + 1.1f, 1e-5) << "the pivot follows the pointer, not the grid";
    EXPECT_EQ(Undo()->GetUndoCount(), cloneSteps + 2);
    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
    auto restored = LastForm<FormClone>();
    EXPECT_EQ(Dots(*restored), cloneDots);
    EXPECT_EQ(restored->GetPivot(), pivot);
}

TEST_F(ShapeToolsTest, TheCloneToolChosenAgainBeforeItsFirstPointWaitsForIt)
{
    ToolFormClone& tool = Open<ToolFormClone>(TOOL_FORM_CLONE);
    ASSERT_TRUE(Switcher()->OpenFromCommand(TOOL_FORM_CLONE));
    ASSERT_EQ(OpenTool(), &tool);
    Switcher()->UpdateToolDisplay();
    EXPECT_TRUE(tool.IsCreating());
    Click(0, 0);
    ASSERT_EQ(Forms().size(), 1u);
    Click(2, 0);
    tool.CreateOrFinish();
    EXPECT_FALSE(tool.IsRestrictingFunctionality());
    EXPECT_EQ(LastForm<FormClone>()->GetSource()->GetNodeCount(), 2);

    // Points set and the tool closed before they are finished: the clone goes, nothing recorded.
    Open<ToolFormClone>(TOOL_FORM_CLONE);
    const int before = Undo()->GetUndoCount();
    Click(4, 4);
    Click(5, 4);
    ASSERT_EQ(Forms().size(), 2u);
    Switcher()->SetTool(TOOL_FORM_LINE);
    EXPECT_EQ(Forms().size(), 1u);
    EXPECT_EQ(Undo()->GetUndoCount(), before);
}

// A curve or a clone whose points are being set when a form tool is chosen from the tool bar or the Forms menu,
// which deselect the subset's forms before the tool opens: the unfinished shape goes, nothing recorded, and the
// tool chosen waits for its new form.
TEST_F(ShapeToolsTest, AShapeWhosePointsAreBeingSetGoesWhenAFormToolIsChosen)
{
    for (const ToolId shape : {TOOL_FORM_BEZIER, TOOL_FORM_CLONE}) {
        for (const ToolId chosen : {TOOL_FORM_LINE, shape}) {
            SCOPED_TRACE(std::to_string(shape) + " then " + std::to_string(chosen));
            Open<ToolForm>(shape);
            const int before = Undo()->GetUndoCount();
            Click(0, 0);
            Click(2, 0);
            Click(1, 1);
            ASSERT_EQ(Forms().size(), 1u);
            ToolForm& tool = Open<ToolForm>(chosen);
            EXPECT_TRUE(Forms().empty());
            EXPECT_EQ(Sets()->GetFormSelectionPod().GetNumberOfForms(), 0);
            EXPECT_EQ(Undo()->GetUndoCount(), before);
            EXPECT_TRUE(tool.IsCreating());
            EXPECT_FALSE(tool.GetCurrentForm());
        }
    }
}


}  // namespace
