// The switch performers tool: the spin's range from the selection, Until's steps, and switches among two and
// three performers over a span, forward and back, each one undo step that undoes with the complement.

#include "performertools/ToolSwitchPerformer.h"

#include "RangeToolFixture.h"
#include "edits/History.h"
#include "edits/PerformerEdits.h"
#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "undo/StructureEdits.h"
#include "tools/PanelClick.h"
#include "tools/mySkinButtons.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <algorithm>

namespace {

// Tests the tool at two levels: the first two tests press the panel's own buttons, the later ones
// call SwitchSelection directly. In both, the current moment is From, the selection says who takes
// part, and Until comes from the panel's steps or from the call's arguments. The tests that switch
// read positions or subsets and take a snapshot before the edit, look at the drill after it, and
// then pass both states to ExpectUndoRedoUndo.
class ToolSwitchPerformerTest : public qvt::test::RangeToolFixture {
protected:
    ToolSwPPanel* OpenPanel()
    {
        auto* panel = new ToolSwPPanel(m_window);
        m_window->Show();
        return panel;
    }
    void Click(ToolSwPPanel* panel, int id) { qvt::test::ClickControl(panel->FindWindow(id)); }
    static void SpinUp(mySpinCtrl* spin)
    {
        // Calls the spin's handler directly with a default event, so a press needs no pointer
        // input and takes effect before the next line.
        wxCommandEvent up;
        spin->OnButtonUp(up);
    }
};

TEST_F(ToolSwitchPerformerTest, TheSpinFollowsTheSelectionAndUntilStepsWithinTheShow)
{
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    Select({3});
    ToolSwPPanel* panel = OpenPanel();
    EXPECT_TRUE(Range().IsStartLocked());
    EXPECT_EQ(panel->GetFromLabel()->GetLabel(), "Set 2 Subset A");
    EXPECT_EQ(panel->GetUntilLabel()->GetLabel(), "Set 2 Subset A");
    EXPECT_FALSE(panel->GetRotateBy()->IsEnabled()) << "one performer";
    EXPECT_FALSE(panel->GetSwitchButton()->IsEnabled());

    Select({1, 2, 3, 4, 5});
    panel->UpdateToolDisplay();
    EXPECT_TRUE(panel->GetSwitchButton()->IsEnabled());
    auto* spin = panel->GetRotateBy();
    // Starting from 1, a spin that wrapped round would go 2, 3, 4, 1, 2, 3 in six presses; ending
    // on 4 shows that it stops at its upper end.
    for (int i = 0; i < 6; ++i)
        SpinUp(spin);
    EXPECT_EQ(spin->GetValue(), 4) << "five performers rotate by 1 to 4";
    Select({1, 2});
    // Two performers leave 1 as the only rotation, so the 4 still standing from the larger
    // selection has to be brought down when the display is updated.
    panel->UpdateToolDisplay();
    EXPECT_EQ(spin->GetValue(), 1) << "a value beyond the smaller selection comes back into range";

    struct Step {
        int id;
        const char* until;
    };
    // Each step starts where the one before it ended, the first from Set 2 Subset A, so the order
    // of the rows matters. Steps go by subset, not by set: Previous from Set 3 lands on Set 2
    // Subset A. The checks after the loop rely on Until being left there.
    const Step steps[] = {
        {ToolSwPPanel::kNextId, "Set 3"},  {ToolSwPPanel::kNextId, "Set 3"},   // the end of the show stays
        {ToolSwPPanel::kFirstId, "Set 1"}, {ToolSwPPanel::kPreviousId, "Set 1"},
        {ToolSwPPanel::kLastId, "Set 3"},  {ToolSwPPanel::kPreviousId, "Set 2 Subset A"},
    };
    for (const Step& step : steps) {
        Click(panel, step.id);
        EXPECT_EQ(panel->GetUntilLabel()->GetLabel(), step.until) << step.id;
    }
    // The moment moves: From follows, Until stays.
    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    panel->UpdateToolDisplay();
    // The start was reported as locked when the panel opened, yet it still follows the current
    // moment once the panel updates.
    EXPECT_EQ(Range().GetStart(), SetSubsetCount(1, 0, 0));
    EXPECT_EQ(panel->GetFromLabel()->GetLabel(), "Set 1");
    EXPECT_EQ(panel->GetUntilLabel()->GetLabel(), "Set 2 Subset A");

    // Destroying a child window deletes it at once, unlike a top-level window, so the next line
    // can already check that the lock on the range's start went with the panel.
    panel->Destroy();
    EXPECT_FALSE(Range().IsStartLocked());
}

TEST_F(ToolSwitchPerformerTest, SwitchesAmongTwoAndThreeOverTheSpanAndUndoesWithTheComplement)
{
    struct Case {
        std::vector<int> selected;
        int rotation;
        int from;   // sets: From, Until
        int until;
        // Who stands where performer n stood, in order of the selection, in the sets of the span.
        std::vector<int> takesFrom;
    };
    // The performer at place i of the selection takes over from place (i + rotation) modulo the
    // size. With 1, 2, 3 and a rotation of 1, performer 1 goes where 2 stood, 2 where 3 stood and
    // 3 where 1 stood; with a rotation of 2 the sources are 3, 1, 2.
    const Case cases[] = {
        {{1, 2}, 1, 2, 3, {2, 1}},
        {{1, 2, 3}, 1, 2, 3, {2, 3, 1}},
        {{1, 2, 3}, 2, 2, 3, {3, 1, 2}},
        {{1, 2, 3}, 1, 3, 2, {2, 3, 1}},   // Until before From: the same span
        {{4, 5}, 1, 3, 3, {5, 4}},         // Until on From: that subset alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.selected) + " by " + std::to_string(c.rotation) + " from " +
                     std::to_string(c.from) + " until " + std::to_string(c.until));
        // The expectation of exactly one undo step holds in every round only if the undo list
        // starts empty again.
        SetUp();  // a fresh drill for each case
        // Positions before the switch, in the order of the selection. They have to be read now,
        // because the switch overwrites them.
        std::vector<VECTOR3> at3;
        for (int n : c.selected)
            at3.push_back(P(n)->GetPosition(3, 0));
        const VECTOR3 firstAt1 = P(c.selected[0])->GetPosition(1, 0);
        // A new panel takes both From and Until from the current moment, so the moment and the
        // selection are set before it opens.
        sets->SetCurrentSetSubsetAndCount(c.from, 0, 0);
        Select(c.selected);
        ToolSwPPanel* panel = OpenPanel();
        // Loops until the set is reached instead of pressing a fixed number of times: from set 2
        // to set 3 takes two presses, since Subset A lies between. When From and Until are the
        // same set, nothing is pressed.
        while (panel->GetUntil().GetSet() != c.until)
            Click(panel, c.until > c.from ? ToolSwPPanel::kNextId : ToolSwPPanel::kPreviousId);
        // The spin starts at 1, so a rotation of 2 needs a single press.
        for (int i = 1; i < c.rotation; ++i)
            SpinUp(panel->GetRotateBy());
        ASSERT_EQ(panel->GetRotateBy()->GetValue(), c.rotation);
        // Taken after the panel has been set up, so the two snapshots enclose nothing but the
        // press of the switch button.
        const std::string before = Snapshot();
        qvt::test::ClickControl(panel->GetSwitchButton());
        const std::string after = Snapshot();
        ASSERT_EQ(UndoSteps(), 1);
        EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved());
        for (size_t i = 0; i < c.selected.size(); ++i) {
            // Turns a performer's number into a place in the selection, by which at3 is indexed.
            // For the selection 4, 5 the first source is performer 5, found at place 1, so
            // performer 4 must stand at at3[1].
            const size_t source = static_cast<size_t>(
                std::find(c.selected.begin(), c.selected.end(), c.takesFrom[i]) - c.selected.begin());
            EXPECT_EQ(P(c.selected[i])->GetPosition(3, 0), at3[source]) << "performer " << c.selected[i];
        }
        EXPECT_EQ(P(c.selected[0])->GetPosition(1, 0), firstAt1) << "set 1 lies outside the span";
        ExpectUndoRedoUndo(before, after);
    }
}

