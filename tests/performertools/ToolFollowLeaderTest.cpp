// Follow the leader over the undo tests' drill: one performer walks the route itself; a file of three follows a
// route longer or shorter than itself (ending on the route or on the file's own line); closing without Accept
// takes everything back (also a subset given to a member that lacked it), Accept leaves one undo step; Reverse
// Start Pos, with the file kept apart from later changes of the selection; and the refusals (an empty file, the
// drill's first subset).

#include "performertools/ToolFollowLeader.h"

#include "edits/History.h"
#include "foundation/Bezier.h"
#include "performerlist/PerformerListSingleton.h"
#include "performertools/RangeToolFixture.h"

#include <wx/frame.h>

using qvt::performertools::FollowLeader;

namespace {

class ToolFollowLeaderTest : public qvt::test::RangeToolFixture {
protected:
    void SetUp() override
    {
        RangeToolFixture::SetUp();
        // The move into set 2: performers 1 to 3 start it at (0, 0), (2, 0) and (4, 0).
        sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    }
    static void ExpectAt(const VECTOR3& actual, float x, float y, const std::string& what)
    {
        EXPECT_NEAR(actual.x, x, 0.05f) << what;
        EXPECT_NEAR(actual.y, y, 0.05f) << what;
    }
    bool Start(FollowLeader& follow, const std::vector<int>& numbers)
    {
        auto group = GroupOf(numbers);
        wxString message;
        return follow.Start(*group, message);
    }
};

TEST_F(ToolFollowLeaderTest, OnePerformerWalksTheRouteItself)
{
    FollowLeader follow;
    ASSERT_TRUE(Start(follow, {1}));
    ASSERT_NE(follow.GetRoute(), nullptr);
    ExpectAt(*follow.GetRoute()->GetNodePosition(0), 0, 0, "the route starts at the leader");
    follow.AddPoint(VECTOR3(0, 6, 0));
    follow.AddPoint(VECTOR3(3, 9, 0));
    ExpectAt(P(1)->GetPosition(2, 0), 3, 9, "the leader ends at the route's end");
    ExpectAt(P(1)->GetPosition(1, 0), 0, 0, "and starts where it stood");
    EXPECT_NEAR(P(1)->GetLengthOfPathForSet(1, 0), follow.GetRoute()->GetLength(), 0.05f);
}

TEST_F(ToolFollowLeaderTest, AFileOfThreeEndsOnTheRouteOrOnItsOwnLine)
{
    struct Case {
        const char* what;
        float routeEnd;  // the route runs from the leader at (4, 0) to (4, routeEnd)
        VECTOR3 first, second, third;
    };
    const Case cases[] = {
        {"a route longer than the file", 6, {4, 2, 0}, {4, 4, 0}, {4, 6, 0}},
        {"a route shorter than the file", 1, {1, 0, 0}, {3, 0, 0}, {4, 1, 0}},
    };
    for (const Case& c : cases) {
        // (A follow that closes takes its paths back, which shows the moment they lead from.)
        sets->SetCurrentSetSubsetAndCount(2, 0, 0);
        FollowLeader follow;
        ASSERT_TRUE(Start(follow, {1, 2, 3}));
        follow.AddPoint(VECTOR3(4, c.routeEnd, 0));
        follow.GetRoute()->SetSegmentTypeAfter(BezierPartLine, 0);
        follow.Apply();
        ExpectAt(P(1)->GetPosition(2, 0), c.first.x, c.first.y, std::string(c.what) + ": first");
        ExpectAt(P(2)->GetPosition(2, 0), c.second.x, c.second.y, std::string(c.what) + ": second");
        ExpectAt(P(3)->GetPosition(2, 0), c.third.x, c.third.y, std::string(c.what) + ": leader");
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(P(i)->GetLengthOfPathForSet(1, 0), c.routeEnd, 0.05f) << c.what << ": as far as the leader";
    }
}

TEST_F(ToolFollowLeaderTest, ClosingWithoutAcceptTakesEverythingBackAndAcceptIsOneStep)
{
    // In set 2's second subset performer 4 has no subset of its own: the tool gives it one for the move.
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    ASSERT_FALSE(P(4)->HasSubset(2, 1));
    const std::string before = Snapshot();
    {
        FollowLeader follow;
        ASSERT_TRUE(Start(follow, {1, 4}));
        EXPECT_TRUE(P(4)->HasSubset(2, 1));
        follow.AddPoint(VECTOR3(10, 10, 0));
        EXPECT_NE(Differences(Snapshot(), before), "");
    }
    EXPECT_EQ(Differences(Snapshot(), before), "") << "cancelled";
    EXPECT_EQ(UndoSteps(), 0);

    std::string after;
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    {
        FollowLeader follow;
        ASSERT_TRUE(Start(follow, {1, 4}));
        follow.AddPoint(VECTOR3(10, 10, 0));
        ASSERT_TRUE(follow.Accept());
        after = Snapshot();
    }
    EXPECT_EQ(Differences(Snapshot(), after), "") << "accepted: the close keeps it";
    ASSERT_EQ(UndoSteps(), 1);
    ExpectUndoRedoUndo(before, after);
}

// Closed without Accept Path, the tool puts the moment back where the user had it: its preview started at the
// subset's first count, and taking the paths back showed the set they lead from.
TEST_F(ToolFollowLeaderTest, ClosingWithoutAcceptPutsTheMomentBack)
{
    sets->SetCurrentSetSubsetAndCount(2, 0, 3);
    auto* window = new wxFrame(nullptr, wxID_ANY, "follow");
    PerformerListSingleton::GetInstance()->SelectGroup(GroupOf({1, 2, 3}).get(), true);
    {
        ToolFollowLeader tool;
        tool.CreatePanel(window);
        EXPECT_EQ(sets->GetCurrentCount(), 0) << "the preview starts at the subset's first count";
        tool.GetFollow().AddPoint(VECTOR3(4, 6, 0));
    }
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 3);
    window->Destroy();
}

