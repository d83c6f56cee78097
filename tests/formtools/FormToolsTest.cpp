// The line, arc and circle tools on the fixture drill: the creating press and the drag that follows, the
// hand-over from the form selection, every panel edit as one undo step, and a creation abandoned before its
// release leaving nothing behind.

#include "FormToolFixture.h"

#include "edits/History.h"
#include "forms/FormArc.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "formtools/FormDotsPanel.h"
#include "formtools/ToolFormArc.h"
#include "formtools/ToolFormCircle.h"
#include "formtools/ToolFormLine.h"
#include "foundation/PickNames.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"

#include <wx/spinctrl.h>

#include <cmath>
#include <functional>
#include <sstream>

namespace {

using qvt::formtools::FormLock;

class FormToolsTest : public qvt::test::FormToolFixture {
protected:
    // What the panel shows of a form, as text.
    static std::string Shown(const Form& form)
    {
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(2);
        auto describe = [&](auto& shape, float feet, int sides, bool length) {
            text << shape.GetNumberOfDots() << " dots, " << shape.GetInterval() << " steps, " << feet << " ft, "
                 << sides << " sides, " << (shape.IsNumDotsLocked() ? "D" : "-")
                 << (shape.IsIntervalLocked() ? "I" : "-") << (length && shape.IsLengthLocked() ? "L" : "-");
        };
        if (auto* line = dynamic_cast<const FormLine*>(&form))
            describe(*line, line->GetDotSpan() * 10.0f, 0, true);
        else if (auto* circle = dynamic_cast<const FormCircle*>(&form))
            describe(*circle, circle->GetRadius() * 10.0f, circle->GetNumberOfVertices(), true);
        else if (auto* arc = dynamic_cast<const FormArc*>(&form))
            describe(*arc, 0.0f, arc->GetNumberOfVertices() - 1, false);
        return text.str();
    }
    static std::string Shown(ToolForm& tool)
    {
        return tool.HasValidForm() ? Shown(*tool.GetCurrentForm()) : "no form";
    }

    // An edit that must be one undo step: undone, the form is as it was before; redone, as the edit left it.
    // Undo and redo set the moment anew, which clears the form selection; the form is selected again and stays
    // the tool's, its panel live. Returns what the edit gave.
    static std::string OneStep(ToolForm& tool, const std::function<bool()>& edit)
    {
        const std::shared_ptr<Form> form = tool.GetCurrentForm();
        EXPECT_TRUE(form);
        if (!form)
            return "no form";
        const std::string before = Shown(*form);
        const int steps = Undo()->GetUndoCount();
        EXPECT_TRUE(edit());
        const std::string after = Shown(*form);
        EXPECT_EQ(Undo()->GetUndoCount(), steps + 1) << after;
        EXPECT_TRUE(qvt::edits::StepDrillHistory(false));
        EXPECT_EQ(Shown(*form), before);
        EXPECT_EQ(Shown(tool), before) << "the tool keeps its form over the undo";
        EXPECT_TRUE(qvt::edits::StepDrillHistory(true));
        EXPECT_EQ(Shown(*form), after);
        EXPECT_EQ(tool.GetCurrentForm(), form);
        EXPECT_TRUE(tool.HasValidForm());
        return after;
    }

    // An edit that is refused: nothing changes and nothing is recorded.
    static void Refused(ToolForm& tool, const std::function<bool()>& edit)
    {
        const std::string before = Shown(tool);
        const int steps = Undo()->GetUndoCount();
        EXPECT_FALSE(edit());
        EXPECT_EQ(Shown(tool), before);
        EXPECT_EQ(Undo()->GetUndoCount(), steps);
    }

