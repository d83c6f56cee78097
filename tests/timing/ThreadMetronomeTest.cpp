// The metronome's beats keep the phase of the set's first count, however late the thread starts.

#include "timing/ThreadMetronome.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

TEST(ThreadMetronomeTest, ALateStartKeepsThePhaseOfTheFirstBeat)
{
    using Start = ThreadMetronome::Start;
    struct Case {
        int periodMs;
        int lateMs;
        Start start;
    };
    const Case cases[] = {
        {500, 0, {0, 0}},
        {500, ThreadMetronome::kLateBeatMs, {0, 0}},  // a frame late: the first beat sounds at once
        {500, 51, {1, 449}},                          // longer: the second beat, on its time
        {500, 520, {1, 0}},                           // the second beat is itself a little late: at once
        {500, 551, {2, 449}},
        {375, 3400, {9, 0}},                          // 9 x 375 = 3375, 25 ms ago
        {500, 3400, {7, 100}},
        {1000, -20, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.periodMs << " ms a beat, " << c.lateMs << " ms late");
        EXPECT_EQ(ThreadMetronome::StartFor(c.periodMs, c.lateMs), c.start);
    }
}

// A second's beat due 990 ms ago is left out; the thread sounds the next one only and ends.
TEST(ThreadMetronomeTest, ABeatLongPastIsLeftOutAndTheNextSounds)
{
    std::atomic<int> beeps{0};
    ThreadMetronome::SetBeepHook([&beeps] { ++beeps; });
    ThreadMetronome metronome(std::make_shared<std::atomic<bool>>(true), 60.0f, 2, 990);
    EXPECT_EQ(metronome.GetStart(), (ThreadMetronome::Start{1, 10}));
    ASSERT_TRUE(metronome.Run());
    EXPECT_TRUE(qvt::test::WaitUntil([&] { return metronome.IsFinished(); }));
    EXPECT_EQ(beeps, 1);
    ThreadMetronome::SetBeepHook(nullptr);

    ThreadMetronome silent(std::make_shared<std::atomic<bool>>(true), 60.0f, 2, 1990);
    EXPECT_FALSE(silent.HasBeatsLeft()) << "every beat of the set lies in the past";
}

} // namespace
