// Where the performer stands and which count events hold at every count of a small drill, and the position
// reads and writes around it.

#include "performers/PerformerDrillFixture.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEUniformChange.h"
#include "support/JsonText.h"
#include "support/PerformerLookupFake.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using qvt::test::PerformerDrillFixture;

namespace {

class PerformerMomentTest : public PerformerDrillFixture {};

void ExpectNear(const VECTOR3& actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
}

} // namespace

TEST_F(PerformerMomentTest, StandsAtTheFixturesPositionsAndStatesAtEveryCount)
{
    struct Row {
        int set, count;
        float x, y;
        int subset;
        const char* uniform;
        float upper;
        int pose;
    };
    const Row rows[] = {
        {1, 0, 0, 0, 0, "Red", 0, 1710},  {1, 2, 2, 2, 0, "Red", 0, 1710},   {1, 3, 3, 3, 0, "Red", 90, 1710},
        {1, 4, 4, 4, 1, "Red", 90, 1710}, {1, 6, 6, 2, 1, "Red", 90, 1710},  {1, 7, 7, 1, 1, "Red", 90, 1710},
        {2, 0, 8, 0, 0, "Red", 90, 1711}, {2, 1, 8, 0, 0, "Red", 90, 1711},  {2, 2, 8, 0, 0, "Red", 90, 1711},
        {2, 5, 8, 4, 0, "Red", 90, 1711}, {2, 7, 8, 6.6667f, 0, "Red", 90, 1711},
        {3, 0, 8, 8, 0, "Red", 90, 1711}, {3, 3, 5, 8, 0, "Red", 90, 1711},  {3, 4, 4, 8, 0, "Blue", 90, 1711},
        {3, 7, 1, 8, 0, "Blue", 90, 1711}, {4, 0, 0, 8, 0, "Blue", 90, 1711}, {4, 7, 0, 8, 0, "Blue", 90, 1711},
        // Past the set's counts: the set's stored position.
        {2, 8, 8, 0, 0, "Red", 90, 1711},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.set) + ":" + std::to_string(row.count));
        ExpectNear(At(row.set, row.count), row.x, row.y);
        EXPECT_EQ(performer->GetCurrentSet(), row.set);
        EXPECT_EQ(performer->GetCurrentSubset(), row.subset);
        const CountEventState& state = *performer->GetCurrentState();
        EXPECT_EQ(qvt::test::UniformOf(state), row.uniform);
        EXPECT_EQ(state.GetAngleUpperBody()->GetAngle(), row.upper);
        EXPECT_EQ(state.GetInstrumentPose()->GetPoseType(), row.pose);
    }
    // The heading follows the path: east along set 3's way back, north in set 2.
    const float north = Path(2).GetAngleAtCount(4);
    const float west = Path(3).GetAngleAtCount(4);
    EXPECT_NEAR(std::fabs(std::remainder(north - west, 360.0f)), 90.0f, 1e-2f);
}

TEST_F(PerformerMomentTest, NextStateLooksOneCountAheadIntoTheNextSet)
{
    performer->SetCurrentSetAndCount(1, 7, false);
    EXPECT_EQ(performer->GetCurrentState()->GetInstrumentPose()->GetPoseType(), 1710);
    EXPECT_EQ(performer->GetNextState()->GetInstrumentPose()->GetPoseType(), 1711);

    // Playing from count 0 only the count's own events apply, over the set's start state.
    performer->SetCurrentSetAndCount(3, 0, true);
    for (int count = 1; count <= 4; ++count)
        performer->SetCurrentSetAndCount(3, count, true);
    EXPECT_EQ(qvt::test::UniformOf(*performer->GetCurrentState()), "Blue");
    EXPECT_EQ(qvt::test::UniformOf(*performer->GetNextState()), "Blue");

    // Set 0 keeps the current set; count -1 takes the drill's current count.
    list->SetCurrentSetAndCount(3, 2);
    performer->SetCurrentSetAndCount(0, -1, false);
    EXPECT_EQ(performer->GetCurrentSet(), 3);
    EXPECT_EQ(qvt::test::UniformOf(*performer->GetCurrentState()), "Red");
}

