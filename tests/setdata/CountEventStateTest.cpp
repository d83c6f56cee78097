/*
 * Checks the object that holds one count event of each kind, and the delayed events that are
 * written into it later. The first tests fill a state through ApplyEvent, copying or JSON and
 * compare whole states by their JSON text. The playback tests fix the milliseconds per count, let
 * a count push its events into the state with GetCurrentStatus, and then run the GUI event loop
 * until nothing is pending. An event stops waiting when its delay is over, but stays pending until
 * the GUI thread applies or the state cancels it.
 */
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/ThreadCountEvent.h"
#include "support/JsonText.h"
#include "support/Wait.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/app.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

std::string StateJson(const CountEventState& state)
{
    return qvt::test::EmitJsonText(state);
}

using qvt::test::PumpEventsUntil;

// The source installed below is a function that takes no argument, so the value it reports has to
// live outside it.
long long g_msPerCount = 0;
long long TestMsPerCount()
{
    return g_msPerCount;
}

// Playback's milliseconds per count for one test.
class ScopedMsPerCount {
public:
    explicit ScopedMsPerCount(long long ms)
    {
        // Set before the source is installed, so that its first call already reports this test's
        // number.
        g_msPerCount = ms;
        qvt::SetMsPerCountSource(TestMsPerCount);
    }
    // Runs on each way out of a test, including a failed ASSERT. The tests declare this object
    // before the state, so the state is destroyed first, while the source is still installed.
    ~ScopedMsPerCount() { qvt::SetMsPerCountSource(nullptr); }
};

} // namespace

TEST(CountEventStateTest, HoldsOneDefaultEventOfEveryKindAtFixedPositions)
{
    CountEventState state;
    EXPECT_EQ(state.GetSelectionCount(), 0);
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), MARCH_STRAIGHT_LEG);
    EXPECT_EQ(state.GetInstrumentPose()->GetPoseType(), POSE_ATTENTION);
    EXPECT_EQ(state.GetAnimation()->GetFadeInTime(), 0.5f);

    // Each typed getter must return the very object that the lookup by code returns, not an equal
    // copy.
    const std::pair<int, CountEvent*> typed[] = {
        {1700, state.GetAngleUpperBody()}, {1701, state.GetAngleLowerBody()},   {1702, state.GetEquipmentChange()},
        {1704, state.GetAnimation()},      {1705, state.GetInstrumentPose()},   {1706, state.GetMarchingTechnique()},
        {1707, state.GetUniformChange()},  {1708, state.GetEquipmentTexture()},
    };
    for (const auto& entry : typed) {
        EXPECT_EQ(state.GetEventOfType(entry.first), entry.second) << entry.first;
        EXPECT_EQ(entry.second->GetType(), entry.first);
    }
    // 1703 is the equipment change's slot.
    EXPECT_EQ(state.GetEventOfType(1703), state.GetEquipmentChange());
    // 1699 and 1709 lie just outside the range 1700 to 1708.
    for (int code : {0, 1699, 1709})
        EXPECT_EQ(state.GetEventOfType(code), nullptr) << code;
}

TEST(CountEventStateTest, ApplyingAnEventChangesOnlyItsKind)
{
    CountEventState state;
    const std::string before = StateJson(state);
    // The pointer is taken first to show that ApplyEvent writes into the existing slot object, so
    // pointers from the getters stay valid.
    CountEvent* held = state.GetAngleLowerBody();
    {
        // The event is gone before the checks, so reading 30 afterwards needs a copy of its values
        // in the state.
        CEAngleLowerBody event(30.0f, 0.0f);
        state.ApplyEvent(event);
    }
    EXPECT_EQ(state.GetAngleLowerBody(), held);
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 30.0f);
    // Putting angle and delay back to 0 must restore the first snapshot exactly, which shows that
    // no other kind was touched by either call.
    state.ApplyEvent(CEAngleLowerBody(0.0f, 0.0f));
    EXPECT_EQ(StateJson(state), before);
}

TEST(CountEventStateTest, CopyAndAssignment)
{
    CountEventState original;
    original.ApplyEvent(CEUniformChange("Gold"));
    original.SetSelectionCount(2);
    original.SetHolding(true);

    CountEventState copy(original);
    EXPECT_EQ(StateJson(copy), StateJson(original));
    EXPECT_EQ(copy.GetSelectionCount(), 2);
    EXPECT_TRUE(copy.IsHolding());
    // The copy owns its own event objects; shared ones would let the later "Blue" show up in it.
    EXPECT_NE(copy.GetUniformChange(), original.GetUniformChange());

    CountEventState assigned;
    // Assignment differs from copy construction: it fills the target's existing event objects and
    // takes the selection count, but leaves the target's own holding flag, here false although the
    // original's is true.
    CountEvent* held = assigned.GetUniformChange();
    assigned = original;
    EXPECT_EQ(assigned.GetUniformChange(), held);
    EXPECT_EQ(assigned.GetUniformChange()->GetUniform(), "Gold");
    EXPECT_EQ(assigned.GetSelectionCount(), 2);
    EXPECT_FALSE(assigned.IsHolding());

    original.ApplyEvent(CEUniformChange("Blue"));
    EXPECT_EQ(copy.GetUniformChange()->GetUniform(), "Gold");
    EXPECT_EQ(assigned.GetUniformChange()->GetUniform(), "Gold");
}

