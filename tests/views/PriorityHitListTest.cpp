// Choosing among the hits of one pick: the kind of each hit from its names, the ranking of kinds, ties by buffer
// order, and buffers that end early.

#include "views/PriorityHitList.h"

#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

using Names = std::vector<unsigned int>;

// A selection buffer of records (name count, near, far, names) from name stacks.
std::vector<unsigned int> Buffer(std::initializer_list<Names> hits)
{
    // Two hits of three names each give twelve values: Buffer({kPerformer3, kToolHandle}) is 3,
    // 100, 105, 204, 200, 3, then 3, 90, 95, 800, 830, 1. The depth is unsigned and falls by 10 a
    // hit, so a twelfth hit would wrap round; the longest list here has six.
    std::vector<unsigned int> buffer;
    unsigned int depth = 100;
    for (const Names& names : hits) {
        buffer.push_back(static_cast<unsigned int>(names.size()));
        buffer.push_back(depth);
        buffer.push_back(depth + 5);
        depth -= 10;  // later hits are nearer: depth must never decide
        buffer.insert(buffer.end(), names.begin(), names.end());
    }
    return buffer;
}

// Each stack yields one kind: the first name for a tool (800), the fourth for a form (2 in
// kFormDot, 525 in kFormCode525), otherwise the second (200 for a performer, 1081 for the group
// line).
const Names kPerformer3{204, 200, 3};
const Names kPerformer7{204, 200, 7};
const Names kToolHandle{800, 830, 1};
const Names kFormDot{203, 201, 0, 2, 5};          // a form's handle code 2
const Names kFormCode1{203, 201, 1, 1};           // handle code 1
const Names kFormCode525{203, 201, 0, 525, 1};
const Names kSelectionRotate{204, 902, 904};
const Names kSelectionExpand{204, 909, 906};
const Names kNextPath{204, 320, 4, 0, 1};
const Names kPreviousPath{204, 321, 2, 0, 1};
const Names kGroupLine{1082, 1081, 0, 2, 1};

TEST(PriorityHitListTest, TheHitOfTheFirstRankedKindWinsAndTiesGoToTheEarlierHit)
{
    struct Case {
        const char* what;
        std::vector<unsigned int> buffer;
        // The number of hits reported to the list, which may be smaller than the number of records
        // in the buffer.
        int count;
        Names expected;
    };
    // Winners are placed late in the buffer where rank must decide, and equals are placed so that
    // the first must win: performer 7 at depth 100 beats performer 3 at the nearer 90. In the last
    // row the tool handle would outrank the performer, but a count of 1 keeps it from being read.
    const Case cases[] = {
        {"a single hit is returned whatever its kind", Buffer({kNextPath}), 1, kNextPath},
        {"a tool handle beats a performer and a form", Buffer({kPerformer3, kFormDot, kToolHandle}), 3, kToolHandle},
        {"a form handle of code 1 beats a performer", Buffer({kPerformer3, kFormCode1}), 2, kFormCode1},
        {"a performer beats a form handle 525", Buffer({kFormCode525, kPerformer3}), 2, kPerformer3},
        {"the rotate handle beats the scale box", Buffer({kSelectionExpand, kSelectionRotate}), 2, kSelectionRotate},
        {"two performers: the first in the buffer", Buffer({kPerformer7, kPerformer3}), 2, kPerformer7},
        {"only path points: the first hit", Buffer({kPreviousPath, kNextPath}), 2, kPreviousPath},
        {"an unranked group line loses to a performer", Buffer({kGroupLine, kPerformer3}), 2, kPerformer3},
        {"records past the count are not read", Buffer({kPerformer7, kToolHandle}), 1, kPerformer7},
    };
    for (const Case& c : cases) {
        const PriorityHitList hits(c.count, c.buffer.data(), c.buffer.size());
        EXPECT_EQ(hits.GetHighestPriorityHit(), c.expected) << c.what;
    }
}

TEST(PriorityHitListTest, KindsComeFromTheToolNameTheFormHandleCodeOrTheSecondName)
{
    // One record for each way of finding a kind, with the candidates expected in buffer order.
    const std::vector<unsigned int> buffer = Buffer({kToolHandle, kFormDot, kPerformer3, kSelectionRotate, kNextPath});
    const PriorityHitList hits(5, buffer.data(), buffer.size());
    std::vector<int> kinds;
    for (const PickHit& hit : hits.GetCandidates())
        kinds.push_back(hit.kind);
    EXPECT_EQ(kinds, (std::vector<int>{800, 2, 200, 902, 320}));
    EXPECT_EQ(hits.GetCandidates()[1].names, kFormDot);
    // The second record has near depth 100 - 10 = 90 and far depth 90 + 5 = 95, handed on without
    // scaling.
    EXPECT_EQ(hits.GetCandidates()[1].nearDepth, 90.0);
    EXPECT_EQ(hits.GetCandidates()[1].farDepth, 95.0);
}

// A record too short for the kind rule is skipped, never read past its end, and the records after it still count.
TEST(PriorityHitListTest, RecordsTooShortForTheirKindAreSkipped)
{
    // The first three fall short: no name at all, no second name, and a form without its fourth
    // name. A tool needs only its first name, so {800} counts, and {1082, 4} takes its kind 4 from
    // the second.
    const std::vector<unsigned int> buffer =
        Buffer({{}, {204}, {203, 201, 0}, kPerformer3, {800}, {1082, 4}});
    // Capturing starts before the list is built, so that the warning about the skipped records is
    // caught.
    qvt::test::LogCapture log;
    const PriorityHitList hits(6, buffer.data(), buffer.size());
    std::vector<int> kinds;
    for (const PickHit& hit : hits.GetCandidates())
        kinds.push_back(hit.kind);
    EXPECT_EQ(kinds, (std::vector<int>{200, 800, 4}));
    EXPECT_TRUE(log.Contains("too short", wxLOG_Warning));
    EXPECT_FALSE(PriorityHitList::IsComplete({}));
    EXPECT_TRUE(PriorityHitList::IsComplete({203, 201, 0, 1}));
}

TEST(PriorityHitListTest, EmptyOverflowedOrCutBuffersGiveOnlyTheWholeRecords)
{
    std::vector<unsigned int> cut = Buffer({kPerformer3, kToolHandle});
    // The buffer shrinks from 12 values to 11 while the count still says 2. The second record
    // needs six values and finds five, so the tool handle is dropped and the lower-ranked
    // performer wins.
    cut.resize(cut.size() - 1);  // the tool's record runs past the end of the buffer
    const PriorityHitList partial(2, cut.data(), cut.size());
    ASSERT_EQ(partial.GetCandidates().size(), 1u);
    EXPECT_EQ(partial.GetHighestPriorityHit(), kPerformer3);

    const std::vector<unsigned int> buffer = Buffer({kPerformer3});
    // OpenGL reports an overflowed selection buffer with a negative hit count. Like 0, it must
    // give no candidates even though a whole record lies in the buffer.
    for (int count : {0, -1}) {
        const PriorityHitList none(count, buffer.data(), buffer.size());
        EXPECT_TRUE(none.GetCandidates().empty()) << count;
        EXPECT_THROW(none.GetHighestPriorityHit(), std::out_of_range) << count;
    }
    try {
        // A null buffer of size 0 goes with a count of 0. The exception is caught by hand because
        // its message is compared too, which EXPECT_THROW does not do.
        PriorityHitList(0, nullptr, 0).GetHighestPriorityHit();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Hitlist is empty");
    }
}

} // namespace
