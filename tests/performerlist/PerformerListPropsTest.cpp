// Standing on props: the height under a point comes from the props of the list as it is now, however the list
// and its performers changed since the last question.

#include "performerlist/PerformerListFixture.h"
#include "setdata/Prop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qvt::test::PerformerListFixture;

class PerformerListPropsTest : public PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        BuildSets({{8}, {8}});
    }

    // A standable box 2 wide and 2 deep (half sizes 1 and 1) whose top is at `top`.
    static std::unique_ptr<Prop> Box(float top)
    {
        auto prop = std::make_unique<Prop>();
        prop->SetSize(VECTOR3(1.0f, 1.0f, top / 2.0f));
        prop->SetStandable(true);
        return prop;
    }

    std::shared_ptr<Performer> AddProp(float x, float y, float top)
    {
        auto carrier = AddWalker({VECTOR3(x, y, 0), VECTOR3(x, y, 0)});
        carrier->SetProp(Box(top));
        carrier->SetCurrentPosition(1, 0);
        return carrier;
    }

    float HeightAt(float x, float y) const { return list->GetPropHeightAt(VECTOR3(x, y, 0)); }
};

TEST_F(PerformerListPropsTest, HeightFollowsPropsAsTheyComeGoAndChangeKind)
{
    auto walker = AddWalker({VECTOR3(0, 0, 0), VECTOR3(0, 0, 0)});
    EXPECT_EQ(HeightAt(0, 0), 0.0f) << "no props";

    auto low = AddProp(0, 0, 0.5f);
    EXPECT_EQ(HeightAt(0, 0), 0.5f) << "a prop added to the list";
    EXPECT_EQ(HeightAt(5, 5), 0.0f) << "beside it";

    auto high = AddProp(0.5f, 0, 1.5f);
    EXPECT_EQ(HeightAt(0, 0), 1.5f) << "the higher of two props";

    // The list does not hear of these: the performers change kind on their own.
    high->DetachProp();
    EXPECT_EQ(HeightAt(0, 0), 0.5f) << "a prop that let its prop go";
    walker->SetProp(Box(3.0f));
    walker->SetCurrentPosition(1, 0);
    EXPECT_EQ(HeightAt(0, 0), 3.0f) << "a performer that became a prop";
    walker->SetProp(nullptr);

    list->DeletePerformer(low->GetName());
    EXPECT_EQ(HeightAt(0, 0), 0.0f) << "a deleted prop";

    auto again = AddProp(0, 0, 2.0f);
    EXPECT_EQ(HeightAt(0, 0), 2.0f) << "a prop added after a deletion";
    list->Clear();
    EXPECT_EQ(HeightAt(0, 0), 0.0f) << "an emptied list";
}

TEST_F(PerformerListPropsTest, PerformersStandOnThePropsAtTheirNewPlaces)
{
    // The prop moves from x 0 to x 10 between the sets; the walker stays at x 10 and the other at x 0.
    auto prop = AddProp(0, 0, 1.0f);
    prop->SetPosition(VECTOR3(10, 0, 0), 2, 0);
    auto onIt = AddWalker({VECTOR3(10, 0, 0), VECTOR3(10, 0, 0)});
    auto leftBehind = AddWalker({VECTOR3(0, 0, 0), VECTOR3(0, 0, 0)});

    sets->SetCurrentSetAndCount(1, 0);
    EXPECT_EQ(onIt->GetCurrentPosition().GetPosition().z, 0.0f);
    EXPECT_EQ(leftBehind->GetCurrentPosition().GetPosition().z, 1.0f);
    EXPECT_EQ(prop->GetCurrentPosition().GetPosition().z, 0.0f) << "a prop does not stand on props";

    sets->SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(onIt->GetCurrentPosition().GetPosition().z, 1.0f);
    EXPECT_EQ(leftBehind->GetCurrentPosition().GetPosition().z, 0.0f);
}

TEST_F(PerformerListPropsTest, PropsMoveBeforeThoseWhoStandOnThemWhereverTheyStandInTheList)
{
    // Each prop comes after the walker that stands where it arrives in set 2, and two performers changed kind on
    // their own: the list hears of neither.
    auto onLate = AddWalker({VECTOR3(10, 0, 0), VECTOR3(10, 0, 0)});
    auto late = AddProp(0, 0, 1.0f);
    late->SetPosition(VECTOR3(10, 0, 0), 2, 0);
    auto onTurned = AddWalker({VECTOR3(20, 0, 0), VECTOR3(20, 0, 0)});
    auto turned = AddWalker({VECTOR3(30, 0, 0), VECTOR3(20, 0, 0)});
    turned->SetProp(Box(2.0f));
    auto released = AddProp(10, 0, 3.0f);
    released->DetachProp();

    struct Expected {
        int set;
        float lateX, turnedX, onLateZ, onTurnedZ, releasedZ;
    };
    for (const Expected& step : {Expected{2, 10, 20, 1, 2, 1}, Expected{1, 0, 30, 0, 0, 0}}) {
        sets->SetCurrentSetAndCount(step.set, 0);
        const auto z = [](const std::shared_ptr<Performer>& p) { return p->GetCurrentPosition().GetPosition().z; };
        EXPECT_EQ(late->GetCurrentPosition().GetPosition().x, step.lateX) << "set " << step.set;
        EXPECT_EQ(turned->GetCurrentPosition().GetPosition().x, step.turnedX) << "set " << step.set;
        EXPECT_EQ(z(onLate), step.onLateZ) << "on the prop added after it, set " << step.set;
        EXPECT_EQ(z(onTurned), step.onTurnedZ) << "on the performer that became a prop, set " << step.set;
        EXPECT_EQ(z(released), step.releasedZ) << "the prop that let its prop go stands on props, set " << step.set;
    }
}

} // namespace
