// The performance-detail tool without windows: where the selection's events land over the tools' range, what
// each edit writes for a selection of both figures as one undo step that gives back what it replaced, the drag of
// the rotate handle, the step timing and holds, and what the panel reads at the current count.

#include "performertools/PerformanceDetail.h"

#include "RangeToolFixture.h"
#include "motion/MotionControl.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CountControl.h"
#include "setdata/PerformerSetData.h"
#include "support/JsonText.h"

#include <algorithm>
#include <functional>

using qvt::performertools::EventSpread;
using qvt::performertools::EventTime;
using qvt::performertools::PerformanceAction;
using qvt::performertools::PerformanceDetail;

namespace {

// Runs each edit of the performance-detail tool on a small drill and compares the result as text.
// Most tests select performers, aim the tool range, call a static function of PerformanceDetail,
// then check which performers hold an event, at which count, and how many undo steps came of it.
// The range and the current set and count are shared state that the edits read, so a test sets
// them before it calls an edit.
class PerformanceDetailTest : public qvt::test::RangeToolFixture {
protected:
    void SetRange(int fromSet, int fromCount, int untilSet, int untilCount)
    {
        Range().SetStart(SetSubsetCount(fromSet, fromCount, 0));
        Range().SetEnd(SetSubsetCount(untilSet, untilCount, 0));
    }
    // The performer's event of the type at exactly that count, as its file writes it; empty when there is none.
    std::string EventAt(int number, int set, int count, int type)
    {
        // The performer and the set must exist, since both are followed without a check. Only the
        // count may be missing: no entry at the count and an entry without this type both end as
        // the empty string, so a test can compare a performer who got nothing with "".
        const CountControl& events = *P(number)->GetSetData(set)->GetMotionControl()->GetCountControl();
        const CountObject* entry = events.GetCountObject(static_cast<short>(count));
        const CountEvent* event = entry ? entry->GetEvent(type) : nullptr;
        return event ? Text(*event) : std::string();
    }
    static std::string Text(const CountEvent& event)
    {
        // Events are compared through the JSON they write, so one comparison serves every event
        // type and covers each value the event emits. The document starts as an object because the
        // event adds its members to it, and its own allocator keeps their memory alive as long as
        // the document.
        rapidjson::Document document(rapidjson::kObjectType);
        event.EmitJsonRapid(document, document.GetAllocator());
        return qvt::test::JsonText(document);
    }
};

std::string Describe(const EventTime& t)
{
    return "(" + std::to_string(t.set) + ", " + std::to_string(t.count) + ", " + std::to_string(t.delay) + ")";
}

// Performer i stands i equal steps from From, the step being the range's length divided by one
// less than the number of performers. Five performers over six counts step by 6 / 4 = 1.5, so they
// stand at 0, 1.5, 3, 4.5 and 6; the whole part becomes the count and the rest the delay. Across a
// boundary the counts run on: from count 6 of set 1, two counts later is count 0 of set 2, not
// count 8 of set 1.
TEST_F(PerformanceDetailTest, TheSelectionIsSpreadOverTheRangeInWholeCountsAndDelays)
{
    // Sets 1 and 2 of 8 counts, set 3 the final picture (its count 0 is the drill's last count).
    const float third = 1.0f / 3.0f;
    // The list of expected times needs one entry for each performer, because the loop below
    // indexes it by performer without a bounds check.
    struct Case {
        const char* what;
        SetSubsetCount from, until;
        int performers;
        std::vector<EventTime> expected;
    };
    const Case cases[] = {
        {"a collapsed range", {2, 4, 1}, {2, 4, 1}, 3, {{2, 4, 0}, {2, 4, 0}, {2, 4, 0}}},
        {"five over six counts", {1, 0, 0}, {1, 6, 0}, 5, {{1, 0, 0}, {1, 1, .5f}, {1, 3, 0}, {1, 4, .5f}, {1, 6, 0}}},
        {"across a set boundary", {1, 6, 0}, {2, 2, 0}, 3, {{1, 6, 0}, {2, 0, 0}, {2, 2, 0}}},
        {"one performer lands at From", {1, 2, 0}, {2, 6, 1}, 1, {{1, 2, 0}}},
        // Seven counts over three steps: in single precision the last step comes out a hair short of Until.
        {"seven counts in thirds", {1, 1, 0}, {2, 0, 0}, 4, {{1, 1, 0}, {1, 3, third}, {1, 5, 2 * third}, {2, 0, 0}}},
        {"ending on the drill's last count", {2, 1, 0}, {3, 0, 0}, 4,
         {{2, 1, 0}, {2, 3, third}, {2, 5, 2 * third}, {3, 0, 0}}},
        {"the whole drill", {1, 0, 0}, {3, 0, 0}, 3, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {"a range that runs backwards", {2, 0, 0}, {1, 0, 0}, 3, {{2, 0, 0}, {1, 4, 0}, {1, 0, 0}}},
        {"an end beyond the drill stops at its last count", {2, 6, 1}, {5, 3, 0}, 2, {{2, 6, 0}, {3, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EventSpread spread(c.from, c.until, c.performers);
        for (int i = 0; i < c.performers; ++i) {
            const EventTime got = spread.GetEventTime(i);
            const EventTime& want = c.expected[static_cast<size_t>(i)];
            EXPECT_EQ(got.set, want.set) << i << " " << Describe(got);
            EXPECT_EQ(got.count, want.count) << i << " " << Describe(got);
            // The delay is compared with a tolerance because thirds have no exact float. Set and
            // count above are exact, which is what catches a last step falling short: it would
            // read as set 1, count 7 with a delay near 1 instead of set 2, count 0.
            EXPECT_FLOAT_EQ(got.delay, want.delay) << i << " " << Describe(got);
        }
    }
}

TEST_F(PerformanceDetailTest, EachEditWritesItsEventForTheSelectionAsOneStepThatGivesBackWhatItReplaced)
{
    // James, Sally, James, Sally, spread over set 1's counts 0, 2, 4 and 6; performer 1 already holds an event of
    // each kind at count 0, which the edit replaces.
    P(2)->SetModel("Sally");
    // With two Sallys among the four, the cases for the instrument pose, the equipment and the
    // drum set can show that only performers 1 and 3 are reached.
    P(4)->SetModel("Sally");
    Select({1, 2, 3, 4});
    SetRange(1, 0, 1, 6);
    // Six counts over three steps make 2 counts a step. The places are dealt to the whole
    // selection, not just to those reached: performer 3 stands at count 4 even where performer 2
    // is passed over.
    const int counts[] = {0, 2, 4, 6};
    // One edit with what it should leave behind. The edit's return value is the number of
    // performers reached, so it is checked against the length of that list.
    struct Case {
        const char* what;
        std::function<int()> edit;
        std::shared_ptr<CountEvent> written;  // as every reached performer holds it (no delay: whole steps)
        std::vector<int> reached;
        std::shared_ptr<CountEvent> before;   // what performer 1 held at count 0
    };
    PerformanceAction playing;
    playing.id = POSE_PLAYING;
    // The expected animation event below is built from this action's name, fade-in and propagate
    // flag; the id is not among its arguments.
    PerformanceAction kneel;
    kneel.id = POSE_OTHER3;
    kneel.name = "Kneel";
    kneel.fadeIn = 0.25f;
    kneel.propagate = false;
    // The event held before differs from the written one in every case, otherwise an undo that
    // restored nothing would pass. The two action lambdas capture by reference, so the actions
    // must stay alive until the loop has run.
    const Case cases[] = {
        {"upper body", [] { return PerformanceDetail::ApplyUpperBodyAngle(135, FACING_DOT_REVERSE); },
         std::make_shared<CEAngleUpperBody>(135.0f, FACING_DOT_REVERSE), {1, 2, 3, 4},
         std::make_shared<CEAngleUpperBody>(45.0f, FACING_SIDE1)},
        {"lower body", [] { return PerformanceDetail::ApplyLowerBodyAngle(90); },
         std::make_shared<CEAngleLowerBody>(90.0f), {1, 2, 3, 4}, std::make_shared<CEAngleLowerBody>(180.0f)},
        {"marching style", [] { return PerformanceDetail::ApplyMarchingStyle(MARCH_CRAB); },
         std::make_shared<CEMarchingTechnique>(MARCH_CRAB), {1, 2, 3, 4},
         std::make_shared<CEMarchingTechnique>(MARCH_STRAIGHT_LEG)},
        {"instrument pose", [&] { return PerformanceDetail::ApplyUpperAction(playing); },
         std::make_shared<CEInstrumentPose>(POSE_PLAYING), {1, 3}, std::make_shared<CEInstrumentPose>(POSE_POP)},
        {"lower-body animation", [&] { return PerformanceDetail::ApplyLowerAction(kneel); },
         std::make_shared<CEAnimation>(0.0f, "Kneel", 0.25f, false), {1, 2, 3, 4},
         std::make_shared<CEAnimation>(0.0f, "Sit", 0.5f, false)},
        {"equipment", [] { return PerformanceDetail::ApplyEquipment(1805); },
         std::make_shared<CEEquipmentChange>(1805), {1, 3}, std::make_shared<CEEquipmentChange>(1901)},
        {"drum set", [] { return PerformanceDetail::ApplyEquipmentTexture("Grey"); },
         std::make_shared<CEEquipmentTexture>("Grey", EQ_TYPE_DRUMSET), {1, 3},
         std::make_shared<CEEquipmentTexture>("Old", EQ_TYPE_DRUMSET)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old event goes in before the snapshot and the step count are taken. It is then part
        // of the state that undo has to give back, and placing it cannot be mistaken for the
        // edit's own step.
        P(1)->SetCountEvent(1, 0, c.before->Clone());
        const int type = c.written->GetType();
        const std::string before = Snapshot();
        const int steps = UndoSteps();

        EXPECT_EQ(c.edit(), static_cast<int>(c.reached.size()));
        // One step for the edit, whether it reached two performers or four.
        EXPECT_EQ(UndoSteps(), steps + 1);
        for (int i = 0; i < 4; ++i) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), i + 1) != c.reached.end();
            // Those not reached must hold no event of this type at their place, so an edit that
            // wrote to everyone fails here as well as on the returned number.
            EXPECT_EQ(EventAt(i + 1, 1, counts[i], type), reached ? Text(*c.written) : std::string())
                << "performer " << i + 1;
        }
        const std::string after = Snapshot();
        // This ends with the edit undone, which the check of performer 1's old event relies on. It
        // also lets the next case start without this edit's events.
        ExpectUndoRedoUndo(before, after);
        EXPECT_EQ(EventAt(1, 1, 0, type), Text(*c.before)) << "the replaced event is back";
    }
}

TEST_F(PerformanceDetailTest, NothingSelectedOrAnUnknownUniformRecordsNothing)
{
    // Both ends lie on count 2 of set 1, the count at which the uniform events are looked up at
    // the end.
    SetRange(1, 2, 1, 2);
    list->ClearSelection();
    const std::string before = Snapshot();
    EXPECT_EQ(PerformanceDetail::ApplyUpperBodyAngle(90, FACING_NONE), 0);
    EXPECT_EQ(PerformanceDetail::ApplyEquipment(1805), 0);
    EXPECT_EQ(PerformanceDetail::ApplyUniform("Quorvant"), PerformanceDetail::UniformResult::NoSelection);
    EXPECT_FALSE(PerformanceDetail::ApplyStepTiming(2.0f));
    EXPECT_EQ(Differences(Snapshot(), before), "");
    Select({1, 2});
    // The figure loads its uniforms to look for it; no performer is given anything.
    EXPECT_EQ(PerformanceDetail::ApplyUniform("No Such Uniform"), PerformanceDetail::UniformResult::NotFound);
    // Still zero after both halves of the test: neither the calls without a selection nor the
    // search for an unknown uniform left a step.
    EXPECT_EQ(UndoSteps(), 0);
    // Performer 1 already wears "Red" from this count in the fixture's drill, so the proof is that
    // this event is unchanged, while performer 2 must still have none.
    EXPECT_EQ(EventAt(1, 1, 2, CE_TYPE_UNIFORM_CHANGE), Text(CEUniformChange("Red")));
    EXPECT_EQ(EventAt(2, 1, 2, CE_TYPE_UNIFORM_CHANGE), "");
}

TEST_F(PerformanceDetailTest, AUniformOfTheFigureIsWornFromItsCount)
{
    P(2)->SetModel("Sally");
    Select({1, 2, 3});
    sets->SetCurrentSetAndCount(1, 3);
    // Collapsing takes the current set and count as both ends, so it has to follow the move to
    // count 3. All three performers then share that one place.
    PerformanceDetail::CollapseRange();
    ASSERT_EQ(PerformanceDetail::ApplyUniform("Quorvant"), PerformanceDetail::UniformResult::Applied);
    // The uniform in force is now the new one, although "Red" from count 2 is still in the
    // performer's events.
    EXPECT_EQ(PerformanceDetail::CurrentUniform(*P(1)), "Quorvant");
    EXPECT_EQ(EventAt(3, 1, 3, CE_TYPE_UNIFORM_CHANGE), Text(CEUniformChange("Quorvant")));
    EXPECT_EQ(EventAt(2, 1, 3, CE_TYPE_UNIFORM_CHANGE), "") << "another figure's uniform is not hers";
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PerformanceDetailTest, ADragOfTheRotateHandleIsOneStepEvenWhenCutShort)
{
    Select({1, 2, 3});
    sets->SetCurrentSetAndCount(2, 5);
    PerformanceDetail::CollapseRange();
    // Performer 2 starts with a different angle and facing at the very count of the drag, so
    // undoing must bring back an event for one performer and remove it for the others.
    P(2)->SetCountEvent(2, 5, std::make_unique<CEAngleUpperBody>(30.0f, FACING_DOT));
    const std::string before = Snapshot();
    {
        // The inner scope ends the drag through the destructor. The three angles belong to one
        // drag, so they make one step, and only the last, 270, remains in the events.
        qvt::performertools::UpperBodyTurn turn;
        for (float angle : {10.0f, 55.0f, 270.0f})
            EXPECT_TRUE(turn.Turn(angle));
        // No release: the tool closes under the drag.
    }
    EXPECT_EQ(UndoSteps(), 1);
    for (int number : {1, 2, 3})
        EXPECT_EQ(EventAt(number, 2, 5, CE_TYPE_ANGLE_UPPER_BODY), Text(CEAngleUpperBody(270.0f, FACING_NONE)));
    // Leaves the drag undone, so the count of undo steps is back at 0 and the two drags that
    // follow bring it to exactly 2.
    ExpectUndoRedoUndo(before, Snapshot());
    EXPECT_EQ(EventAt(2, 2, 5, CE_TYPE_ANGLE_UPPER_BODY), Text(CEAngleUpperBody(30.0f, FACING_DOT)));

    // Two drags are two steps.
    qvt::performertools::UpperBodyTurn turn;
    turn.Turn(90.0f);
    // Ending the drag closes its step; the next turn of the same object then opens a new one.
    turn.End();
    turn.Turn(180.0f);
    turn.End();
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(PerformanceDetailTest, ThePanelReadsTheNearestEntryAtOrBeforeTheCount)
{
    // Upper angle, lower angle and facing sit at different counts on purpose. Count 0 of set 1 has
    // no lower-body angle, so count 2 reads 10 for the upper body and 0 for the lower.
    Performer& p = *P(3);
    p.SetCountEvent(1, 0, std::make_unique<CEAngleUpperBody>(10.0f, FACING_SIDE2));
    p.SetCountEvent(1, 4, std::make_unique<CEAngleUpperBody>(200.0f, FACING_DOT_REVERSE));
    p.SetCountEvent(1, 4, std::make_unique<CEAngleLowerBody>(45.0f));
    p.SetCountEvent(2, 0, std::make_unique<CEMarchingTechnique>(MARCH_CRAB));
    p.SetCountEvent(2, 3, std::make_unique<CEMarchingTechnique>(MARCH_STRAIGHT_LEG));
    p.SetCountEvent(2, 5, std::make_unique<CEAnimation>(0.0f, "Sit"));
    struct Case {
        int set, count;
        float upper, lower;
        int facing;
        int style;
    };
    const Case cases[] = {
        {1, 4, 200, 45, FACING_DOT_REVERSE, MARCH_STRAIGHT_LEG},
        {1, 6, 200, 45, FACING_DOT_REVERSE, MARCH_STRAIGHT_LEG},  // nothing at 5 or 6: count 4's entry
        {1, 2, 10, 0, FACING_SIDE2, MARCH_STRAIGHT_LEG},
        // Count 5's entry holds only an animation: no angles there; the facing type is the set's start state's,
        // and the style is the one in force when the set begins.
        {2, 6, 0, 0, FACING_DOT_REVERSE, MARCH_CRAB},
        {2, 4, 0, 0, FACING_DOT_REVERSE, MARCH_CRAB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + "/" + std::to_string(c.count));
        EXPECT_FLOAT_EQ(PerformanceDetail::UpperAngleAt(p, c.set, c.count), c.upper);
        EXPECT_FLOAT_EQ(PerformanceDetail::LowerAngleAt(p, c.set, c.count), c.lower);
        EXPECT_EQ(PerformanceDetail::FacingTypeAt(p, c.set, c.count), c.facing);
        // The style is asked for by set alone. Set 2 therefore reads crab in both of its cases,
        // though its entry at count 3 changes to straight leg.
        EXPECT_EQ(PerformanceDetail::MarchingStyleAt(p, c.set), c.style);
    }
    // The multipliers 0.5, 1 and 2 each have a choice of their own, while 1.25 and 0.25 share one.
    for (auto [multiplier, choice] : std::vector<std::pair<float, int>>{{0.5f, 1021}, {1.0f, 1023}, {2.0f, 1025},
                                                                       {1.25f, 1026}, {0.25f, 1026}})
        EXPECT_EQ(PerformanceDetail::StepTimingChoice(multiplier), choice) << multiplier;
}

TEST_F(PerformanceDetailTest, StepTimingAndHoldsOfTheCurrentSubsetAreOneStepEach)
{
    Select({1, 2});
    sets->SetCurrentSetAndCount(1, 2);
    const std::string before = Snapshot();
    ASSERT_TRUE(PerformanceDetail::ApplyStepTiming(1.5f));
    EXPECT_FLOAT_EQ(P(1)->GetStepMultiplier(1, 0), 1.5f);
    EXPECT_FLOAT_EQ(P(2)->GetStepMultiplier(1, 0), 1.5f);
    EXPECT_FLOAT_EQ(P(3)->GetStepMultiplier(1, 0), 1.0f) << "not selected";
    EXPECT_EQ(UndoSteps(), 1);
    ExpectUndoRedoUndo(before, Snapshot());

    // A stepoff of 3 in an 8-count subset whose ending hold is 6 leaves one count of movement.
    P(1)->SetSubholdEnd(1, 0, 6);
    // Of 8 counts, 3 go to the stepoff and one must stay for movement, so the ending hold shrinks
    // from 6 to 8 - 3 - 1 = 4. The value set last wins and the other gives way.
    ASSERT_TRUE(PerformanceDetail::SetStepoffCount(3));
    EXPECT_EQ(P(1)->GetSubholdStart(1, 0), 3);
    EXPECT_EQ(P(1)->GetSubholdEnd(1, 0), 4);
    EXPECT_EQ(P(2)->GetSubholdStart(1, 0), 3);
    // The same rule the other way round: an ending hold of 6 leaves 8 - 6 - 1 = 1 for the stepoff.
    ASSERT_TRUE(PerformanceDetail::SetEndingHoldLength(6));
    EXPECT_EQ(P(1)->GetSubholdStart(1, 0), 1);
    EXPECT_EQ(P(1)->GetSubholdEnd(1, 0), 6);
    // Two undos, one for each hold edit, return to the ending hold of 6 that was set directly and
    // to no stepoff, which may be stored as zero or a negative number.
    UndoSingleton::GetInstance()->Undo();
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(P(1)->GetSubholdEnd(1, 0), 6);
    EXPECT_LE(P(1)->GetSubholdStart(1, 0), 0);
}

TEST_F(PerformanceDetailTest, OpeningCollapsesTheRangeUnsnappedAndUnlocked)
{
    sets->SetCurrentSetAndCount(2, 5);
    SetRange(1, 0, 3, 0);
    // The range is made wide and locked first, so the collapse has to work on a locked range and
    // also leave it unlocked.
    Range().SetLocked(true);
    PerformanceDetail::CollapseRange();
    EXPECT_EQ(Range().GetStart(), sets->GetCurrentSetSubsetCount());
    EXPECT_EQ(Range().GetEnd(), sets->GetCurrentSetSubsetCount());
    // Count 5 of set 2 lies in its second subset, so the collapsed range must carry the subset as
    // well as the set and count.
    EXPECT_EQ(Range().GetStart().GetSubset(), 1);
    EXPECT_FALSE(Range().GetSnapToSets());
    EXPECT_FALSE(Range().IsLocked());
}

}  // namespace