TEST(CountEventStateTest, JsonWritesEveryKindAndReadsOnlyWhatIsThere)
{
    CountEventState state;
    state.ApplyEvent(CEMarchingTechnique(MARCH_CRAB));
    state.ApplyEvent(CEEquipmentTexture("Snare", EQ_TYPE_DRUMSET));
    rapidjson::Document doc(rapidjson::kObjectType);
    state.EmitJsonRapid(doc, doc.GetAllocator());
    ASSERT_TRUE(doc.HasMember("eventState"));
    const rapidjson::Value& written = doc["eventState"];
    std::vector<std::string> keys;
    for (const auto& member : written.GetObject())
        keys.push_back(member.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"angleUpperBody", "angleLowerBody", "equipmentChange", "animationEvent",
                                              "equipmentPose", "marchingTechnique", "uniformChange",
                                              "equipmentTexture"}));

    CountEventState read;
    // Writing wraps the kinds in "eventState", but reading expects the inner object, so the member
    // is passed and not the whole document.
    read.ImportJsonRapid(written);
    EXPECT_EQ(StateJson(read), StateJson(state));

    CountEventState partial;
    // A value other than the default, since a reset of the kinds missing from the JSON would
    // otherwise go unseen.
    partial.ApplyEvent(CEAngleLowerBody(15.0f));
    rapidjson::Document only;
    only.Parse(R"({"marchingTechnique": {"style": "bicycle"}})");
    partial.ImportJsonRapid(only);
    EXPECT_EQ(partial.GetMarchingTechnique()->GetStyle(), MARCH_BICYCLE);
    EXPECT_EQ(partial.GetAngleLowerBody()->GetAngle(), 15.0f);
    EXPECT_EQ(partial.GetInstrumentPose()->GetPoseType(), POSE_ATTENTION);
}

TEST(CountEventStateTest, DelayIsCountsTimesMillisecondsPerCountUpToFiveSeconds)
{
    struct Case {
        double delay;
        long long msPerCount;
        int sleepMs;
    };
    // 10 counts of 500 ms give exactly 5000, which is still accepted. 10.002 counts give 5001 and
    // yield 0: a delay over the limit is dropped, not shortened to it. Negative, huge and NaN
    // delays also end as 0.
    const Case cases[] = {
        {1.5, 500, 750},  {10.0, 500, 5000}, {10.002, 500, 0}, {20.0, 500, 0},
        {-1.0, 500, 0},   {0.333, 1000, 333}, {2.0, 0, 0},     {1e30, 500, 0},
        {std::numeric_limits<double>::quiet_NaN(), 500, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvt::DelayedEventSleepMs(c.delay, c.msPerCount), c.sleepMs) << c.delay << " x " << c.msPerCount;
}

TEST(CountEventStateTest, DuringPlaybackADelayedEventIsAppliedLaterOnTheGuiThreadInCountOrder)
{
    ScopedMsPerCount playback(20);
    CountObject count(4);
    count.AddEvent(std::make_unique<CEAngleLowerBody>(30.0f, 1.5f));
    count.AddEvent(std::make_unique<CEUniformChange>("Gold", 0.0f));
    count.AddEvent(std::make_unique<CEMarchingTechnique>(MARCH_CRAB));
    count.GetEvent(CE_TYPE_MARCHING_TECHNIQUE)->SetDelay(20.0f); // beyond 5 s: no wait at all

    CountEventState state;
    count.GetCurrentStatus(state, true);
    // Events without a delay apply at once; the delayed ones wait for their hand-over.
    EXPECT_EQ(state.GetUniformChange()->GetUniform(), "Gold");
    // These checks do not race with the delay, because the hand-over is applied on the GUI thread
    // and its event loop has not run yet.
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 0.0f);
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), MARCH_STRAIGHT_LEG);
    EXPECT_EQ(state.GetPendingDelayedEventCount(), 2);

    ASSERT_TRUE(PumpEventsUntil([&] { return state.GetPendingDelayedEventCount() == 0; }));
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 30.0f);
    // The whole event is applied, its delay of 1.5 counts included.
    EXPECT_EQ(state.GetAngleLowerBody()->GetDelay(), 1.5f);
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), MARCH_CRAB);
}

