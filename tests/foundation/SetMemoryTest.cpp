// The sets' memory: which blocks a scope places, alignment, reuse, blocks freed on another thread, and pages given
// back to the pool when a set holds no block. The sets used here lie far above any drill's of the other tests.

#include "foundation/SetMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using qvt::SetMemory;
using qvt::SetMemoryScope;

constexpr int kSet = 4090;

class SetMemoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!SetMemory::Enabled())
            GTEST_SKIP() << "this build keeps the general heap alone";
    }
};

TEST_F(SetMemoryTest, AScopePlacesTheBlocksItsThreadAllocatesUpToTheLargestSize)
{
    struct Case {
        std::size_t size;
        int set;
    };
    const Case cases[] = {{1, kSet},   {16, kSet},  {17, kSet},  {200, kSet}, {256, kSet}, {257, kSet},
                          {511, kSet}, {513, kSet}, {1024, kSet}, {1025, 0},  {1 << 20, 0}};
    SetMemoryScope scope(kSet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::unique_ptr<char[]> block(new char[c.size]);
        EXPECT_EQ(SetMemory::SetOf(block.get()), c.set);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.get()) % 16, 0u);
        // The whole block is the caller's: writing its last byte disturbs no other block.
        block[c.size - 1] = 'x';
    }
}

TEST_F(SetMemoryTest, ScopesNestAndEndAndNoSetIsTheGeneralHeap)
{
    auto outside = std::make_unique<int>(1);
    std::unique_ptr<int> outer;
    std::unique_ptr<int> inner;
    std::unique_ptr<int> afterInner;
    std::unique_ptr<int> none;
    {
        SetMemoryScope first(kSet);
        outer = std::make_unique<int>(2);
        {
            SetMemoryScope second(kSet + 1);
            inner = std::make_unique<int>(3);
            SetMemoryScope general(0);
            none = std::make_unique<int>(4);
        }
        afterInner = std::make_unique<int>(5);
    }
    auto after = std::make_unique<int>(6);
    EXPECT_EQ(SetMemory::SetOf(outside.get()), 0);
    EXPECT_EQ(SetMemory::SetOf(outer.get()), kSet);
    EXPECT_EQ(SetMemory::SetOf(inner.get()), kSet + 1);
    EXPECT_EQ(SetMemory::SetOf(none.get()), 0);
    EXPECT_EQ(SetMemory::SetOf(afterInner.get()), kSet);
    EXPECT_EQ(SetMemory::SetOf(after.get()), 0);
    // A scope on one thread places nothing of another's.
    std::unique_ptr<int> otherThread;
    {
        SetMemoryScope scope(kSet);
        std::thread([&] { otherThread = std::make_unique<int>(7); }).join();
    }
    EXPECT_EQ(SetMemory::SetOf(otherThread.get()), 0);
}

TEST_F(SetMemoryTest, ABlockFreedOnAnotherThreadIsTheNextOfItsSize)
{
    std::unique_ptr<double> keep;
    double* freed = nullptr;
    {
        SetMemoryScope scope(kSet);
        keep = std::make_unique<double>(1.0);
        freed = new double(2.0);
    }
    std::thread([freed] { delete freed; }).join();
    SetMemoryScope scope(kSet);
    auto next = std::make_unique<double>(3.0);
    EXPECT_EQ(next.get(), freed);
    EXPECT_EQ(*keep, 1.0);
}

TEST_F(SetMemoryTest, ASetGivesItsPagesBackWhenItHoldsNoBlock)
{
    const std::size_t before = SetMemory::BytesHeld();
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(4000);
    std::size_t asked = 0;
    {
        SetMemoryScope scope(kSet + 2);
        for (std::size_t i = 0; i < 4000; ++i) {
            blocks.emplace_back(new char[100 + i % 400]);
            asked += 100 + i % 400;
        }
    }
    // A byte of each block written, then read back whole: no two blocks overlap.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blocks[i][99] = static_cast<char>(i);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(blocks[i][99], static_cast<char>(i)) << i;
    const std::size_t held = SetMemory::BytesHeld() - before;
    EXPECT_GE(held, asked);
    // Little more than the blocks' own sizes: pages are shared by the blocks of a size, not one per block.
    EXPECT_LE(held, asked * 5 / 4 + (24 + 4) * 4096);
    blocks.pop_back();
    EXPECT_EQ(SetMemory::BytesHeld() - before, held);
    std::set<std::uintptr_t> pages;
    for (const auto& block : blocks)
        pages.insert(reinterpret_cast<std::uintptr_t>(block.get()) / 4096);
    blocks.clear();
    // One page stays for the set's next blocks; the others serve any set.
    EXPECT_LE(SetMemory::BytesHeld() - before, std::size_t(4096));
    SetMemoryScope scope(kSet + 3);
    auto other = std::make_unique<int>(1);
    EXPECT_EQ(SetMemory::SetOf(other.get()), kSet + 3);
    EXPECT_EQ(pages.count(reinterpret_cast<std::uintptr_t>(other.get()) / 4096), 1u);
}

} // namespace
