// The revert tool: the target's place and steps in the tools' range with the pinned end, Skip Over and Step
// Through forward and back as one undo step, and the panel's label, enabling and close after the revert.

#include "performertools/ToolRevert.h"

#include "RangeToolFixture.h"
#include "edits/History.h"
#include "foundation/Bezier.h"
#include "tools/PanelClick.h"
#include "tools/ToolTestSupport.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"

using qvt::performertools::RevertTarget;

namespace {

class ToolRevertTest : public qvt::test::RangeToolFixture {};

// Sets count from 1 here and subsets from 0, so {2, 1} is the second subset of set 2, which the
// panel labels "Set 2 Subset A".
struct Moment {
    int set;
    int subset;
};

TEST_F(ToolRevertTest, TheTargetOpensOnThePreviousSubsetAndStepsWithinTheShow)
{
    struct Case {
        Moment current;
        // Where the target stands right after construction, before any step: one subset back from
        // the current one, or the current one itself at the start of the show.
        Moment opened;
        const char* steps;  // '<' previous, '>' next
        Moment after;
    };
    // The show in these cases runs 1/0, 2/0, 2/1, 3/0. From 3/0 the target opens on 2/1, so "<<<<"
    // goes to 2/0 and 1/0 and then stays there for the two steps left over.
    const Case cases[] = {
        {{1, 0}, {1, 0}, "<", {1, 0}},       // the first subset of the show stays
        {{2, 0}, {1, 0}, ">>", {2, 1}},
        {{2, 1}, {2, 0}, "", {2, 0}},        // the previous subset of the same set
        {{3, 0}, {2, 1}, "<<<<", {1, 0}},    // the last subset of the previous set, then back to the start
        {{3, 0}, {2, 1}, ">>>", {3, 0}},     // the last subset of the show stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current.set) + "/" + std::to_string(c.current.subset) + " " + c.steps);
        // The current moment has to be set before the target is built, because the constructor
        // takes both the pinned end and the opening subset from it.
        sets->SetCurrentSetSubsetAndCount(c.current.set, c.current.subset, 0);
        {
            RevertTarget target;
            EXPECT_TRUE(Range().IsEndLocked());
            // SetSubsetCount takes the count before the subset, while SetCurrentSetSubsetAndCount
            // takes the subset first. The count is counted from the start of the set, hence the
            // conversion through GetCountInSet.
            EXPECT_EQ(Range().GetEnd(), SetSubsetCount(c.current.set, sets->GetCountInSet(c.current.set, c.current.subset, 0), c.current.subset));
            EXPECT_EQ(target.Range().GetSet(), c.opened.set);
            EXPECT_EQ(target.Range().GetSubset(), c.opened.subset);
            for (const char* step = c.steps; *step; ++step)
                *step == '<' ? target.Range().Previous() : target.Range().Next();
            EXPECT_EQ(target.Range().GetSet(), c.after.set);
            EXPECT_EQ(target.Range().GetSubset(), c.after.subset);
            // Stepping the target also moves the start of the tools' range, to the count within
            // its set at which the target subset begins.
            EXPECT_EQ(Range().GetStart().GetCount(), sets->GetCountInSet(c.after.set, c.after.subset, 0));
        }
        // The target went out of scope with the inner block, so this sees the range as its
        // destructor left it.
        EXPECT_FALSE(Range().IsEndLocked()) << "closing lets go of the end";
    }
}

TEST_F(ToolRevertTest, SkipOverAndStepThroughForwardAndBackAreOneUndoStep)
{
    struct Case {
        Moment current;
        Moment target;
        bool stepThrough;
        // Performer 1 where the revert puts it: the current subset and the subsets between.
        std::vector<std::pair<Moment, VECTOR3>> reverted;
        // Subsets between target and current that Skip Over must leave alone. Step Through
        // rewrites them all, so its cases have none.
        std::vector<std::pair<Moment, VECTOR3>> untouched;
    };
    // Performer 1's places in sets 1 and 3, the two targets. Reverting 3/0 to set 1 with Step
    // Through puts (0, 0, 0) into 3/0, 2/0 and 2/1; Skip Over writes it to 3/0 alone and 2/0 keeps
    // (0, 4, 0).
    const VECTOR3 set1(0, 0, 0);
    const VECTOR3 set3(1, 8, 0);
    const Case cases[] = {
        {{3, 0}, {1, 0}, false, {{{3, 0}, set1}}, {{{2, 0}, VECTOR3(0, 4, 0)}, {{2, 1}, VECTOR3(2, 6, 0)}}},
        {{3, 0}, {1, 0}, true, {{{3, 0}, set1}, {{2, 0}, set1}, {{2, 1}, set1}}, {}},
        {{1, 0}, {3, 0}, false, {{{1, 0}, set3}}, {{{2, 0}, VECTOR3(0, 4, 0)}}},
        {{1, 0}, {3, 0}, true, {{{1, 0}, set3}, {{2, 0}, set3}, {{2, 1}, set3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current.set) + " from " + std::to_string(c.target.set) +
                     (c.stepThrough ? " step through" : " skip over"));
        SetUp();  // a fresh drill for each case
        sets->SetCurrentSetSubsetAndCount(c.current.set, c.current.subset, 0);
        Select({1, 4});
        RevertTarget target;
        // Only the set is compared, which is enough because sets 1 and 3 have a single subset.
        // From current 3/0 the target opens on 2/1 and takes two steps back to 1/0; from 1/0 it
        // opens on 1/0 and takes three steps forward to 3/0.
        while (target.Range().GetSet() != c.target.set)
            c.target.set < c.current.set ? target.Range().Previous() : target.Range().Next();
        ASSERT_TRUE(target.CanRevert());
        // Taken after the selection and the stepping, so that the two snapshots differ by the
        // revert alone.
        const std::string before = Snapshot();
        ASSERT_TRUE(target.Perform(c.stepThrough));
        const std::string after = Snapshot();
        EXPECT_EQ(UndoSteps(), 1);
        for (const auto& [moment, position] : c.reverted)
            EXPECT_EQ(P(1)->GetPosition(moment.set, moment.subset), position) << moment.set << "/" << moment.subset;
        for (const auto& [moment, position] : c.untouched)
            EXPECT_EQ(P(1)->GetPosition(moment.set, moment.subset), position) << moment.set << "/" << moment.subset;
        // Performer 2 keeps its own place in the current set, (3, 8, 0) in set 3 or (2, 0, 0) in
        // set 1.
        EXPECT_EQ(P(2)->GetPosition(c.current.set, c.current.subset),
                  c.current.set == 3 ? VECTOR3(3, 8, 0) : VECTOR3(2, 0, 0)) << "not selected";
        ExpectUndoRedoUndo(before, after);
    }
}

TEST_F(ToolRevertTest, UndoingAStepThroughBringsBackTheCurvesItStraightened)
{
    struct Case {
        Moment current;
        Moment target;
    };
    // Forward and backward, the walk lays straight paths over set 2, where performer 1 walks a curve.
    const Case cases[] = {{{3, 0}, {1, 0}}, {{1, 0}, {3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current.set) + " from " + std::to_string(c.target.set));
        SetUp();  // a fresh drill for each case
        // The curve starts and ends on the positions performer 1 already has at 2/0 and 2/1, and
        // only the middle point (5, 3, 0) bends it away from the straight line.
        auto curve = std::make_shared<Bezier>(
            std::vector<VECTOR3>{P(1)->GetPosition(2, 0), VECTOR3(5, 3, 0), P(1)->GetPosition(2, 1)});
        curve->SetSegmentTypeAfter(BezierPartCurve, 0);
        curve->Recalculate();
        P(1)->SetPath(2, curve, 0);
        sets->SetCurrentSetSubsetAndCount(c.current.set, c.current.subset, 0);
        Select({1, 2});
        RevertTarget target;
        while (target.Range().GetSet() != c.target.set)
            c.target.set < c.current.set ? target.Range().Previous() : target.Range().Next();
        const std::string before = Snapshot();
        ASSERT_TRUE(target.Perform(true));
        const std::string after = Snapshot();
        // If the revert changed nothing, the undo and redo comparison below would pass without
        // proving anything.
        ASSERT_NE(before, after);
        ExpectUndoRedoUndo(before, after);
    }
}

TEST_F(ToolRevertTest, NothingIsRecordedWithoutASelectionOrOnTheCurrentSubset)
{
    sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    RevertTarget target;
    EXPECT_FALSE(target.CanRevert()) << "no selection";
    EXPECT_FALSE(target.Perform(true));
    // The target was built while nothing was selected; CanRevert looks at the selection when it is
    // called, so the same target becomes usable.
    Select({2});
    EXPECT_TRUE(target.CanRevert());
    target.Range().Next();  // onto the current subset
    EXPECT_FALSE(target.CanRevert());
    // Later in the current subset is still the current subset.
    sets->SetCurrentSetAndCount(2, 2);
    EXPECT_FALSE(target.Perform(false));
    // A refused Perform must leave no empty undo step behind and must not mark the drill as
    // changed.
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_TRUE(qvt::edits::History::OfDrill().IsSaved());
}

TEST_F(ToolRevertTest, ThePanelNamesTheTargetAndClosesAfterTheRevert)
{
    qvt::test::FakeToolFrame frame(m_window);
    // The panel asks for its close through the tool singleton's frame, so the fake one has to be
    // in place before the revert is clicked.
    ToolSingleton::GetInstance()->SetFrame(&frame);
    sets->SetCurrentSetSubsetAndCount(3, 0, 0);
    Select({1});
    auto* panel = new ToolRPanel(m_window);
    m_window->Show();
    EXPECT_EQ(panel->GetTargetLabel()->GetLabel(), "Set 2 Subset A");
    EXPECT_TRUE(panel->GetStepThrough()->GetValue());
    EXPECT_FALSE(panel->GetSkipOver()->GetValue());
    EXPECT_TRUE(panel->GetRevertButton()->IsEnabled());

    qvt::test::ClickControl(panel->FindWindow(ToolRPanel::kPreviousId));
    EXPECT_EQ(panel->GetTargetLabel()->GetLabel(), "Set 2");
    qvt::test::ClickControl(panel->FindWindow(ToolRPanel::kNextId));
    // From 2/0 the first click reaches 2/1 and this one 3/0, the current subset, where there is
    // nothing to revert to.
    qvt::test::ClickControl(panel->FindWindow(ToolRPanel::kNextId));
    EXPECT_EQ(panel->GetTargetLabel()->GetLabel(), "Set 3");
    EXPECT_FALSE(panel->GetRevertButton()->IsEnabled()) << "the target is the current subset";

    // The moment moves: the pinned end follows, the target stays.
    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    panel->UpdateToolDisplay();
    EXPECT_EQ(Range().GetEnd(), SetSubsetCount(1, 0, 0));
    EXPECT_EQ(panel->GetTargetLabel()->GetLabel(), "Set 3");
    // The target, set 3, now lies after the current moment, so the click below reverts set 1 to a
    // later set.
    ASSERT_TRUE(panel->GetRevertButton()->IsEnabled());

    qvt::test::ClickControl(panel->GetRevertButton());
    EXPECT_EQ(P(1)->GetPosition(1, 0), VECTOR3(1, 8, 0));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved()) << "the drill counts as changed";
    // The panel does not close itself during the click: it queues the default tool on the frame,
    // exactly once.
    EXPECT_EQ(frame.m_queued, std::vector<int>{TOOL_DEFAULT});
    // The frame is a local of this test and the singleton outlives it, so the pointer is taken
    // back before the frame goes.
    ToolSingleton::GetInstance()->SetFrame(nullptr);
}

}  // namespace