TEST(CountEventStateTest, ADelayedEventAppliesTheValueItWasScheduledWith)
{
    ScopedMsPerCount playback(10);
    CountControl control;
    control.AddEvent(0, std::make_unique<CEUniformChange>("Gold", 1.0f));
    CountEventState state;
    control.GetCurrentStatus(0, state, true);

    // The designer changes the event, or undoes it, while the delay runs.
    static_cast<CEUniformChange*>(control.GetEvent(0, CE_TYPE_UNIFORM_CHANGE))->SetUniform("Edited");
    // The count goes away before the event lands, so the scheduled event cannot lean on the
    // count's own object.
    control.RemoveCount(0);

    ASSERT_TRUE(PumpEventsUntil([&] { return state.GetPendingDelayedEventCount() == 0; }));
    EXPECT_EQ(state.GetUniformChange()->GetUniform(), "Gold");
}

TEST(CountEventStateTest, AssigningTheStateKeepsItsPendingDelayedEvents)
{
    ScopedMsPerCount playback(10);
    CountEventState state;
    CountObject count(0);
    count.AddEvent(std::make_unique<CEAngleUpperBody>(45.0f, FACING_SIDE1, 2.0f));
    count.GetCurrentStatus(state, true);
    // The next set starts from a fresh copy of its start state; the delayed event still lands.
    state = CountEventState();
    // Pending events belong to the object and not to its assigned value. Had the assignment
    // cleared them, the pump would return at once and the angle would still be 0.
    ASSERT_TRUE(PumpEventsUntil([&] { return state.GetPendingDelayedEventCount() == 0; }));
    EXPECT_EQ(state.GetAngleUpperBody()->GetAngle(), 45.0f);
    EXPECT_EQ(state.GetAngleUpperBody()->GetFacingType(), FACING_SIDE1);
}

TEST(CountEventStateTest, DestroyingTheStateStopsItsWaitingDelayedEvents)
{
    // Four seconds to wait; the state goes away first. Its destructor stops and joins the thread, and nothing
    // is written afterwards.
    ScopedMsPerCount playback(1000);
    CountObject count(0);
    count.AddEvent(std::make_unique<CEAngleLowerBody>(30.0f, 4.0f));
    auto state = std::make_unique<CountEventState>();
    count.GetCurrentStatus(*state, true);
    // Makes sure that a delayed event is really outstanding when the state is destroyed.
    ASSERT_EQ(state->GetPendingDelayedEventCount(), 1);
    state.reset();
    // Runs whatever may still be queued. No expectation follows, so a late write would show only
    // as a crash or in a memory checker.
    wxTheApp->ProcessPendingEvents();
}

TEST(CountEventStateTest, DestroyingTheStateAfterTheHandOverWasQueuedIsHarmless)
{
    // No wait at all: the thread queues its hand-over at once. The state goes away before the GUI thread runs
    // it; the queued hand-over must find nothing to write into.
    ScopedMsPerCount playback(0);
    CountObject count(0);
    count.AddEvent(std::make_unique<CEAngleLowerBody>(30.0f, 1.0f));
    count.AddEvent(std::make_unique<CEUniformChange>("Gold", 1.0f));
    auto state = std::make_unique<CountEventState>();
    count.GetCurrentStatus(*state, true);
    // Waits without running the event loop, so both hand-overs stay in the queue; the pending
    // count of 2 confirms it.
    ASSERT_TRUE(qvt::test::WaitUntil([&] { return state->GetWaitingDelayedEventCount() == 0; }));
    ASSERT_EQ(state->GetPendingDelayedEventCount(), 2);
    state.reset();

    // A new state at the same place in memory is not touched by them either.
    auto next = std::make_unique<CountEventState>();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(next->GetAngleLowerBody()->GetAngle(), 0.0f);
    EXPECT_TRUE(next->GetUniformChange()->GetUniform().empty());
}

TEST(CountEventStateTest, CancelledDelayedEventsNeverApply)
{
    ScopedMsPerCount playback(0);
    CountObject count(0);
    count.AddEvent(std::make_unique<CEAngleLowerBody>(30.0f, 1.0f));
    CountEventState state;
    count.GetCurrentStatus(state, true);
    ASSERT_TRUE(qvt::test::WaitUntil([&] { return state.GetWaitingDelayedEventCount() == 0; }));
    // Cancelling must also reach an event whose wait is over and whose hand-over is already
    // queued. The pending count drops at once, before the loop runs.
    state.CancelDelayedEvents();
    EXPECT_EQ(state.GetPendingDelayedEventCount(), 0);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 0.0f);
}
