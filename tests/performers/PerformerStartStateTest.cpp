// The count-event states a drill keeps: sets whose start states hold the same values share one, a write through
// GetEventState makes the set's own copy first, and a moment without an event to replay is the set's start state
// itself. Every value must read as if each set and each moment held a copy of its own.

#include "performers/PerformerDrillFixture.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEMarchingTechnique.h"
#include "support/PerformerJsonCopy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using qvt::test::PerformerDrillFixture;

namespace {

class PerformerStartStateTest : public PerformerDrillFixture {};

const CountEventState* Shared(const PerformerSetData& data)
{
    return data.GetSharedStartState().get();
}

TEST(StartStateSharingTest, ASharedStateIsCopiedBeforeItIsWritten)
{
    PerformerSetData first;
    PerformerSetData second;
    first.GetEventState()->GetUniformChange()->SetUniform("Red");
    second.TakeStartStateOf(first);
    ASSERT_EQ(Shared(second), Shared(first));

    second.GetEventState()->GetUniformChange()->SetUniform("Blue");
    EXPECT_NE(Shared(second), Shared(first));
    EXPECT_EQ(first.GetStartState().GetUniformChange()->GetUniform(), "Red");
    EXPECT_EQ(second.GetStartState().GetUniformChange()->GetUniform(), "Blue");

    // The previous set's state is taken when it holds the same values, copied into the set's own otherwise.
    PerformerSetData third;
    CountEventState blue;
    blue.GetUniformChange()->SetUniform("Blue");
    third.SetStartState(blue, &second);
    EXPECT_EQ(Shared(third), Shared(second));
    third.SetStartState(blue, &first);
    EXPECT_NE(Shared(third), Shared(first));
    EXPECT_EQ(third.GetStartState().GetUniformChange()->GetUniform(), "Blue");
    EXPECT_TRUE(third.ShareStartStateIfSame(second));
}

TEST(StartStateSharingTest, StatesAreTheSameOnlyWhenEveryValueIsTheSameToTheBit)
{
    const std::pair<const char*, std::function<void(CountEventState&)>> changes[] = {
        {"facing", [](CountEventState& s) { s.GetAngleUpperBody()->SetFacingType(FACING_DOT); }},
        {"upper angle", [](CountEventState& s) { s.GetAngleUpperBody()->SetAngle(45.0f); }},
        {"upper angle -0", [](CountEventState& s) { s.GetAngleUpperBody()->SetAngle(-0.0f); }},
        {"lower angle", [](CountEventState& s) { s.GetAngleLowerBody()->SetAngle(10.0f); }},
        {"equipment", [](CountEventState& s) { s.GetEquipmentChange()->SetEquipmentId(1805); }},
        {"animation", [](CountEventState& s) { s.GetAnimation()->SetAnimationName("wave"); }},
        {"fade", [](CountEventState& s) { s.GetAnimation()->SetFadeInTime(2.0f); }},
        {"pose", [](CountEventState& s) { s.GetInstrumentPose()->SetPoseType(POSE_PLAYING); }},
        {"pose animation", [](CountEventState& s) { s.GetInstrumentPose()->SetAnimationName("horn"); }},
        {"technique", [](CountEventState& s) { s.GetMarchingTechnique()->SetStyle(MARCH_CRAB); }},
        {"uniform", [](CountEventState& s) { s.GetUniformChange()->SetUniform("Red"); }},
        {"texture", [](CountEventState& s) { s.GetEquipmentTexture()->SetName("Silk"); }},
        {"texture kind", [](CountEventState& s) { s.GetEquipmentTexture()->SetEqType(EQ_TYPE_FLAG + 1); }},
        {"delay", [](CountEventState& s) { s.GetUniformChange()->SetDelay(0.5f); }},
        {"propagate", [](CountEventState& s) { s.GetAnimation()->SetPropagate(false); }},
        {"selection", [](CountEventState& s) { s.IncrementSelection(); }},
    };
    const CountEventState plain;
    EXPECT_TRUE(plain.HoldsSameAs(CountEventState()));
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        CountEventState changed;
        change(changed);
        EXPECT_FALSE(changed.HoldsSameAs(plain));
        EXPECT_FALSE(plain.HoldsSameAs(changed));
        CountEventState copy(changed);
        EXPECT_TRUE(copy.HoldsSameAs(changed));
    }
}