// At every moment of the drill, the next state is the state of the moment after it: the next count of the set,
// the start of the next set, or, after the last count of the last set, that set's count 0.
TEST_F(PerformerMomentTest, NextStateIsTheStateOfTheFollowingMoment)
{
    // Every held event's values, as the drill file writes them.
    const auto same = [](const CountEventState& a, const CountEventState& b) {
        rapidjson::Document first(rapidjson::kObjectType);
        rapidjson::Document second(rapidjson::kObjectType);
        a.EmitJsonRapid(first, first.GetAllocator());
        b.EmitJsonRapid(second, second.GetAllocator());
        return first == second && a.GetSelectionCount() == b.GetSelectionCount();
    };
    // A turn late in the last set: its count 0 differs from its last count.
    performer->SetCountEvent(4, 5, std::make_unique<CEAngleUpperBody>(180.0f));
    const int sets = 4;
    for (int set = 1; set <= sets; ++set) {
        for (int count = 0; count < 8; ++count) {
            SCOPED_TRACE(std::to_string(set) + ":" + std::to_string(count));
            performer->SetCurrentSetAndCount(set, count, false);
            const CountEventState next(*performer->GetNextState());
            const bool lastCount = count == 7;
            performer->SetCurrentSetAndCount(lastCount ? std::min(set + 1, sets) : set, lastCount ? 0 : count + 1,
                                             false);
            EXPECT_TRUE(same(next, *performer->GetCurrentState()));
        }
    }
}

TEST_F(PerformerMomentTest, PositionReadsAndWrites)
{
    ExpectNear(performer->GetPosition(1, 1), 4, 4);
    ExpectNear(performer->GetPosition(1, 5), 0, 0); // no such subset: the set's stored position
    ExpectNear(performer->GetPreviousSubsetPosition(2, 0), 4, 4);
    ExpectNear(performer->GetPositionAtCount(9, 3), 0, 0); // beyond the sets: the drill's current set (1)

    // Writing the start of subset 1 moves the end of subset 0, not the stored position.
    performer->SetPosition(VECTOR3(2, 6, 0), 1, 1);
    ExpectNear(performer->GetPosition(1, 0), 0, 0);
    ExpectNear(Path(1).GetMOAt(0)->GetPointAt(1.0f), 2, 6);

    // Writing a set's start moves the end of the set before; the last set holds where it starts.
    performer->SetPosition(VECTOR3(1, 9, 0), 4, 0);
    ExpectNear(Path(3).GetPointAtPercent(1.0f), 1, 9);
    ExpectNear(Path(4).GetPointAtPercent(0.0f), 1, 9);
    ExpectNear(Path(4).GetPointAtPercent(1.0f), 1, 9);

    performer->SetPosition(VECTOR3(5, 5, 0), 2, 3); // set 2 has no subset 3: nothing written
    ExpectNear(performer->GetPosition(2, 0), 8, 0);

    performer->Mirror(0, VECTOR3(10, 0, 0), 3, 0);
    ExpectNear(performer->GetPosition(3, 0), 12, 8);
    performer->MoveBy(VECTOR3(-2, 1, 0), 3, 0);
    ExpectNear(performer->GetPosition(3, 0), 10, 9);
    ExpectNear(performer->GetCurrentPosition().GetPosition(), 10, 9);
}

TEST_F(PerformerMomentTest, StandsOnPropsUnlessItIsOne)
{
    {
        struct Props : qvt::test::ScopedPerformerLookup {
            Props() : ScopedPerformerLookup([](const std::string&) { return nullptr; }) {}
            float GetPropHeightAt(const VECTOR3& p) const override { return p.x > 3.0f ? 0.5f : 0.0f; }
        } props;
        EXPECT_FLOAT_EQ(At(1, 4).z, 0.5f);
        EXPECT_FLOAT_EQ(At(1, 1).z, 0.0f);
    }
    EXPECT_FLOAT_EQ(At(1, 4).z, 0.0f);
}

// A performer read with fewer sets than the drill (or none) answers without reaching a set it lacks.
TEST_F(PerformerMomentTest, FewerSetsThanTheDrill)
{
    Performer none;
    none.SetCurrentSetAndCount(3, 2, false);
    none.SetCurrentPosition(3, 2);
    EXPECT_EQ(none.GetCurrentPosition().GetPosition(), VECTOR3(0, 0, 0));
    none.SetCountEvent(1, 0, std::make_unique<CEUniformChange>("Red"));
    none.RebuildStartStates(1, 4);

    none.SetPosition(VECTOR3(3, 4, 0), 1, 0);
    ASSERT_EQ(none.GetNumberOfSets(), 1);
    EXPECT_EQ(none.GetSetData(1)->GetMotionControl()->GetTotalCounts(), 8);
    EXPECT_EQ(none.GetPositionAtCount(1, 5), VECTOR3(3, 4, 0));

    none.SetCurrentSetAndCount(3, 7, false); // the drill has set 3, the performer does not
    none.SetCurrentPosition(3, 7);
    EXPECT_EQ(none.GetCurrentPosition().GetPosition(), VECTOR3(3, 4, 0));
    int set = 0;
    int subset = 0;
    EXPECT_FALSE(none.GetNextSubset(1, 0, set, subset));
}

