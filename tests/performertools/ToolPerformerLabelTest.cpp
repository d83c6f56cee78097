// The performer-label tool: label angles and the side of the dot they put the label on, the length with its floor,
// Update All and the form placement as one undo step each, a drag that moves the selected labels in parallel, and
// the panel's controls against the drill and the settings they write.

#include "performertools/ToolPerformerLabel.h"

#include "edits/History.h"
#include "foundation/GlobalSettings.h"
#include "support/TestLog.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "undo/UndoFixture.h"

#include <wx/clrpicker.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <map>

using qvt::performertools::LabelDrag;
using qvt::performertools::LabelPlacement;

namespace {

class ToolPerformerLabelTest : public qvt::test::UndoFixture {
protected:
    static qvt::edits::History& Drill() { return qvt::edits::History::OfDrill(); }
    // Where the views draw the performer's label at the current subset, from its dot.
    VECTOR2 Anchor(int number)
    {
        int subset = 0;
        const int set = sets->GetCurrentSet(&subset);
        const VECTOR2 offset = P(number)->GetShownLabelOffset(set, subset);
        return VECTOR2(-offset.x / 100.0f, -offset.y / 100.0f);
    }
    float Length(int number, int set = 1, int subset = 0) { return P(number)->GetLabelLength(set, subset); }
    VECTOR2 Direction(int number, int set = 1, int subset = 0)
    {
        VECTOR2 direction;
        return P(number)->GetLabelDirection(direction, set, subset);
    }
    static void ExpectNear(const VECTOR2& actual, const VECTOR2& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
    }
};

TEST_F(ToolPerformerLabelTest, AnAngleAimsTheSelectedLabelsToItsSideOfTheDot)
{
    const float r = std::sqrt(0.5f);
    const struct {
        double angle;
        VECTOR2 anchor;  // the side of the dot, for a label of length 100
    } cases[] = {
        {0, {0, -1}},     // in front of the performer, below the dot on the page
        {90, {1, 0}},     // its right
        {180, {0, 1}},    // behind it
        {270, {-1, 0}},
        {360, {0, -1}},   // the same as 0
        {-90, {-1, 0}},   // the same as 270
        {45, {r, -r}},
        {225, {-r, r}},
    };
    Select({1, 3});
    P(1)->SetLabel(VECTOR2(1, 0), 100.0f, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        LabelPlacement placement;
        placement.ApplyAngle(c.angle);
        ExpectNear(Anchor(1), c.anchor);
        EXPECT_EQ(Length(1), 100.0f) << "the length stays";
        // A label nothing had placed starts from where it was shown: 40 from the dot.
        ExpectNear(Anchor(3), c.anchor * 0.4f);
        EXPECT_EQ(Direction(2), VECTOR2(0, 0)) << "not selected";
    }
    EXPECT_EQ(UndoSteps(), 8) << "every angle is a step";
    EXPECT_FALSE(LabelPlacement().ApplyAngle(225)) << "the angle in force again moves nothing";
    EXPECT_EQ(UndoSteps(), 8);

    // Turning the spin on and on is one step, which gives the label of before it back.
    const int steps = UndoSteps();
    LabelPlacement spin;
    for (int angle = 1; angle <= 5; ++angle)
        spin.ApplyAngle(angle, true);
    EXPECT_EQ(UndoSteps(), steps + 1);
    Drill().Undo();
    ExpectNear(Anchor(1), VECTOR2(-r, r));

    Select({});
    EXPECT_FALSE(LabelPlacement().ApplyAngle(90));
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ToolPerformerLabelTest, TheLengthStopsAtNothingAndEachPressIsOneStep)
{
    const float step = LabelPlacement::kLengthStep;
    P(1)->SetLabel(VECTOR2(0, 1), 10.0f, 1, 0);
    P(2)->SetLabel(VECTOR2(1, 0), 30.0f, 1, 0);
    Select({1, 2, 4});
    Drill().MarkSaved();

    ASSERT_TRUE(LabelPlacement::ChangeLength(-step));
    EXPECT_EQ(Length(1), 0.0f) << "not -5";
    EXPECT_EQ(Length(2), 15.0f);
    EXPECT_EQ(Length(4), 25.0f) << "from where the unplaced label was shown";
    EXPECT_EQ(Anchor(1), VECTOR2(0, 0)) << "a label at length 0 stays on its dot";
    EXPECT_FALSE(Drill().IsSaved());
    EXPECT_EQ(UndoSteps(), 1);

    ASSERT_TRUE(LabelPlacement::ChangeLength(step));
    EXPECT_EQ(Length(1), 15.0f);
    Drill().Undo();
    EXPECT_EQ(Length(1), 0.0f);
    Drill().Undo();
    EXPECT_EQ(Length(1), 10.0f) << "one undo gives every selected label its length back";
    EXPECT_EQ(Length(2), 30.0f);
    EXPECT_EQ(Direction(4), VECTOR2(0, 0)) << "and the unplaced label is unplaced again";
    Drill().Redo();
    EXPECT_EQ(Length(1), 0.0f);
    EXPECT_EQ(Length(2), 15.0f);

    // Shortening labels that are all on their dots moves nothing and records nothing.
    Select({1});
    const int steps = UndoSteps();
    EXPECT_FALSE(LabelPlacement::ChangeLength(-step));
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ToolPerformerLabelTest, UpdateAllCopiesThePlacementIntoEverySubsetAsOneStep)
{
    // Performer 1 walks four subsets: set 1, set 2 (two subsets) and set 3.
    P(1)->SetLabel(VECTOR2(0, -1), 20.0f, 3, 0);
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    P(1)->SetLabel(VECTOR2(-1, 0), 55.0f, 2, 1);
    P(4)->SetLabel(VECTOR2(0, 1), 12.0f, 2, 0);
    Select({1, 4});
    const std::string before = Snapshot();

    ASSERT_TRUE(LabelPlacement::UpdateAllSets());
    for (const auto& [set, subset] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {3, 0}}) {
        SCOPED_TRACE(std::to_string(set) + "/" + std::to_string(subset));
        EXPECT_EQ(Direction(1, set, subset), VECTOR2(-1, 0));
        EXPECT_EQ(Length(1, set, subset), 55.0f);
    }
    // Performer 4 has no second subset in set 2: its placement there is the one of its set.
    EXPECT_EQ(Length(4, 3, 0), 12.0f);
    EXPECT_EQ(Length(5, 3, 0), 0.0f) << "not selected";
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(LabelPlacement::UpdateAllSets()) << "a second copy changes nothing";