TEST_F(PerformerStartStateTest, EventsGivenToFollowingSetsLeaveRunsOfEqualSetsSharingOneState)
{
    // Set 4 starts as set 3 ends; an event at set 3, count 0 reaches both start states alike.
    performer->SetCountEvent(3, 0, std::make_unique<CEMarchingTechnique>(MARCH_CRAB));
    for (int set = 2; set <= 4; ++set) {
        SCOPED_TRACE(set);
        const PerformerSetData& data = *performer->GetSetData(set);
        const PerformerSetData& before = *performer->GetSetData(set - 1);
        EXPECT_EQ(Shared(data) == Shared(before), data.GetStartState().HoldsSameAs(before.GetStartState()));
    }
    EXPECT_EQ(performer->GetSetData(3)->GetStartState().GetMarchingTechnique()->GetStyle(), MARCH_CRAB);
    EXPECT_EQ(performer->GetSetData(4)->GetStartState().GetMarchingTechnique()->GetStyle(), MARCH_CRAB);
    EXPECT_NE(performer->GetSetData(2)->GetStartState().GetMarchingTechnique()->GetStyle(), MARCH_CRAB);
}

TEST_F(PerformerStartStateTest, AMomentWithoutAnEventToReplayIsTheSetsStartStateItself)
{
    // Set 4 has no events: every count there is its start state.
    for (int count = 0; count < 8; ++count) {
        performer->SetCurrentSetAndCount(4, count, false);
        EXPECT_EQ(&performer->GetCurrentStateValues(), Shared(*performer->GetSetData(4))) << count;
    }
    // Set 3 replays its uniform change from count 4 on: those moments are the performer's own.
    performer->SetCurrentSetAndCount(3, 5, false);
    EXPECT_NE(&performer->GetCurrentStateValues(), Shared(*performer->GetSetData(3)));
    EXPECT_EQ(qvt::test::UniformOf(performer->GetCurrentStateValues()), "Blue");

    // A write goes to the performer's own copy, never to the set's start state.
    performer->SetCurrentSetAndCount(4, 2, false);
    performer->GetCurrentState()->GetUniformChange()->SetUniform("Green");
    EXPECT_EQ(qvt::test::UniformOf(performer->GetCurrentStateValues()), "Green");
    EXPECT_EQ(qvt::test::UniformOf(performer->GetSetData(4)->GetStartState()), "Blue");
    EXPECT_EQ(performer->GetEventStateFlag(), 0);
    performer->IncrementEventSelection();
    EXPECT_EQ(performer->GetEventStateFlag(), 1);
    EXPECT_EQ(performer->GetSetData(4)->GetStartState().GetSelectionCount(), 0);
}

TEST_F(PerformerStartStateTest, AReadDrillSharesTheStatesOfSetsThatHoldTheSame)
{
    const auto read = PerformerJsonCopy(*performer);
    ASSERT_EQ(read->GetNumberOfSets(), performer->GetNumberOfSets());
    for (int set = 2; set <= read->GetNumberOfSets(); ++set) {
        SCOPED_TRACE(set);
        const PerformerSetData& data = *read->GetSetData(set);
        const PerformerSetData& before = *read->GetSetData(set - 1);
        EXPECT_EQ(Shared(data) == Shared(before), data.GetStartState().HoldsSameAs(before.GetStartState()));
        EXPECT_TRUE(data.GetStartState().HoldsSameAs(performer->GetSetData(set)->GetStartState()));
    }
}

} // namespace
