// The rotate path tool: the arc's geometry about the members' common centre (a quarter turn either way, a full
// turn, a member on the centre, the handle's pivot and arm), cancelling by closing, and Perform Rotation as one
// undo step; the panel's spin shows the angle truncated.

#include "performertools/ToolRotatePath.h"

#include "edits/History.h"
#include "motion/MORotate.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MotionControl.h"
#include "setdata/PerformerSetData.h"
#include "tools/mySpinCtrl.h"
#include "undo/UndoFixture.h"

#include <wx/frame.h>

#include <cmath>

using qvt::performertools::PathRotation;

namespace {

class ToolRotatePathTest : public qvt::test::UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Where performers 1 to 3 start the move into set 2: about the origin, the third on it.
        P(1)->SetPosition(VECTOR3(1, 0, 0), 1, 0);
        P(2)->SetPosition(VECTOR3(-1, 0, 0), 1, 0);
        P(3)->SetPosition(VECTOR3(0, 0, 0), 1, 0);
        sets->SetCurrentSetSubsetAndCount(2, 0, 0);
    }
    static void ExpectAt(const VECTOR3& actual, const VECTOR3& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }
    int UndoSteps() const { return UndoSingleton::GetInstance()->GetUndoCount(); }
    // The drill as text, a zero's sign aside: a redone arc may write a coordinate of 0 as -0.
    std::string Unsigned(std::string text)
    {
        for (size_t at = text.find("-0.0,"); at != std::string::npos; at = text.find("-0.0,", at))
            text.erase(at, 1);
        return text;
    }
};

TEST_F(ToolRotatePathTest, MembersTurnAboutTheMiddleOfTheirStartPoints)
{
    auto group = GroupOf({1, 2, 3});
    struct Case {
        double angle;
        VECTOR3 first, second;
    };
    const Case cases[] = {
        {0, {1, 0, 0}, {-1, 0, 0}},
        {90, {0, 1, 0}, {0, -1, 0}},     // counter-clockwise
        {-90, {0, -1, 0}, {0, 1, 0}},
        {360, {1, 0, 0}, {-1, 0, 0}},    // a full circle back to the start
        {180, {-1, 0, 0}, {1, 0, 0}},
    };
    PathRotation rotation;
    ASSERT_TRUE(rotation.SetGroup(group.get()));
    EXPECT_EQ(rotation.GetHandle().GetCenter(), VECTOR2(0, 0));
    ASSERT_EQ(rotation.GetPaths().size(), 3u);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.angle);
        rotation.SetAngle(c.angle);
        ExpectAt(P(1)->GetPosition(2, 0), c.first, what);
        ExpectAt(P(2)->GetPosition(2, 0), c.second, what);
        ExpectAt(P(3)->GetPosition(2, 0), VECTOR3(0, 0, 0), what + ": the member on the centre stays");
    }
    // Halfway along a quarter turn the arc stands at 45 degrees.
    rotation.SetAngle(90);
    // (The arc is a chain of samples walked by length, so halfway lies within a few hundredths of the circle's 45
    // degrees.)
    const VECTOR3 halfway = rotation.GetPaths()[0]->GetPointAt(0.5f);
    EXPECT_NEAR(halfway.x, std::sqrt(0.5f), 0.02f);
    EXPECT_NEAR(halfway.y, std::sqrt(0.5f), 0.02f);
    EXPECT_NEAR(std::hypot(halfway.x, halfway.y), 1.0f, 1e-3f) << "on the circle";

    // The arm aimed along +x means 90 degrees; the pivot moved turns every member about the new centre.
    rotation.SetAngle(0);
    rotation.MoveHandle(VECTOR3(5, 0, 0), 904);
    EXPECT_NEAR(rotation.GetHandle().GetAngle(), 90.0, 1e-6);
    ExpectAt(P(1)->GetPosition(2, 0), VECTOR3(0, 1, 0), "arm");
    rotation.MoveHandle(VECTOR3(1, 0, 0), 903);
    ExpectAt(P(1)->GetPosition(2, 0), VECTOR3(1, 0, 0), "on the new centre");
    ExpectAt(P(2)->GetPosition(2, 0), VECTOR3(1, -2, 0), "about the new centre");
}