TEST_F(PerformerMomentTest, DraggingAPathWithoutAFollowingSubset)
{
    qvt::test::LogCapture log;
    performer->MouseInput(9, 1, {0}, VECTOR3(1, 1, 0));
    EXPECT_TRUE(log.Contains("Performer::MouseInput setData does not exist for set=9", wxLOG_Error));
    performer->MouseInput(4, 1, {0}, VECTOR3(1, 1, 0));
    EXPECT_TRUE(log.Contains("Performer::MouseInput nextSet doesn't exist", wxLOG_Error));
    ExpectNear(performer->GetPosition(4, 0), 0, 8);
}

// With halts skipped, a subset's step size is the largest of its own and those of the halts that follow it.
TEST_F(PerformerMomentTest, SubsetStepSizeLooksPastFollowingHalts)
{
    performer->SetSubholdStart(2, 0, 0);
    performer->SetPosition(VECTOR3(8, 40, 0), 3, 0);
    const float own = performer->GetStepSizeAtCount(1, 4);
    const float set2 = performer->GetStepSizeAtCount(2, 0);
    ASSERT_GT(set2, own);
    EXPECT_FLOAT_EQ(performer->GetSubsetStepSize(1, 1), own);
    SetHalt(2, 0);
    GlobalSettings::GetInstance()->SetSkipHalts(true);
    EXPECT_FLOAT_EQ(performer->GetSubsetStepSize(1, 1), std::max(own, set2));
    SetHalt(2, 0, false);
    EXPECT_FLOAT_EQ(performer->GetSubsetStepSize(1, 1), own);
}

namespace {

// Figure services that count the steps that built the count-event states afresh: each of those has the figure
// follow the states, which asks for the performer's figure first.
class StateBuilds : public PerformerServices {
public:
    StateBuilds() { PerformerServices::Install(this); }
    ~StateBuilds() override { PerformerServices::Install(nullptr); }
    int NewModelSetInstance(const wxString&) override { return 0; }
    void SetMotionBlend(int, float, float, float) override {}
    void UpdateCurrentModelAnimation(float, float) override {}
    wxBitmap CreatePerformerMarkerBitmap(const wxString&, const wxColour&) override { return wxBitmap(); }
    void DeleteCallyModel(const std::string&) override {}
    bool SetCurrentModel(const wxString&, int) override
    {
        ++count;
        return false;
    }
    int count = 0;
};

// The values of both states as the drill file writes them, with the selection counts.
std::string StatesText(const Performer& performer)
{
    std::string text;
    for (const CountEventState* state : {&performer.GetCurrentStateValues(), &performer.GetNextStateValues()}) {
        rapidjson::Document values(rapidjson::kObjectType);
        state->EmitJsonRapid(values, values.GetAllocator());
        text += qvt::test::JsonText(values) + " " + std::to_string(state->GetSelectionCount()) + "\n";
    }
    return text;
}

} // namespace

