// The moment value: its ordering and its normalising against the set list's structure.

#include "sets/DrillSetListFakes.h"
#include "sets/SetSubsetCount.h"

namespace {

TEST(SetSubsetCountTest, OrdersBySetThenCountThenSubset)
{
    struct OrderCase {
        SetSubsetCount a, b;
        bool less, greater;
    };
    const OrderCase cases[] = {
        {{1, 7, 1}, {2, 0, 0}, true, false},   // set decides
        {{2, 3, 0}, {2, 5, 0}, true, false},   // then count
        {{2, 4, 1}, {2, 4, 0}, false, true},   // then subset
        {{2, 4, 1}, {2, 4, 1}, false, false},  // equal
        // Inconsistent values (subset and count disagree) are both less and greater.
        {{2, 3, 1}, {2, 5, 0}, true, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.GetSet() << "," << c.a.GetCount() << "," << c.a.GetSubset());
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a <= c.b, c.less || c.a == c.b);
        EXPECT_EQ(c.a >= c.b, c.greater || c.a == c.b);
    }
    EXPECT_NE(SetSubsetCount(1, 2, 0), SetSubsetCount(1, 2, 1));
}

TEST(SetSubsetCountTest, SetKeepsTheSubsetWhenGivenANegativeOne)
{
    SetSubsetCount value(1, 2, 3);
    value.Set(4, 5, -1);
    EXPECT_EQ(value, SetSubsetCount(4, 5, 3));
    value.Set(4, 6, 0);
    EXPECT_EQ(value, SetSubsetCount(4, 6, 0));
}

class SetSubsetCountNormaliseTest : public qvt::test::SetListFixture {};

TEST_F(SetSubsetCountNormaliseTest, CarriesOnceIntoTheNextSubset)
{
    Build({{4, 4}, {4}, {8}});
    struct NormaliseCase {
        int set, countInSubset, subset;
        SetSubsetCount want;
    };
    const NormaliseCase cases[] = {
        {1, 3, 0, {1, 3, 0}},
        {1, 5, 0, {1, 5, 1}}, // past subset 0: into subset 1
        {1, 2, 1, {1, 6, 1}},
        {1, 5, 1, {2, 1, 0}}, // past the set's last subset: into the next set
        {2, 9, 0, {3, 5, 0}}, // only one carry is made
    };
    for (const NormaliseCase& c : cases) {
        SetSubsetCount value;
        value.MakeNormalised(c.set, c.countInSubset, c.subset);
        EXPECT_EQ(value, c.want) << c.set << "," << c.countInSubset << "," << c.subset << " gave " << value.GetSet()
                                 << "," << value.GetCount() << "," << value.GetSubset();
    }
}

} // namespace
