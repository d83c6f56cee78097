/*
 * Checks how a range between two moments keeps its ends in order while one of them is dragged. The
 * active end says which moment SetActivePosition replaces; when that puts the start after the end,
 * the two swap and the active end flips, so the drag stays with the same marker. A locked range
 * puts the swap off until it is unlocked. Moments are built, and positions passed, as set, count,
 * subset, but ExpectMoment takes set, subset, count.
 */
#include "setdata/TimeRange.h"

#include <gtest/gtest.h>

namespace {

void ExpectMoment(const SetSubsetCount& actual, int set, int subset, int count)
{
    EXPECT_EQ(set, actual.GetSet());
    EXPECT_EQ(subset, actual.GetSubset());
    EXPECT_EQ(count, actual.GetCount());
}

// The start is set while the end is still at set 1, so the range may be reversed for a moment. The
// tests rely on SetStart not swapping then: otherwise 3 to 5 would come out as 1 to 5.
TimeRange Range(SetSubsetCount start, SetSubsetCount end)
{
    TimeRange range;
    range.SetStart(start);
    range.SetEnd(end);
    return range;
}

TEST(TimeRangeTest, NewRangeDefaults)
{
    const TimeRange range;
    ExpectMoment(range.GetStart(), 1, 0, 0);
    ExpectMoment(range.GetEnd(), 1, 0, 0);
    EXPECT_EQ(TimeRange::kEnd, range.GetActiveEnd());
    EXPECT_TRUE(range.IsEndActive());
    EXPECT_FALSE(range.IsLocked());
    EXPECT_TRUE(range.GetSnapToSets());
    EXPECT_FALSE(range.IsStartLocked());
    EXPECT_FALSE(range.IsEndLocked());
}

TEST(TimeRangeTest, DraggingTheEndBeforeTheStartSwapsAndKeepsDragging)
{
    TimeRange range = Range({3, 0, 0}, {5, 0, 0});
    // The end is active, so 5 becomes set 2, count 4. That lies before set 3, so the moments trade
    // places.
    range.SetActivePosition(2, 4, 0);
    ExpectMoment(range.GetStart(), 2, 0, 4);
    ExpectMoment(range.GetEnd(), 3, 0, 0);
    EXPECT_EQ(TimeRange::kStart, range.GetActiveEnd());

    // The next drag step moves the dragged marker, now the start.
    range.SetActivePosition(2, 1, -1);
    ExpectMoment(range.GetStart(), 2, 0, 1);
    ExpectMoment(range.GetEnd(), 3, 0, 0);

    // Dragged past the end again: back to being the end.
    range.SetActivePosition(6, 2, 1);
    ExpectMoment(range.GetStart(), 3, 0, 0);
    ExpectMoment(range.GetEnd(), 6, 1, 2);
    EXPECT_TRUE(range.IsEndActive());
}

TEST(TimeRangeTest, OnlySetAndCountDecideTheOrder)
{
    const struct {
        const char* name;
        SetSubsetCount start;
        SetSubsetCount end;
        bool swaps;
    } cases[] = {
        {"same set and count, subsets differ", {4, 8, 1}, {4, 8, 0}, false},
        {"counts in order, subsets reversed", {4, 2, 1}, {4, 6, 0}, false},
        {"later count in the same set", {4, 6, 0}, {4, 2, 1}, true},
        {"later set, earlier count", {5, 0, 0}, {4, 9, 2}, true},
        {"equal ends", {2, 3, 1}, {2, 3, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reversed cases are stored as given, and the explicit Normalize must leave them in order.
        TimeRange range = Range(c.start, c.end);
        range.Normalize();
        EXPECT_EQ(c.swaps ? c.end : c.start, range.GetStart());
        EXPECT_EQ(c.swaps ? c.start : c.end, range.GetEnd());
        EXPECT_EQ(c.swaps ? TimeRange::kStart : TimeRange::kEnd, range.GetActiveEnd());
    }
}

TEST(TimeRangeTest, LockedRangeStaysReversedUntilUnlocked)
{
    TimeRange range;
    range.SetLocked(true);
    range.SetStart({6, 0, 0});
    range.SetEnd({2, 0, 0});
    range.Normalize();
    range.SetActivePosition(1, 0, 0);  // moves the end, still no swap
    ExpectMoment(range.GetStart(), 6, 0, 0);
    ExpectMoment(range.GetEnd(), 1, 0, 0);

    // Unlocking alone puts the ends in order, with no call to Normalize: 6 to 1 becomes 1 to 6,
    // and the active end follows the moment at set 1.
    range.SetLocked(false);
    ExpectMoment(range.GetStart(), 1, 0, 0);
    ExpectMoment(range.GetEnd(), 6, 0, 0);
    EXPECT_EQ(TimeRange::kStart, range.GetActiveEnd());
}

TEST(TimeRangeTest, ActiveEndAndSubsetRules)
{
    TimeRange range = Range({1, 0, 0}, {3, 4, 1});
    range.SetActiveEnd(TimeRange::kStart);
    range.SetActivePosition(2, 5, -1);  // a negative subset keeps the start's subset
    ExpectMoment(range.GetStart(), 2, 0, 5);

    // Another value is stored, but the start stays the end that moves.
    range.SetActiveEnd(7);
    EXPECT_EQ(7, range.GetActiveEnd());
    EXPECT_FALSE(range.IsEndActive());
    range.SetActivePosition(2, 6, 0);
    ExpectMoment(range.GetStart(), 2, 0, 6);
    ExpectMoment(range.GetEnd(), 3, 1, 4);

    // A copy edits its own ends.
    TimeRange copy = range;
    // Set 3, count 0 is still before the end at set 3, count 4, so nothing swaps.
    copy.SetActivePosition(3, 0, 0);
    ExpectMoment(copy.GetStart(), 3, 0, 0);
    ExpectMoment(range.GetStart(), 2, 0, 6);
}

}  // namespace