    static VECTOR2 Snapped(float x, float y)
    {
        const VECTOR3 p = Form::SnapToGrid(VECTOR3(x, y, 0.0f));
        return VECTOR2(p.x, p.y);
    }
};

TEST_F(FormToolsTest, OnePressMakesANamedSelectedFormWithTheUndoStepsOfItsTool)
{
    struct Case {
        ToolId tool;
        int type;
        int stepsAtPress;    // line and circle: the creation, which holds the drag of the handle that follows
        int stepsAtRelease;  // arc: the creation, once the release ends it
    };
    const Case cases[] = {
        {TOOL_FORM_LINE, FORM_TYPE_LINE, 1, 1},
        {TOOL_FORM_CIRCLE, FORM_TYPE_CIRCLE, 1, 1},
        {TOOL_FORM_ARC, FORM_TYPE_ARC, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ToolForm& tool = Open<ToolForm>(c.tool);
        ASSERT_TRUE(tool.IsCreating());
        ASSERT_TRUE(Forms().empty());
        const int before = Undo()->GetUndoCount();

        ASSERT_TRUE(Press(2, 3));
        ASSERT_EQ(Forms().size(), 1u);
        const std::shared_ptr<Form> form = Forms()[0];
        EXPECT_EQ(form->GetType(), c.type);
        EXPECT_EQ(form->GetName(), "Form 0 Set 3 Subset 0");
        EXPECT_TRUE(form->IsSelected());
        EXPECT_EQ(Sets()->GetFormSelectionPod().GetNumberOfForms(), 1);
        EXPECT_EQ(tool.GetCurrentForm(), form);
        EXPECT_EQ(Undo()->GetUndoCount() - before, c.stepsAtPress);

        Release(2, 3);
        EXPECT_FALSE(tool.IsCreating());
        EXPECT_EQ(Undo()->GetUndoCount() - before, c.stepsAtRelease);
        EXPECT_TRUE(tool.HasValidForm());
        // The next press is an ordinary pick: no second form until "Create New Form".
        EXPECT_FALSE(Press(5, 5));
        EXPECT_EQ(Forms().size(), 1u);

        // Undone, the form leaves the subset and the tool.
        while (Undo()->GetUndoCount() > before)
            Undo()->Undo();
        EXPECT_TRUE(Forms().empty());
        EXPECT_FALSE(tool.HasValidForm());
    }
}

TEST_F(FormToolsTest, APressDragAndReleaseDrawsTheForm)
{
    Open<ToolFormLine>(TOOL_FORM_LINE);
    Draw(0, 0, 3, 0);
    auto line = LastForm<FormLine>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetPoint(0), Snapped(0, 0));
    EXPECT_EQ(line->GetPoint(1), Snapped(3, 0));
    // 30 feet at the default interval of 3 paces: 3 / (3 x 0.1875) + 1 = 6.33, so 6 dots.
    ASSERT_NEAR(line->GetLength(), 3.0f, 1e-5);
    EXPECT_EQ(line->GetNumberOfDots(), 6);
    EXPECT_FLOAT_EQ(line->GetInterval(), 3.0f);
    // One step holds the creation and the drag that shaped it: undone the line goes, redone it comes back drawn.
    Undo()->Undo();
    EXPECT_TRUE(Forms().empty());
    Undo()->Redo();
    ASSERT_TRUE(LastForm<FormLine>());
    EXPECT_EQ(LastForm<FormLine>()->GetPoint(1), Snapped(3, 0));

    Open<ToolFormCircle>(TOOL_FORM_CIRCLE, 3, 0);
    Draw(1, 1, 3, 1);
    auto circle = LastForm<FormCircle>();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetPoint(0), Snapped(1, 1));
    EXPECT_NEAR(circle->GetRadius(), (Snapped(3, 1) - Snapped(1, 1)).GetLength(), 1e-5);
    EXPECT_GT(circle->GetNumberOfDots(), 1);

    Open<ToolFormArc>(TOOL_FORM_ARC, 3, 0);
    Draw(0, 4, 4, 4);
    auto arc = LastForm<FormArc>();
    ASSERT_TRUE(arc);
    // A half circle from the press to the release.
    EXPECT_EQ(arc->GetPoint(1), Snapped(0, 4));
    EXPECT_EQ(arc->GetPoint(2), Snapped(4, 4));
    const VECTOR2 centre = arc->GetPoint(0);
    EXPECT_NEAR((arc->GetPoint(3) - centre).GetLength(), (arc->GetPoint(2) - centre).GetLength(), 1e-5);
    EXPECT_NEAR(std::fabs(arc->GetArcAngle()), 180.0f, 0.5f);
    EXPECT_EQ(Forms().size(), 3u);
}

