/*
 * Checks when a moment's event state is read straight from a shared start state and when it
 * becomes a copy of its own. Sharing points at the start state without copying; asking for the own
 * state, or resetting from the start, gives a separate one to write on. Delayed events hold on to
 * that own state, so a later share must not swap it out until they have landed. The second test
 * follows this through real event pumping: hand out, schedule, share, wait, share again.
 */
#include "setdata/MomentEventState.h"

#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountObject.h"
#include "setdata/CountEventState.h"
#include "setdata/ThreadCountEvent.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qvt::test::PumpEventsUntil;

long long TwentyMsPerCount()
{
    return 20;
}

std::shared_ptr<CountEventState> StartFacing(float angle)
{
    auto start = std::make_shared<CountEventState>();
    start->GetAngleUpperBody()->SetAngle(angle);
    return start;
}

// Schedules an upper-body turn to 90 degrees, a count late, on the state as playback does.
void ScheduleDelayedTurn(CountEventState& state)
{
    // The event sits at count 0 with a delay of 1 count; reading the status there queues the turn
    // on the state instead of applying it at once.
    CountObject count(0);
    count.AddEvent(std::make_unique<CEAngleUpperBody>(90.0f, FACING_SIDE1, 1.0f));
    count.GetCurrentStatus(state, true);
}

TEST(MomentEventStateTest, ASharedStateIsReadInPlaceAndCopiedInBeforeAnyWrite)
{
    const auto start = StartFacing(45.0f);
    MomentEventState moment;
    moment.Share(start);
    EXPECT_TRUE(moment.IsShared());
    EXPECT_EQ(&moment.Get(), start.get());
    EXPECT_FALSE(moment.OwnMayBePending()) << "a share that found no delayed events";

    moment.Own().GetAngleUpperBody()->SetAngle(180.0f);
    EXPECT_FALSE(moment.IsShared());
    EXPECT_TRUE(moment.OwnMayBePending());
    EXPECT_EQ(moment.Get().GetAngleUpperBody()->GetAngle(), 180.0f);
    EXPECT_EQ(start->GetAngleUpperBody()->GetAngle(), 45.0f) << "the shared start state is never written";

    MomentEventState other;
    other.Assign(moment);
    EXPECT_FALSE(other.IsShared()) << "a copy of an own state is an own state";
    EXPECT_EQ(other.Get().GetAngleUpperBody()->GetAngle(), 180.0f);
    // The moment has no delayed events, so it can go back to sharing, and assigning it then makes
    // the other share the same start object.
    moment.Share(start);
    other.Assign(moment);
    EXPECT_EQ(&other.Get(), start.get());
}

// Delayed events are aimed at the own state: while any is to land, a share copies the values in instead, however
// the own state was handed out for writing since the last share, and whatever shares came before.
TEST(MomentEventStateTest, WhileDelayedEventsAreToLandTheStateIsCopiedInNotShared)
{
    // At 20 ms a count, the one-count delay comes due about 20 ms after scheduling, which keeps
    // the wait short.
    qvt::SetMsPerCountSource(TwentyMsPerCount);
    const auto start = StartFacing(45.0f);
    struct Case {
        const char* handOut;
        bool sharedBefore;
    };
    for (const Case c : {Case{"Own", true}, Case{"Own", false}, Case{"Reset", true}, Case{"Reset", false}}) {
        SCOPED_TRACE(c.handOut + std::string(c.sharedBefore ? " after a share" : ""));
        MomentEventState moment;
        if (c.sharedBefore) {
            moment.Share(start);
            moment.Share(start);
            ASSERT_TRUE(moment.IsShared());
        }
        // The reference is kept past the next share, since the pending count is polled through it.
        CountEventState& own = std::string(c.handOut) == "Own" ? moment.Own() : moment.Reset(*start);
        ScheduleDelayedTurn(own);
        ASSERT_EQ(own.GetPendingDelayedEventCount(), 1);

        moment.Share(start);
        EXPECT_FALSE(moment.IsShared());
        EXPECT_EQ(moment.Get().GetAngleUpperBody()->GetAngle(), 45.0f) << "the start state's values, copied in";
        // The turn lands only while events are pumped, so 45 must be read before this wait and 90
        // after it.
        ASSERT_TRUE(PumpEventsUntil([&] { return own.GetPendingDelayedEventCount() == 0; }));
        EXPECT_EQ(moment.Get().GetAngleUpperBody()->GetAngle(), 90.0f) << "the turn lands on the state in force";

        moment.Share(start);
        EXPECT_EQ(&moment.Get(), start.get()) << "shared again once nothing is to land";
    }
    // The source is set by a free function, not on an object, so it is put back for the tests that
    // follow.
    qvt::SetMsPerCountSource(nullptr);
}

} // namespace