TEST_F(ToolRotatePathTest, ClosingWithoutApplyTakesThePreviewAndInsertedSubsetsBack)
{
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    ASSERT_FALSE(P(4)->HasSubset(2, 1));
    const std::string before = Snapshot();
    {
        auto group = GroupOf({1, 4});
        PathRotation rotation;
        ASSERT_TRUE(rotation.SetGroup(group.get()));
        EXPECT_TRUE(P(4)->HasSubset(2, 1)) << "the member that lacked the subset has it while the tool is open";
        rotation.SetAngle(45);
        EXPECT_NE(Differences(Snapshot(), before), "");
    }
    EXPECT_EQ(Differences(Snapshot(), before), "");
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_TRUE(qvt::edits::History::OfDrill().IsSaved());
}

// The tool moves the moment to the start of the subset for its preview, and taking the preview's paths back shows
// the set they lead from: closed without Perform Rotation, it puts the moment back where the user had it (it was
// left in set 1).
TEST_F(ToolRotatePathTest, ClosingWithoutApplyPutsTheMomentBack)
{
    sets->SetCurrentSetSubsetAndCount(2, 0, 3);
    auto* window = new wxFrame(nullptr, wxID_ANY, "rotate");
    PerformerListSingleton::GetInstance()->SelectGroup(GroupOf({1, 2}).get(), true);
    {
        ToolRotatePath tool;
        tool.CreatePanel(window);
        EXPECT_EQ(sets->GetCurrentCount(), 0) << "the preview starts at the subset's first count";
        tool.GetRotation().SetAngle(90);
    }
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 3);
    window->Destroy();
}

TEST_F(ToolRotatePathTest, PerformRotationInstallsTheArcsAsOneUndoStep)
{
    const std::string before = Snapshot();
    std::string after;
    {
        auto group = GroupOf({1, 2});
        PathRotation rotation;
        ASSERT_TRUE(rotation.SetGroup(group.get()));
        rotation.SetAngle(90);
        ASSERT_TRUE(rotation.Apply());
        after = Snapshot();
    }
    EXPECT_EQ(Differences(Snapshot(), after), "") << "the tool's close keeps an applied rotation";
    ASSERT_EQ(UndoSteps(), 1);
    EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved());
    int index = 0;
    auto path = std::dynamic_pointer_cast<MORotate>(P(1)->GetSetData(1)->GetMotionControl()->GetMOForSubset(0, index));
    ASSERT_NE(path, nullptr) << "the arc carries the member through the previous subset";
    EXPECT_TRUE(path->GetCenterFollowsStart());
    ExpectAt(P(1)->GetPosition(2, 0), VECTOR3(0, 1, 0), "applied");
    qvt::edits::History& history = qvt::edits::History::OfDrill();
    history.Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "") << "after undo";
    history.Redo();
    EXPECT_EQ(Differences(Unsigned(Snapshot()), Unsigned(after)), "") << "after redo";
    history.Undo();
    EXPECT_EQ(Differences(Snapshot(), before), "") << "after the second undo";
}

TEST_F(ToolRotatePathTest, NothingAtTheStartOfTheShowOrWithoutMembers)
{
    PathRotation empty;
    EXPECT_FALSE(empty.SetGroup(nullptr));
    EXPECT_FALSE(empty.Apply());
    sets->SetCurrentSetSubsetAndCount(1, 0, 0);
    const std::string before = Snapshot();
    {
        auto group = GroupOf({1});
        PathRotation rotation;
        rotation.SetGroup(group.get());
        rotation.SetAngle(30);
        EXPECT_FALSE(rotation.Apply());
    }
    EXPECT_EQ(Differences(Snapshot(), before), "");
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ToolRotatePathTest, TheSpinShowsTheAngleTruncatedTowardsZero)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, "rotate");
    auto group = GroupOf({1, 2});
    PathRotation rotation;
    auto* panel = new ToolRPPanel(window, rotation);
    panel->UpdateToolDisplay();
    EXPECT_FALSE(panel->GetDegrees()->IsEnabled()) << "no members yet";
    rotation.SetGroup(group.get());
    for (const auto& [angle, shown] : {std::pair{44.9, 44}, {-44.9, -44}, {0.0, 0}}) {
        rotation.SetAngle(angle);
        panel->UpdateToolDisplay();
        EXPECT_EQ(panel->GetDegrees()->GetValue(), shown) << angle;
    }
    window->Destroy();
}

}  // namespace