// While editing, a step within a set whose counts up to the next hold no event leaves the states as they stand.
// Whatever changes the events or the start state since, by whichever path, shows at the next step: it is the
// state a step from elsewhere in the drill builds.
TEST_F(PerformerMomentTest, AStepThatLeavesTheStatesShowsEveryEditSince)
{
    struct Edit {
        const char* what;
        std::function<void()> edit;
    };
    const Edit edits[] = {
        {"an event at the count, in the set's events",
         [&] { Events(4).AddEvent(2, std::make_unique<CEAngleUpperBody>(45.0f)); }},
        {"an event at the next count", [&] { Events(4).AddEvent(3, std::make_unique<CEAngleUpperBody>(45.0f)); }},
        {"an event added to the set's first entry",
         [&] { Events(4).GetCountObject(0)->AddEvent(std::make_unique<CEUniformChange>("Green")); }},
        {"an event set by the performer", [&] {
             performer->SetCountEvent(4, 1, std::make_unique<CEAngleUpperBody>(180.0f));
         }},
        {"another set's events copied over the set's", [&] { Events(4) = Events(1); }},
        {"the set's start state written", [&] { Start(4).GetUniformChange()->SetUniform("Green"); }},
        {"another set's start state taken",
         [&] { performer->GetSetData(4)->TakeStartStateOf(*performer->GetSetData(1)); }},
        // A step puts the state of the moment in place of what was written.
        {"the current state written", [&] { performer->GetCurrentState()->IncrementSelection(); }},
    };
    // Performers made from here on ask these services; the last goes before them.
    StateBuilds builds;
    for (const Edit& row : edits) {
        SCOPED_TRACE(row.what);
        SetUp();
        // Set 4 holds no event: after the step to count 0, the step to count 1 leaves the states.
        performer->SetCurrentSetAndCount(4, 0, false);
        const int before = builds.count;
        performer->SetCurrentSetAndCount(4, 1, false);
        ASSERT_EQ(builds.count, before);
        const std::string unedited = StatesText(*performer);

        row.edit();
        performer->SetCurrentSetAndCount(4, 2, false);
        const std::string stepped = StatesText(*performer);
        performer->SetCurrentSetAndCount(1, 0, false);
        performer->SetCurrentSetAndCount(4, 2, false);
        EXPECT_EQ(stepped, StatesText(*performer));
        if (&row != &edits[std::size(edits) - 1]) {
            EXPECT_NE(stepped, unedited);
        }
    }
    performer.reset();
}

// A guard figure takes its pose at every step, so that its steps never leave the states as they stand; any other
// figure's steps do. Which figure it is counts from the moment its model is set, however often it changes.
TEST_F(PerformerMomentTest, OnlyAGuardFigureBuildsItsStatesAtEveryStep)
{
    struct Row {
        const char* what;
        std::vector<const char*> models;
        bool everyStep;
    };
    const Row rows[] = {
        {"a new performer", {}, false},
        {"made a guard", {"Sally"}, true},
        {"made a guard twice", {"Sally", "Sally"}, true},
        {"made a guard and back", {"Sally", "James"}, false},
        {"back and a guard again", {"Sally", "James", "Sally"}, true},
    };
    StateBuilds builds;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        for (const char* model : row.models)
            performer->SetModel(model);
        EXPECT_EQ(performer->IsSallyFigure(), row.everyStep);
        // Set 4 holds no event: the steps after count 0 build the states only for a figure that follows them.
        performer->SetCurrentSetAndCount(4, 0, false);
        const int before = builds.count;
        performer->SetCurrentSetAndCount(4, 1, false);
        performer->SetCurrentSetAndCount(4, 2, false);
        EXPECT_EQ(builds.count - before, row.everyStep ? 2 : 0);
    }
    performer.reset();
}

namespace {

// Figure services with a figure for every performer, which note the poses and moves asked of it.
class PoseRequests : public StateBuilds {
public:
    bool SetCurrentModel(const wxString& model, int index) override
    {
        StateBuilds::SetCurrentModel(model, index);
        return true;
    }
    void SetInstrumentPose(int pose, float) override { asked.push_back(std::to_string(pose)); }
    void PlayEquipmentAnimation(const wxString& name, float) override { asked.push_back(name.ToStdString()); }
    std::vector<std::string> asked;
};

} // namespace

// A guard figure is asked for its pose at every step, also where the count-event states stand, and a one-shot
// move that propagates is asked for again (the figure plays it again once it is over); another figure is asked only
// when its pose changes.
TEST_F(PerformerMomentTest, AGuardFigureIsAskedForItsPoseAtEveryStep)
{
    const struct {
        const char* what;
        const char* model;
        CEInstrumentPose pose;
        std::vector<std::string> asked;
    } rows[] = {
        {"a guard at attention", "Sally", CEInstrumentPose(), {"1710", "1710", "1710"}},
        {"a guard in a move that propagates", "Sally", CEInstrumentPose(1713, 0.0f, "Toss", true),
         {"Toss", "Toss", "Toss"}},
        {"another figure", "James", CEInstrumentPose(1713, 0.0f, "Toss", true), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PoseRequests figure;
        SetUp();
        performer->SetModel(row.model);
        *Start(4).GetInstrumentPose() = row.pose;
        // Set 4 holds no event; the step to its count 0 builds the states, the others leave them.
        performer->SetCurrentSetAndCount(4, 0, false);
        figure.asked.clear();
        for (int count = 1; count <= 3; ++count)
            performer->SetCurrentSetAndCount(4, count, false);
        EXPECT_EQ(figure.asked, row.asked);
        // The performer lets its figure go while the services it was made with are still there.
        performer.reset();
    }
}