TEST_F(ToolSwitchPerformerTest, AnUntilInALaterSubsetKeepsTheSubsetsOfItsSetInOrder)
{
    struct Case {
        int fromSet;
        int fromSubset;
    };
    // Until is the third subset of set 2; From lies in an earlier set or at the start of the same one.
    const Case cases[] = {{1, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.fromSet) + "/" + std::to_string(c.fromSubset));
        SetUp();  // a fresh drill for each case
        ASSERT_TRUE(qvt::undo::InsertSubsetAt(2, 1, 6));
        for (int n : {1, 2}) {
            // Inserting a subset into the drill does not give it to the performers, so each one
            // needs its own before a position can be set there. The positions come out as (1, 7)
            // and (3, 7), different for the two so that a switch changes them.
            P(n)->InsertSubset(2, 2, 6);
            P(n)->SetPosition(VECTOR3(2.0f * n - 1, 7, 0), 2, 2);
        }
        const VECTOR3 firstAt21 = P(1)->GetPosition(2, 1);
        const VECTOR3 secondAt21 = P(2)->GetPosition(2, 1);
        sets->SetCurrentSetSubsetAndCount(c.fromSet, c.fromSubset, 0);
        Select({1, 2});
        const std::string before = Snapshot();
        // The arguments are the rotation, then Until's set and subset; From is the current moment
        // set above.
        ASSERT_TRUE(qvt::edits::SwitchSelection(1, 2, 2));
        const std::string after = Snapshot();
        // Reads the subset numbers in the order the list holds them. A motion object put back at
        // the end instead of in its place would give 0, 2, 1.
        for (int n : {1, 2}) {
            std::vector<int> subsets;
            for (const auto& object : P(n)->GetSetData(2)->GetMotionControl()->GetMOList())
                subsets.push_back(object->GetSubset());
            EXPECT_EQ(subsets, (std::vector<int>{0, 1, 2})) << "performer " << n;
        }
        // Subset 1 lies strictly inside both spans, so these two lines show that the switch
        // reaches what is between From and Until as well as the ends.
        EXPECT_EQ(P(1)->GetPosition(2, 1), secondAt21);
        EXPECT_EQ(P(2)->GetPosition(2, 1), firstAt21);
        ExpectUndoRedoUndo(before, after);
    }
}

