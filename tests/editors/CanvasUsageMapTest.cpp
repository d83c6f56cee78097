// The usage map's lanes: the subsets marched before the current moment, in drill order, none at the start; the
// lines of their paths; and the lanes kept between frames, worked out again when the moment or the drill changes
// and never left behind by it.

#include "editors/UsageLanes.h"

#include "edits/EditCommit.h"
#include "edits/History.h"
#include "edits/PathEdits.h"
#include "performerlist/PerformerListFixture.h"
#include "support/SyntheticDrill.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <functional>

namespace qvt::editors {
namespace {

class CanvasUsageMap : public test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        UndoSingleton::GetInstance()->ClearAll();
    }
};

TEST_F(CanvasUsageMap, WalksTheSubsetsMarchedBeforeTheCurrentMoment)
{
    sets->ClearSetList();
    BuildSets({{8}, {4, 4}, {8}});
    using Walk = std::vector<std::pair<int, int>>;
    const struct {
        int set;
        int subset;
        Walk marched;
    } cases[] = {
        {1, 0, {}},  // nothing is marched yet
        {2, 0, {{1, 0}}},
        {2, 1, {{1, 0}, {2, 0}}},
        {3, 0, {{1, 0}, {2, 0}, {2, 1}}},  // the last subset: every earlier one
        {4, 0, {}},                        // no such moment
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubsetsMarchedBefore(*sets, c.set, c.subset), c.marched) << c.set << "." << c.subset;
}

TEST_F(CanvasUsageMap, TheLanesAreTheLinesOfThePathsMarchedSoFar)
{
    sets->ClearSetList();
    BuildSets({{8}, {8}, {8}});
    const VECTOR3 a(-4.0f, 2.0f, 0.0f), b(0.0f, 2.0f, 0.0f), c(0.0f, -3.0f, 0.0f);
    AddWalker({a, b, c});
    using Lines = std::vector<VECTOR3>;
    const struct {
        int set;
        Lines lanes;
    } cases[] = {
        {1, {}},            // nothing marched
        {2, {a, b}},        // set 1's move
        {3, {a, b, b, c}},  // and set 2's, not set 3's own
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarchedLanes(*sets, *list, c.set, 0), c.lanes) << "set " << c.set;
}

// Every step changes the moment or the drill, or neither; the kept lanes are worked out again exactly when it did,
// and are always those worked out afresh.
TEST_F(CanvasUsageMap, TheLanesAreKeptUntilTheMomentOrTheDrillChanges)
{
    test::BuildSyntheticDrill({12, 4});
    sets->SetCurrentSetSubsetAndCount(3, 1, 0);
    UsageLanes lanes;
    const auto marchedNow = [&] {
        int subset = 0;
        const int set = sets->GetCurrentSet(&subset);
        return MarchedLanes(*sets, *list, set, subset);
    };
    const auto moveFirstPerformer = [&] {
        const std::vector<VECTOR3> before = marchedNow();
        edits::EditCommit commit("Move");
        auto performer = list->GetPerformers().front();
        edits::StagePath(commit, 1, 1, *performer);
        performer->SetPosition(performer->GetPosition(1, 1) + VECTOR3(3.0f, 1.0f, 0.0f), 1, 1);
        ASSERT_TRUE(commit.Push());
        EXPECT_NE(marchedNow(), before) << "the edit moved a lane";
    };
    const struct {
        const char* step;
        std::function<void()> run;
        bool worked;
    } steps[] = {
        {"the first frame", [] {}, true},
        {"the next frame", [] {}, false},
        {"a later count of the same subset", [&] { sets->SetCurrentSetSubsetAndCount(3, 1, 2); }, false},
        {"the next subset", [&] { sets->SetCurrentSetSubsetAndCount(4, 0, 0); }, true},
        {"a path marched before, edited", moveFirstPerformer, true},
        {"the frame after the edit", [] {}, false},
        {"the edit undone", [] { edits::History::OfDrill().Undo(); }, true},
        {"and redone", [] { edits::History::OfDrill().Redo(); }, true},
        {"a performer added", [&] { AddWalker({VECTOR3(), VECTOR3(5.0f, 5.0f, 0.0f)}); }, true},
        {"another drill in its place", [&] { lanes.Forget(); }, true},
        {"back to the start", [&] { sets->SetCurrentSetSubsetAndCount(1, 0, 0); }, true},
    };
    for (const auto& step : steps) {
        const int builds = lanes.GetBuilds();
        step.run();
        const std::vector<VECTOR3> kept = lanes.Current(*sets, *list);
        EXPECT_EQ(lanes.GetBuilds() != builds, step.worked) << step.step;
        EXPECT_EQ(kept, marchedNow()) << step.step;
        EXPECT_EQ(kept.size() % 2, 0u) << step.step;
    }
    EXPECT_TRUE(lanes.Current(*sets, *list).empty()) << "nothing marched at the start";
}

}  // namespace
}  // namespace qvt::editors
