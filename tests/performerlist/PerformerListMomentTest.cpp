// A change of the moment moves a band of performers in batches, the props of each batch run first: every performer
// must end where moving it alone (props first) puts it, whatever the band's size beside the batch, with its
// subset and count-event state of that moment. The moments below alternate the way the band is taken through the
// list (one way, then back), so both ways are checked.

#include "performerlist/PerformerListFixture.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "support/SyntheticDrill.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Moment {
    VECTOR3 position;
    int subset;
    float upperBody;
};

class PerformerListMomentTest : public qvt::test::PerformerListFixture {
protected:
    std::vector<Moment> Moments() const
    {
        std::vector<Moment> moments;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            moments.push_back({performer->GetCurrentPosition().GetPosition(), performer->GetCurrentSubset(),
                               performer->GetCurrentStateValues().GetAngleUpperBody()->GetAngle()});
        return moments;
    }

    // Each performer moved on its own, the props before the others.
    static void MoveOneByOne(int set, int count)
    {
        for (const bool props : {true, false}) {
            for (const auto& performer : PerformerListSingleton::GetPerformers()) {
                if (performer->IsProp() == props) {
                    performer->SetCurrentSetAndCount(set, count, false);
                    performer->SetCurrentPosition(set, count);
                }
            }
        }
    }
};

TEST_F(PerformerListMomentTest, EveryPerformerOfABandEndsWhereMovingItAlonePutsIt)
{
    struct Band {
        int walkers;
        int props;
    };
    // Fewer than a batch, a batch and one more, and several batches with a part batch of props.
    const Band bands[] = {{5, 1}, {16, 1}, {37, 19}};
    // Forward, back, across sets, the last count of a set and the first of the next.
    const int moments[][2] = {{1, 0}, {2, 3}, {2, 7}, {3, 0}, {1, 5}, {4, 6}, {2, 2}};
    for (const Band& band : bands) {
        SCOPED_TRACE(testing::Message() << band.walkers << " walkers, " << band.props << " props");
        SetUp();
        qvt::test::BuildSyntheticDrill({band.walkers, 4, band.props});
        for (const auto& moment : moments) {
            SCOPED_TRACE(testing::Message() << "set " << moment[0] << " count " << moment[1]);
            sets->SetCurrentSetAndCount(moment[0], moment[1]);
            const std::vector<Moment> together = Moments();
            // The moment the set list settled on (the drill's last set holds no counts).
            MoveOneByOne(sets->GetCurrentSet(), sets->GetCurrentCount());
            const std::vector<Moment> alone = Moments();
            ASSERT_EQ(together.size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "performer " << i);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(together[i].position[c], alone[i].position[c]) << "component " << c;
                EXPECT_EQ(together[i].subset, alone[i].subset);
                EXPECT_EQ(together[i].upperBody, alone[i].upperBody);
            }
        }
    }
}

// Two drills held at once (ExchangeInstance), stepped in turns: each steps its own band through its own sets, and
// the one put aside keeps its moment untouched.
TEST_F(PerformerListMomentTest, TwoDrillsHeldAtOnceEachStepTheirOwnBand)
{
    const auto exchange = [](PerformerListSingleton* list, DrillSetListSingleton* sets) {
        return std::make_pair(PerformerListSingleton::ExchangeInstance(list),
                              DrillSetListSingleton::ExchangeInstance(sets));
    };
    const auto expectSame = [](const std::vector<Moment>& a, const std::vector<Moment>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position) << "performer " << i;
            EXPECT_EQ(a[i].subset, b[i].subset) << "performer " << i;
        }
    };
    qvt::test::BuildSyntheticDrill({5, 4, 0});
    sets->SetCurrentSetAndCount(2, 3);
    const std::vector<Moment> first = Moments();
    const auto firstDrill = exchange(nullptr, nullptr);

    qvt::test::BuildSyntheticDrill({7, 4, 2});
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(3, 6);
    const std::vector<Moment> second = Moments();
    const auto secondDrill = exchange(firstDrill.first, firstDrill.second);

    // The first drill as it was left; a step moves its five performers as moving each alone would.
    EXPECT_EQ(sets->GetCurrentSet(), 2);
    EXPECT_EQ(sets->GetCurrentCount(), 3);
    expectSame(Moments(), first);
    sets->SetCurrentSetAndCount(3, 6);
    const std::vector<Moment> stepped = Moments();
    MoveOneByOne(3, 6);
    expectSame(stepped, Moments());
    EXPECT_EQ(stepped.size(), 5u);

    // The second, untouched by the first's step.
    const auto back = exchange(secondDrill.first, secondDrill.second);
    EXPECT_EQ(DrillSetListSingleton::GetInstance()->GetCurrentSet(), 3);
    expectSame(Moments(), second);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    exchange(back.first, back.second);
}

} // namespace