TEST_F(ToolFollowLeaderTest, ReverseStartPosMakesTheFirstTheLeaderAndTwiceRestores)
{
    auto selection = GroupOf({1, 2, 3});
    FollowLeader follow;
    wxString message;
    ASSERT_TRUE(follow.Start(*selection, message));
    follow.AddPoint(VECTOR3(4, 6, 0));
    follow.GetRoute()->SetSegmentTypeAfter(BezierPartLine, 0);
    follow.Reverse(selection.get());
    EXPECT_EQ(follow.GetMembers(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(selection->GetPerformerAt<Performer>(0)->GetName(), "3") << "the selection's order follows";
    ExpectAt(*follow.GetRoute()->GetNodePosition(0), 0, 0, "the route starts at the new leader");
    follow.Reverse(selection.get());
    EXPECT_EQ(follow.GetMembers(), (std::vector<std::string>{"1", "2", "3"}));
    ExpectAt(*follow.GetRoute()->GetNodePosition(0), 4, 0, "back at the first leader");

    // The file is the tool's own: a selection changed under it leads nothing astray.
    selection->RemoveMemberAt(0);
    follow.Apply();
    ExpectAt(P(3)->GetPosition(2, 0), 4, 6, "the leader still walks the route");
    ExpectAt(P(1)->GetPosition(2, 0), 4, 2, "the first still follows");
}

TEST_F(ToolFollowLeaderTest, RefusesAnEmptyFileAndTheFirstSubset)
{
    const std::string before = Snapshot();
    FollowLeader follow;
    wxString message;
    EXPECT_FALSE(follow.Start(*GroupOf({}), message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(follow.HasGroup());

    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    message.clear();
    EXPECT_FALSE(follow.Start(*GroupOf({1}), message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(follow.Accept());
    EXPECT_EQ(Differences(Snapshot(), before), "");
}

}  // namespace