TEST_F(FormToolsTest, AnArcCreationAbandonedBeforeItsReleaseLeavesNothingBehind)
{
    const std::pair<const char*, std::function<void(ToolFormArc&)>> abandons[] = {
        {"Create New Form", [](ToolFormArc& tool) { tool.StartNewForm(); }},
        {"performer mode chosen", [](ToolFormArc&) { Switcher()->ChooseToolMode(TOOL_MODE_PERFORMER); }},
        {"tool closed", [](ToolFormArc&) { Switcher()->SetTool(TOOL_FORM_LINE); }},
    };
    for (const auto& [name, abandon] : abandons) {
        SCOPED_TRACE(name);
        ToolFormArc& tool = Open<ToolFormArc>(TOOL_FORM_ARC, 3, 0);
        const int before = Undo()->GetUndoCount();
        ASSERT_TRUE(Press(0, 0));
        Drag(4, 0);
        ASSERT_EQ(Forms().size(), 1u);
        abandon(tool);
        EXPECT_TRUE(Forms().empty());
        EXPECT_EQ(Sets()->GetFormSelectionPod().GetNumberOfForms(), 0);
        // Nothing on the undo stack could bring it back later.
        EXPECT_EQ(Undo()->GetUndoCount(), before);
    }
}

TEST_F(FormToolsTest, AFormSelectedAloneInFormModeOpensItsToolWhichLetsItGoWhenDeselected)
{
    // The fixture drill has a line in set 1 and an arc in set 2.
    Switcher()->ChooseToolMode(TOOL_MODE_FORM);
    auto pick = [this](int type) {
        for (size_t i = 0; i < Forms().size(); ++i)
            if (Forms()[i]->GetType() == type) {
                const std::shared_ptr<Form> form = Forms()[i];
                PressOn(FormHit(form, {0}), 0, 0);
                Switcher()->Release(At(0, 0));
                return form;
            }
        return std::shared_ptr<Form>();
    };

    Sets()->SetCurrentSetSubsetAndCount(1, 0, 0);
    const std::shared_ptr<Form> line = pick(FORM_TYPE_LINE);
    ASSERT_TRUE(line);
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_FORM_LINE);
    auto* lineTool = dynamic_cast<ToolFormLine*>(OpenTool());
    ASSERT_TRUE(lineTool);
    EXPECT_EQ(lineTool->GetCurrentForm(), line);
    EXPECT_FALSE(lineTool->IsCreating());
    EXPECT_EQ(lineTool->GetValues()->dots, line->GetNumberOfDots());
    // Its panel shows it.
    auto* panel = dynamic_cast<FormDotsPanel*>(lineTool->GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetDotsSpin()->GetValue(), line->GetNumberOfDots());
    EXPECT_TRUE(panel->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());

    Sets()->DeselectAllForms("");
    EXPECT_EQ(lineTool->GetCurrentForm(), nullptr);
    lineTool->UpdateToolDisplay();
    EXPECT_FALSE(panel->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());
    EXPECT_FALSE(panel->GetDotsSpin()->IsEnabled());
    EXPECT_TRUE(panel->GetButton(FormDotsPanel::kCreateNewForm)->IsEnabled());

    // A form of another type switches to its tool.
    Sets()->SetCurrentSetSubsetAndCount(2, 0, 0);
    const std::shared_ptr<Form> arc = pick(FORM_TYPE_ARC);
    ASSERT_TRUE(arc);
    EXPECT_EQ(Switcher()->GetCurrentToolId(), TOOL_FORM_ARC);
    ASSERT_TRUE(OpenTool());
    EXPECT_EQ(OpenTool()->GetCurrentForm(), arc);
    EXPECT_FALSE(OpenTool()->IsCreating());
}

