// The performer's count events: propagation into following sets' start states, deletion falling back to the
// previous event or the default, moving, defaults per instrument and the rebuilding of start states.

#include "foundation/FieldServices.h"
#include "performers/PerformerDrillFixture.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEMarchingTechnique.h"

#include <gtest/gtest.h>

#include <set>

using qvt::test::PerformerDrillFixture;
using qvt::test::UniformOf;

namespace {

class PerformerEventsTest : public PerformerDrillFixture {
protected:
    std::vector<std::string> StartUniforms()
    {
        std::vector<std::string> names;
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
            names.push_back(UniformOf(Start(set)).ToStdString());
        return names;
    }
    std::vector<float> StartUpperAngles()
    {
        std::vector<float> angles;
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
            angles.push_back(Start(set).GetAngleUpperBody()->GetAngle());
        return angles;
    }
};

class EquipmentTable : public qvt::FieldServices {
public:
    int GetEquipmentTextureId(const wxString& name) const override
    {
        return name == "Snare" ? 1850 : name == "Tuba" ? 1900 : 0;
    }
    wxString GetEquipmentTextureName(int) const override { return "None"; }
};

} // namespace

TEST_F(PerformerEventsTest, PropagationStopsAtTheNextSetThatHoldsTheKind)
{
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Red", "Red", "Red", "Blue"}));
    EXPECT_EQ(StartUpperAngles(), (std::vector<float>{0, 90, 90, 90}));

    // Set 3 holds a later uniform event: the propagation reaches its start and stops there.
    performer->SetCountEvent(2, 0, std::make_unique<CEUniformChange>("Green"));
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Red", "Green", "Green", "Blue"}));

    // Before a later event of the same set: only the event list changes.
    performer->SetCountEvent(3, 2, std::make_unique<CEUniformChange>("Gold"));
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Red", "Green", "Green", "Blue"}));
    EXPECT_TRUE(Events(3).HasEvent(1707, 2));

    // A delayed event at count 0 leaves its own set's start and reaches the following sets.
    performer->SetCountEvent(2, 0, std::make_unique<CEAngleUpperBody>(45.0f, 0, 2.0f));
    EXPECT_EQ(StartUpperAngles(), (std::vector<float>{0, 90, 45, 45}));

    // A set that does not exist stores nothing.
    performer->SetCountEvent(9, 0, std::make_unique<CEUniformChange>("Lost"));
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Red", "Green", "Green", "Blue"}));
}

TEST_F(PerformerEventsTest, DeletingFallsBackToThePreviousEventThenTheDefault)
{
    performer->DeleteEvent(3, 4, 1707);
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Red", "Red", "Red", "Red"}));

    performer->DeleteEvent(1, 0, 1707);
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Quorvant", "Quorvant", "Quorvant", "Quorvant"}));
    EXPECT_FALSE(Events(1).HasEvent(1707, 0));

    // A lower-body event is never carried on again by deleting a later one.
    performer->SetCountEvent(1, 2, std::make_unique<CEAngleLowerBody>(30.0f));
    performer->SetCountEvent(2, 0, std::make_unique<CEAngleLowerBody>(60.0f));
    performer->DeleteEvent(2, 0, 1701);
    EXPECT_EQ(Start(3).GetAngleLowerBody()->GetAngle(), 60.0f);
    At(1, 5);
    EXPECT_EQ(performer->GetCurrentState()->GetAngleLowerBody()->GetAngle(), 30.0f);
}

TEST_F(PerformerEventsTest, MovingAnEvent)
{
    performer->MoveEvent(1705, 2, 0, 2, 0);
    EXPECT_TRUE(Events(2).HasEvent(1705, 0));

    performer->MoveEvent(1705, 3, 2, 2, 0);
    EXPECT_FALSE(Events(2).HasEvent(1705, 0));
    EXPECT_TRUE(Events(3).HasEvent(1705, 2));
    EXPECT_EQ(Start(2).GetInstrumentPose()->GetPoseType(), 1710);
    EXPECT_EQ(Start(3).GetInstrumentPose()->GetPoseType(), 1710);
    EXPECT_EQ(Start(4).GetInstrumentPose()->GetPoseType(), 1711);

    int set = 0;
    int count = 0;
    EXPECT_TRUE(performer->FindPreviousEvent(1707, 3, 4, set, count));
    EXPECT_EQ(set, 1);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(performer->FindPreviousEvent(1705, 3, 2, set, count));
    EXPECT_EQ(set, -1);
}

TEST_F(PerformerEventsTest, DefaultsFollowTheInstrument)
{
    EquipmentTable table;
    qvt::FieldServices* previous = qvt::SetFieldServices(&table);
    struct Case {
        const char* instrument;
        int style;
    };
    for (const Case& c : {Case{"Snare", 1721}, Case{"Tuba", 1720}}) {
        performer->SetInstrument(c.instrument);
        performer->SetDefaultEventValue(1706);
        EXPECT_EQ(Start(1).GetMarchingTechnique()->GetStyle(), c.style) << c.instrument;
        EXPECT_EQ(Start(3).GetMarchingTechnique()->GetStyle(), c.style) << c.instrument;
        EXPECT_FALSE(Events(1).HasEvent(1706, 0));
    }
    EXPECT_EQ(Start(2).GetEquipmentChange()->GetEquipmentId(), 1900);
    qvt::SetFieldServices(previous);

    performer->SetDefaultEventValue(1701);
    EXPECT_TRUE(Events(1).HasEvent(1701, 0));
}

// The start states follow from the events of every earlier set, also for a range that starts late.
TEST_F(PerformerEventsTest, RebuildingStartStatesCarriesTheEarlierSets)
{
    for (int set = 2; set <= 4; ++set) {
        Start(set).GetUniformChange()->SetUniform("Stale");
        Start(set).GetAngleUpperBody()->SetAngle(-1.0f);
    }
    performer->RebuildStartStates(3, 4);
    EXPECT_EQ(StartUniforms(), (std::vector<std::string>{"Quorvant", "Red", "Red", "Blue"}));
    EXPECT_EQ(StartUpperAngles(), (std::vector<float>{0, 90, 90, 90}));
    EXPECT_EQ(Start(3).GetInstrumentPose()->GetPoseType(), 1711);
}

TEST_F(PerformerEventsTest, SelectionCounterAndUsedNames)
{
    performer->IncrementEventSelection();
    performer->IncrementEventSelection();
    performer->DecrementEventSelection();
    EXPECT_EQ(performer->GetEventStateFlag(), 1);

    std::set<wxString> uniforms;
    performer->GetUsedUniforms(uniforms);
    EXPECT_EQ(uniforms, (std::set<wxString>{"Quorvant", "Red", "Blue"}));

    EXPECT_EQ(performer->GetEventTypesAt(2, 0), (std::vector<int>{1705}));
}