    Drill().Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "");
    Drill().Redo();
    EXPECT_EQ(Length(1, 1, 0), 55.0f);
}

TEST_F(ToolPerformerLabelTest, FormsPlaceTheLabelsOfTheSelectedPerformersOnThem)
{
    // In set 1 the line form holds all five performers, from (0, 0) to (8, 0).
    Select({2, 3});
    qvt::test::LogCapture log;
    const auto forms = LabelPlacement::FindAttachedForms(*list->GetSelection(false));
    ASSERT_EQ(forms.size(), 1u) << "each form once";
    EXPECT_EQ(forms[0], line);
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const qvt::test::LogLine& line) {
                                return line.level == wxLOG_Warning &&
                                       line.text.find("form 'Form 1 Set 1 Subset 0' not added") != std::string::npos;
                            }),
              1);

    LabelPlacement placement;
    ASSERT_TRUE(placement.ChooseSide(false));
    EXPECT_FALSE(line->GetLabelSide());
    EXPECT_EQ(Length(2), 30.0f);
    ExpectNear(Anchor(2), VECTOR2(0, -0.3f));
    EXPECT_EQ(Length(1), 0.0f) << "on the form, not selected";
    ASSERT_TRUE(placement.ChooseSide(true));
    ExpectNear(Anchor(2), VECTOR2(0, 0.3f));
    ASSERT_TRUE(placement.ToggleAlternate());
    EXPECT_TRUE(line->GetLabelAlternate());
    ExpectNear(Anchor(2), VECTOR2(0, 0.3f));  // dot 1 keeps its side
    ExpectNear(Anchor(3), VECTOR2(0, -0.3f));  // dot 2 turns
    EXPECT_EQ(UndoSteps(), 3);

    Drill().Undo();
    EXPECT_FALSE(line->GetLabelAlternate());
    ExpectNear(Anchor(3), VECTOR2(0, 0.3f));
    Drill().Undo();
    EXPECT_FALSE(line->GetLabelSide());

    // The side and alternation turn without a selection too, so that the controls stay in step with them.
    Select({});
    EXPECT_FALSE(placement.ToggleAlternate());
    EXPECT_FALSE(placement.IsAlternate());
    EXPECT_FALSE(placement.ChooseSide(false));
    EXPECT_FALSE(placement.IsSide1());
    // Performers on no form change nothing.
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    Select({2});
    EXPECT_FALSE(placement.FollowForm());
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(ToolPerformerLabelTest, ADragMovesTheGrabbedLabelAndTheSelectedOnesInParallel)
{
    P(1)->SetLabel(VECTOR2(0, 1), 40.0f, 1, 0);
    P(2)->SetLabel(VECTOR2(1, 0), 20.0f, 1, 0);
    Select({1, 2});
    struct Case {
        int grabbed;
        std::vector<int> moving;
    };
    for (const Case& c : {Case{2, {1, 2}}, Case{4, {4}}}) {
        SCOPED_TRACE(c.grabbed);
        std::map<int, VECTOR2> before;
        for (int n = 1; n <= kPerformers; ++n)
            before[n] = Anchor(n);
        const int steps = UndoSteps();
        LabelDrag drag;
        drag.Grab(P(c.grabbed), VECTOR3(3, 3, 0));
        drag.Step(VECTOR3(3.5f, 3, 0));
        drag.Step(VECTOR3(4, 2, 7));
        EXPECT_TRUE(drag.Release());
        for (int n = 1; n <= kPerformers; ++n) {
            const bool moves = std::find(c.moving.begin(), c.moving.end(), n) != c.moving.end();
            ExpectNear(Anchor(n), moves ? before[n] + VECTOR2(1, -1) : before[n]);
        }
        EXPECT_EQ(UndoSteps(), steps + 1) << "the drag is one step";
        Drill().Undo();
        for (int n : c.moving)
            ExpectNear(Anchor(n), before[n]);
    }

    // Onto the dot itself: no length, pointing along +x.
    LabelDrag drag;
    const VECTOR2 anchor = Anchor(1);
    drag.Grab(P(1), VECTOR3(anchor.x, anchor.y, 0));
    drag.Step(VECTOR3(0, 0, 0));
    drag.Release();
    EXPECT_EQ(Length(1), 0.0f);
    EXPECT_EQ(Direction(1), VECTOR2(1, 0));

    // A press that moved nothing records nothing.
    const int steps = UndoSteps();
    drag.Grab(P(3), VECTOR3(1, 1, 0));
    drag.Step(VECTOR3(1, 1, 0));
    EXPECT_FALSE(drag.Release());
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ToolPerformerLabelTest, ThePanelEditsTheDrillAndTheSettings)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetLabelColour(VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
    settings->SetAdjustLabelsOnForms(false);
    auto* window = new wxFrame(nullptr, wxID_ANY, "labels");
    auto* panel = new ToolPLPanel(window);
    panel->UpdateToolDisplay();
    EXPECT_FALSE(panel->GetFollowFormButton()->IsEnabled()) << "nothing selected: the Labels section is greyed";
    EXPECT_TRUE(panel->GetColourPicker()->IsEnabled());
    EXPECT_EQ(panel->GetColourPicker()->GetColour(), wxColour(51, 51, 51));
    EXPECT_FALSE(panel->GetAdjustOnForms()->GetValue());

    P(2)->SetLabel(VECTOR2(0, 1), 30.0f, 1, 0);
    Select({2});
    panel->UpdateToolDisplay();
    EXPECT_TRUE(panel->GetFollowFormButton()->IsEnabled());
    // The top-left button: 225 degrees, shown in the spin.
    wxCommandEvent press(wxEVT_BUTTON, ToolPLPanel::kFirstDirectionId);
    press.SetEventObject(panel->GetDirectionButton(0));
    panel->GetDirectionButton(0)->ProcessWindowEvent(press);
    EXPECT_EQ(panel->GetRotation()->GetValue(), 225);
    const float r = std::sqrt(0.5f);
    ExpectNear(Anchor(2), VECTOR2(-r, r) * 0.3f);
    // -135 typed into the spin is the same direction.
    P(2)->SetLabel(VECTOR2(0, 1), 30.0f, 1, 0);
    panel->GetRotation()->SetValue(-135);
    wxSpinEvent spin(wxEVT_SPINCTRL, ToolPLPanel::kRotationId);
    spin.SetEventObject(panel->GetRotation());
    panel->GetRotation()->ProcessWindowEvent(spin);
    ExpectNear(Anchor(2), VECTOR2(-r, r) * 0.3f);

    // The colour goes to the settings at once and to the file with their next save; the switch to the file at once.
    const wxString file = GlobalSettings::GetConfigFilePath();
    wxRemoveFile(file);
    wxColourPickerEvent picked(panel->GetColourPicker(), panel->GetColourPicker()->GetId(), wxColour(255, 0, 0));
    panel->GetColourPicker()->ProcessWindowEvent(picked);
    const VECTOR4 red = settings->GetLabelColour();
    EXPECT_EQ(std::vector<float>({red[0], red[1], red[2], red[3]}), std::vector<float>({1, 0, 0, 1}));
    EXPECT_FALSE(wxFileExists(file));
    panel->GetAdjustOnForms()->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, panel->GetAdjustOnForms()->GetControl()->GetId());
    check.SetInt(1);
    panel->GetAdjustOnForms()->GetControl()->ProcessWindowEvent(check);
    EXPECT_TRUE(settings->GetAdjustLabelsOnForms());
    EXPECT_TRUE(wxFileExists(file));
    window->Destroy();
    GlobalSettings::DestroyInstance();
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetAdjustLabelsOnForms());
}

}  // namespace