TEST_F(FormToolsTest, LineEditsKeepWhatTheLocksHoldEachOneUndoStep)
{
    ToolFormLine& tool = Open<ToolFormLine>(TOOL_FORM_LINE);
    Draw(0, 0, 3, 0);
    // The 6 dots span 28.125 feet of the 30 drawn (printed rounding the tie to even).
    ASSERT_EQ(Shown(tool), "6 dots, 3.00 steps, 28.12 ft, 0 sides, -I-");

    // The interval locked: the dot count follows a new interval, the interval a new dot count, the line's length
    // stays (the dots now reach its end).
    EXPECT_EQ(OneStep(tool, [&] { return tool.SetInterval(4, 0); }), "5 dots, 4.00 steps, 30.00 ft, 0 sides, -I-");
    EXPECT_EQ(OneStep(tool, [&] { return tool.SetNumberOfDots(3, 0); }), "3 dots, 8.00 steps, 30.00 ft, 0 sides, -I-");
    // The dot count locked: a new length spreads the same dots.
    EXPECT_EQ(OneStep(tool, [&] { return tool.ClickLock(FormLock::NumberOfDots); }),
              "3 dots, 8.00 steps, 30.00 ft, 0 sides, D--");
    EXPECT_EQ(OneStep(tool, [&] { return tool.SetFeet(15); }), "3 dots, 4.00 steps, 15.00 ft, 0 sides, D--");
    // All three locked: dot count and interval are kept and the length follows them.
    EXPECT_EQ(OneStep(tool, [&] { return tool.ClickLock(FormLock::Length); }),
              "3 dots, 4.00 steps, 15.00 ft, 0 sides, DIL");
    // 5 dots 4 paces apart: 4 x 0.1875 x 4 = 3 field units, 30 feet.
    EXPECT_EQ(OneStep(tool, [&] { return tool.SetNumberOfDots(5, 4); }), "5 dots, 4.00 steps, 30.00 ft, 0 sides, DIL");
    Refused(tool, [&] { return tool.ClickLock(FormLock::Interval); });
    Refused(tool, [&] { return tool.SetNumberOfDots(0, 4); });
    Refused(tool, [&] { return tool.SetFeet(30); });

    // A new length with both counts locked spreads the dots over the whole line, their number kept.
    EXPECT_EQ(OneStep(tool, [&] { return tool.SetFeet(45); }), "5 dots, 6.00 steps, 45.00 ft, 0 sides, DIL");
    auto line = LastForm<FormLine>();
    ASSERT_EQ(line->GetDotCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(line->GetDot(i)->GetPosition().x, 1.125f * i, 1e-4) << "dot " << i;

    EXPECT_EQ(OneStep(tool, [&] { return tool.ClickLock(FormLock::Length); }),
              "5 dots, 6.00 steps, 45.00 ft, 0 sides, -I-");
}

// The line tool shows the length its dots span. A line dragged past its last dot while the interval was locked
// showed the drag's length (91.88 feet for 17 dots 3 paces apart, which span 90), so the values shown broke
// length = interval x 0.1875 x (dots - 1). With the dot count locked the dots reach both ends and the lengths agree.
TEST_F(FormToolsTest, TheLineToolShowsTheLengthItsDotsSpan)
{
    struct Case {
        const char* name;
        float dragTo;           // field units along x from 0
        bool lockDots;          // the dot count locked after the drag
        float typedFeet;        // a length typed in after the drag; 0: none
        int dots;
        float feet;
    };
    const Case cases[] = {
        {"dots short of the end", 9.1875f, false, 0, 17, 90.0f},
        {"the last dot on the end", 9.0f, false, 0, 17, 90.0f},
        {"shorter than one interval", 0.375f, false, 0, 1, 0.0f},
        {"a length typed in", 9.1875f, false, 100, 18, 95.625f},
        {"dot count locked, a length typed in", 9.1875f, true, 100, 17, 100.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ToolFormLine& tool = Open<ToolFormLine>(TOOL_FORM_LINE);
        // A row of its own, on the grid.
        const float y = Snapped(0, static_cast<float>(i)).y;
        ASSERT_EQ(Snapped(0, y), VECTOR2(0, y));
        ASSERT_EQ(Snapped(c.dragTo, y), VECTOR2(c.dragTo, y)) << "a drag the grid keeps";
        Draw(0, y, c.dragTo, y);
        if (c.lockDots) {
            ASSERT_TRUE(tool.ClickLock(FormLock::NumberOfDots));
        }
        if (c.typedFeet > 0) {
            ASSERT_TRUE(tool.SetFeet(c.typedFeet));
        }
        const std::optional<ToolFormDots::Values> values = tool.GetValues();
        ASSERT_TRUE(values);
        EXPECT_EQ(values->dots, c.dots);
        EXPECT_NEAR(values->feet, c.feet, 1e-3);
        if (!c.lockDots) {
            EXPECT_NEAR(values->feet, values->interval * FormLine::kStep * 10.0f * (values->dots - 1), 1e-3);
        }
        tool.UpdateToolDisplay();
        auto* panel = dynamic_cast<FormDotsPanel*>(tool.GetPanel());
        ASSERT_TRUE(panel);
        EXPECT_NEAR(panel->GetFeetSpin()->GetValue(), c.feet, 1e-3) << "the panel shows it";
    }
}

TEST_F(FormToolsTest, CircleEditsFitTheTargetPerimeterAndKeepThreeSides)
{
    ToolFormCircle& tool = Open<ToolFormCircle>(TOOL_FORM_CIRCLE);
    ASSERT_TRUE(Press(0, 0));
    Release(0, 0);
    auto circle = LastForm<FormCircle>();
    ASSERT_EQ(circle->GetRadius(), 0.0f);
    // A circle made by one press opens out to the radius typed in.
    OneStep(tool, [&] { return tool.SetFeet(20); });
    EXPECT_NEAR(circle->GetRadius(), 2.0f, 1e-5);
    Refused(tool, [&] { return tool.SetFeet(20); });

    EXPECT_NE(OneStep(tool, [&] { return tool.SetNumberOfSides(1); }).find("3 sides"), std::string::npos);
    EXPECT_EQ(circle->GetNumberOfVertices(), 3);
    OneStep(tool, [&] { return tool.SetNumberOfSides(45); });
    OneStep(tool, [&] { return tool.SetNumberOfDots(12, 0); });

    // With the dot count and the interval both locked, 24 dots 2 paces apart ask for a perimeter of
    // 24 x 2 x 0.1875 x 10 = 90 feet (the polygon's circumradius is a little larger than the circle's).
    OneStep(tool, [&] { return tool.ClickLock(FormLock::Length); });
    OneStep(tool, [&] { return tool.SetInterval(2, 12); });
    OneStep(tool, [&] { return tool.SetNumberOfDots(24, 2); });
    EXPECT_EQ(circle->GetNumberOfDots(), 24);
    EXPECT_NEAR(circle->GetCircumference(), 9.0 / std::cos(M_PI / 45), 1e-3);
    EXPECT_NEAR(circle->GetInterval(), 2.0f, 0.01f);
    Refused(tool, [&] { return tool.ClickLock(FormLock::NumberOfDots); });
    Refused(tool, [&] { return tool.SetNumberOfDots(0, 4); });
}

TEST_F(FormToolsTest, ArcSidesAndLocks)
{
    ToolFormArc& tool = Open<ToolFormArc>(TOOL_FORM_ARC);
    Draw(0, 0, 4, 0);
    auto arc = LastForm<FormArc>();
    EXPECT_NE(OneStep(tool, [&] { return tool.SetNumberOfSides(2); }).find("2 sides"), std::string::npos);
    EXPECT_EQ(arc->GetNumberOfVertices(), 3);
    EXPECT_EQ(tool.SetNumberOfSides(1), 2);
    EXPECT_EQ(arc->GetNumberOfVertices(), 3);

    // The two locks always end opposite: the clicked one flips.
    EXPECT_NE(OneStep(tool, [&] { return tool.ClickLock(FormLock::Interval); }).find("D--"), std::string::npos);
    EXPECT_NE(OneStep(tool, [&] { return tool.ClickLock(FormLock::Interval); }).find("-I-"), std::string::npos);
    EXPECT_NE(OneStep(tool, [&] { return tool.ClickLock(FormLock::NumberOfDots); }).find("D--"), std::string::npos);
    OneStep(tool, [&] { return tool.SetNumberOfDots(7, 0); });
    EXPECT_EQ(arc->GetNumberOfDots(), 7);
}

TEST_F(FormToolsTest, SharedEditsAreUndoStepsAndASlideOfTheSliderIsOne)
{
    ToolFormLine& tool = Open<ToolFormLine>(TOOL_FORM_LINE);
    Draw(0, 0, 3, 0);
    auto line = LastForm<FormLine>();
    OneStep(tool, [&] { return tool.Flip(0); });
    EXPECT_EQ(line->GetPoint(0), Snapped(3, 0));
    // Nobody stands on the line: Reverse All changes nothing and leaves no step that would undo nothing.
    const int flipped = Undo()->GetUndoCount();
    tool.ReverseAll();
    EXPECT_EQ(Undo()->GetUndoCount(), flipped);
    // Expand to Fit keeps two dots over the whole length; pressed again, it has nothing left to spread.
    EXPECT_EQ(OneStep(tool, [&] { return tool.ExpandToFit(); }).substr(0, 6), "2 dots");
    tool.ExpandToFit();
    EXPECT_EQ(Undo()->GetUndoCount(), flipped + 1);
    Refused(tool, [&] { return tool.ReverseLastSelection(); });

    const int steps = Undo()->GetUndoCount();
    EXPECT_TRUE(tool.SlideOrder(1));
    EXPECT_TRUE(tool.SlideOrder(2));
    EXPECT_FALSE(tool.SlideOrder(2));
    EXPECT_EQ(Undo()->GetUndoCount(), steps + 1);

    // Delete Form: the set list records it; one undo brings the line back.
    ASSERT_TRUE(tool.DeleteForm());
    EXPECT_TRUE(Forms().empty());
    EXPECT_FALSE(tool.GetValues());
    Undo()->Undo();
    EXPECT_EQ(Forms().size(), 1u);
}

TEST_F(FormToolsTest, ThePanelGreysWithoutAFormAndSendsItsControlsToTheTool)
{
    ToolFormLine& tool = Open<ToolFormLine>(TOOL_FORM_LINE);
    auto* panel = dynamic_cast<FormDotsPanel*>(tool.GetPanel());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());
    EXPECT_FALSE(panel->GetIntervalSpin()->IsEnabled());
    EXPECT_TRUE(panel->GetButton(FormDotsPanel::kCreateNewForm)->IsEnabled());

    Draw(0, 0, 3, 0);
    tool.UpdateToolDisplay();
    EXPECT_TRUE(panel->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());
    EXPECT_EQ(panel->GetDotsSpin()->GetValue(), 6);
    // The 6 dots 3 paces apart span 5 x 3 x 0.1875 = 2.8125 of the 3 field units drawn.
    EXPECT_FLOAT_EQ(panel->GetFeetSpin()->GetValue(), 28.125f);
    EXPECT_EQ(panel->GetSlider()->GetMax(), 6);

    // The user sets 4 dots in the spin.
    panel->GetDotsSpin()->SetValue(4);
    wxSpinEvent spin(wxEVT_SPINCTRL, FormDotsPanel::kNumberOfDots);
    spin.SetEventObject(panel->GetDotsSpin());
    panel->GetDotsSpin()->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(LastForm<FormLine>()->GetNumberOfDots(), 4);
    EXPECT_EQ(panel->GetSlider()->GetMax(), 4);

    // A lock click the form refuses shows the form's state again.
    tool.ClickLock(FormLock::Length);
    panel->GetLock(FormLock::Interval)->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, FormDotsPanel::kLockInterval);
    click.SetEventObject(panel->GetLock(FormLock::Interval));
    panel->GetLock(FormLock::Interval)->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(panel->GetLock(FormLock::Interval)->GetValue());

    // "Create New Form" waits for the next press; the panel greys.
    wxCommandEvent create(wxEVT_BUTTON, FormDotsPanel::kCreateNewForm);
    create.SetEventObject(panel->GetButton(FormDotsPanel::kCreateNewForm));
    panel->GetButton(FormDotsPanel::kCreateNewForm)->GetEventHandler()->ProcessEvent(create);
    EXPECT_TRUE(tool.IsCreating());
    EXPECT_FALSE(panel->GetButton(FormDotsPanel::kDeleteForm)->IsEnabled());
}

TEST_F(FormToolsTest, AToolLetsGoOfTheOldDrillAndStaysOpen)
{
    ToolFormCircle& tool = Open<ToolFormCircle>(TOOL_FORM_CIRCLE);
    Draw(0, 0, 2, 0);
    EXPECT_TRUE(tool.Reset(ToolResetReason::DrillReplaced));
    EXPECT_EQ(tool.GetCurrentForm(), nullptr);
    EXPECT_FALSE(tool.IsCreating());
    // The form stays where it was: it is the old drill's.
    EXPECT_EQ(Forms().size(), 1u);

    tool.StartNewForm();
    EXPECT_TRUE(tool.Reset(ToolResetReason::SegmentSwitched));
    EXPECT_TRUE(tool.IsCreating());
}

}  // namespace
