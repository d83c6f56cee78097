// The usage map's walk: the subsets marched before the current moment, in drill order, none at the start.

#include "editors/ToolCanvasUsageMapping.h"

#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxisTestSupport.h"

#include <gtest/gtest.h>

namespace qvt::editors {
namespace {

TEST(CanvasUsageMap, WalksTheSubsetsMarchedBeforeTheCurrentMoment)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->ClearSetList();
    test::BuildSets(*sets, {{{8}, 120}, {{4, 4}, 120}, {{8}, 120}});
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

}  // namespace
}  // namespace qvt::editors