TEST_F(ToolSwitchPerformerTest, UndoTakesBackTheSubsetsTheSwitchGave)
{
    struct Case {
        std::pair<int, int> from;  // set, subset
        std::pair<int, int> until;
    };
    // The drill's third subset of set 2, which no performer has, is Until or From.
    const Case cases[] = {{{1, 0}, {2, 2}}, {{2, 2}, {1, 0}}, {{2, 0}, {2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from.first) + "/" + std::to_string(c.from.second) + " until " +
                     std::to_string(c.until.first) + "/" + std::to_string(c.until.second));
        SetUp();  // a fresh drill for each case
        ASSERT_TRUE(qvt::undo::InsertSubsetAt(2, 1, 6));
        // Makes sure the case starts without the subset; otherwise the check after the switch
        // would prove nothing.
        ASSERT_FALSE(P(1)->HasSubset(2, 2));
        sets->SetCurrentSetSubsetAndCount(c.from.first, c.from.second, 0);
        Select({1, 2});
        const std::string before = Snapshot();
        ASSERT_TRUE(qvt::edits::SwitchSelection(1, c.until.first, c.until.second));
        EXPECT_TRUE(P(1)->HasSubset(2, 2));
        ExpectUndoRedoUndo(before, Snapshot());
        // The helper ends with the switch undone, so the subset that the switch added must be gone
        // from the performer again.
        EXPECT_FALSE(P(1)->HasSubset(2, 2));
    }
}

TEST_F(ToolSwitchPerformerTest, NothingIsRecordedWithFewerThanTwoOrAGoneUntil)
{
    Select({1});
    EXPECT_FALSE(qvt::edits::SwitchSelection(1, 3, 0));
    Select({1, 2});
    // Two performers and a rotation of 1 are valid, so only the absent set can be the reason for
    // refusing.
    EXPECT_FALSE(qvt::edits::SwitchSelection(1, 7, 0)) << "no set 7";
    // With two performers a rotation of 2 makes each one its own source, as (i + 2) modulo 2 is i.
    EXPECT_FALSE(qvt::edits::SwitchSelection(2, 3, 0)) << "a rotation by the whole group moves nobody";
    EXPECT_EQ(UndoSteps(), 0);
}

}  // namespace
