#include "forms/FormGeometry.h"

#include <gtest/gtest.h>

using namespace qvt::formgeom;

TEST(FormCloneTest, CopiesShiftAndTurnAboutThePivot)
{
    const std::vector<VECTOR3> source = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const VECTOR2 step(1.5f, 0.0f); // 8 minor divisions of 1.875 feet
    auto nodes = CloneNodes(source, 4, step, VECTOR2(0, 0), 0.0f);
    ASSERT_EQ(nodes.size(), 12u);
    EXPECT_EQ(nodes[2], source[2]);
    EXPECT_NEAR(nodes[11].x, 1.0f + 4.5f, 1e-5);

    nodes = CloneNodes(source, 2, step, VECTOR2(0, 0), 90.0f);
    EXPECT_NEAR(nodes[4].x, 0.0f, 1e-5); // (2.5, 0) turned a quarter about the origin
    EXPECT_NEAR(nodes[4].y, 2.5f, 1e-5);

    EXPECT_TRUE(CloneNodes(source, 0, step, VECTOR2(), 0.0f).empty());
    nodes = CloneNodes(source, 1, step, VECTOR2(3, 3), 45.0f);
    EXPECT_EQ(nodes, source); // copy 0 is never moved or turned

    // A file asking for the most clones gets no more nodes than a form has dots, whole copies only.
    nodes = CloneNodes(source, 65535, step, VECTOR2(), 0.0f);
    EXPECT_LE(nodes.size(), 65535u);
    EXPECT_GT(nodes.size(), 65535u - source.size());
    EXPECT_EQ(nodes.size() % source.size(), 0u);
}

// --- The clone form ------------------------------------------------------------------------------------------

#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "forms/FormsTestSupport.h"

namespace {

using namespace qvt::test;

std::shared_ptr<FormClone> ThreeByFour()
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName(kFormName);
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(0.5f, 0, 0), VECTOR3(0.5f, 0.5f, 0)})
        clone->AddNode(p);
    clone->FinishCreation();
    clone->SetPivot(VECTOR2(0, 0));
    clone->SetNumberOfClones(4); // 8 minor divisions of 1.875 feet: 1.5 field units apart
    return clone;
}

} // namespace

TEST(FormCloneTest, DotsAreTheNodesOfTheCopies)
{
    auto clone = ThreeByFour();
    ASSERT_EQ(clone->GetDotCount(), 12);
    EXPECT_NEAR(clone->GetDot(3)->GetPosition().x, 1.5f, 1e-5);
    EXPECT_NEAR(clone->GetDot(11)->GetPosition().x, 5.0f, 1e-5);

    const VECTOR3 centre(0, 0, 0);
    clone->Mirror(0, &centre); // a clone does not mirror
    EXPECT_NEAR(clone->GetDot(11)->GetPosition().x, 5.0f, 1e-5);

    clone->SetNumberOfClones(1);
    EXPECT_EQ(clone->GetDotCount(), 3);
}

// A clone of one point is a row of dots, one a copy; back to one copy, it is one dot on the point.
TEST(FormCloneTest, AClonesDotsFollowItsCopiesDownToOnePoint)
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName(kFormName);
    clone->AddNode(VECTOR3(1, 2, 0));
    clone->FinishCreation();
    clone->SetPivot(VECTOR2(1, 2));
    clone->SetNumberOfClones(3);
    ASSERT_EQ(clone->GetDotCount(), 3);
    EXPECT_NEAR(clone->GetDot(2)->GetPosition().x, 4.0f, 1e-5);
    clone->SetNumberOfClones(1);
    ASSERT_EQ(clone->GetDotCount(), 1);
    EXPECT_EQ(clone->GetDot(0)->GetPosition(), VECTOR3(1, 2, 0));
}

TEST(FormCloneTest, JsonRoundTripKeepsTheSourceShape)
{
    FormRoster roster;
    auto clone = ThreeByFour();
    auto group = roster.Group(1, 2);
    clone->GetDropRange(VECTOR3(0, 0, 0), 2);
    clone->InsertGroup(group.get());
    for (const auto& read : {ArchiveRoundTrip(*clone), JsonRoundTrip(*clone)}) {
        auto copy = std::dynamic_pointer_cast<FormClone>(read);
        ASSERT_TRUE(copy);
        ExpectSameDots(*clone, *copy);
        EXPECT_EQ(copy->GetSource()->GetNodeCount(), 3);
        EXPECT_EQ(copy->GetNumberOfClones(), 4);
        // Still reshapable: the copies are laid out again from the source.
        copy->SetParameter(0, 16);
        EXPECT_NEAR(copy->GetDot(3)->GetPosition().x, 3.0f, 1e-5);
        EXPECT_EQ(copy->GetDot(0)->GetStoredName(), "1");
    }
}

// A forms file or drill asking for the most clones a form holds opens: the copies' curve is built once, not once
// per node (which took hours for 65535 nodes).
TEST(FormCloneTest, TheMostClonesOpenWithTheirDots)
{
    auto clone = ThreeByFour();
    clone->SetNumberOfClones(65535);
    EXPECT_EQ(clone->GetNumberOfClones(), 65535);
    EXPECT_EQ(clone->GetDotCount(), 65535);
    for (const auto& read : {ArchiveRoundTrip(*clone), JsonRoundTrip(*clone)}) {
        auto copy = std::dynamic_pointer_cast<FormClone>(read);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetDotCount(), 65535);
        EXPECT_NEAR(copy->GetDot(65534)->GetPosition().x, clone->GetDot(65534)->GetPosition().x, 1e-3);
    }
}

TEST(FormCloneTest, GroupLargerThanTheNodesLeavesNoOneBehind)
{
    // A clone of two points, and one of a single point.
    for (const int points : {2, 1}) {
        SCOPED_TRACE(points);
        FormRoster roster;
        auto clone = std::make_shared<FormClone>();
        clone->SetName(kFormName);
        for (int i = 0; i < points; ++i)
            clone->AddNode(VECTOR3(static_cast<float>(i), 0, 0));
        clone->FinishCreation();
        auto group = roster.Group(1, 3);
        clone->GetDropRange(VECTOR3(0, 0, 0), 3);
        clone->InsertGroup(group.get());
        const std::vector<std::string> onDots = {"1", "2"};
        EXPECT_EQ(DotNames(*clone), std::vector<std::string>(onDots.begin(), onDots.begin() + points));
        EXPECT_EQ(roster.FormOf(points == 2 ? "2" : "1"), kFormName);
        EXPECT_EQ(roster.FormOf("3"), "");
    }
}
