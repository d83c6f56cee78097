// The start-up's heap: grown at once by the top pad, with the pages of that growth asked for as huge pages, and
// still an ordinary heap for everything allocated in it afterwards.

#include "foundation/FreedHeap.h"
#include "foundation/SanitizerHeap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Mapping {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    bool hugePages = false;  // advised so ("hg" among its flags)
};

// The mappings of this process that lie in its heap, between the start and the end of the break area.
std::vector<Mapping> HeapMappings()
{
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            mappings.push_back({from, to, false});
        } else if (line.rfind("VmFlags:", 0) == 0 && !mappings.empty()) {
            mappings.back().hugePages = line.find(" hg") != std::string::npos;
        }
    }
    return mappings;
}

TEST(FreedHeapTest, TheGrownHeapAsksForHugePagesAndStaysUsable)
{
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    if (QVT_SANITIZER_HEAP)
        GTEST_SKIP() << "this build's blocks come from the sanitizer's allocator, not from the C library's heap";
    qvt::misc::GrowHeapInLargePages();
    qvt::misc::GrowHeapInLargePages();  // again: nothing more

    const auto breakEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::uintptr_t advised = 0;
    for (const Mapping& mapping : HeapMappings())
        if (mapping.hugePages && mapping.to <= breakEnd)
            advised += mapping.to - mapping.from;
    EXPECT_GE(advised, std::uintptr_t(2) << 20) << "no 2 MB of the heap are advised as huge pages";

    // Blocks small and large, each written whole with a byte of its own and read back at both ends, in the
    // advised heap and beyond it.
    struct Block {
        unsigned char* bytes;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (std::size_t size : {std::size_t(16), std::size_t(4096), std::size_t(300000), std::size_t(3) << 20})
        for (int i = 0; i < 8; ++i) {
            auto* bytes = static_cast<unsigned char*>(std::malloc(size));
            ASSERT_NE(bytes, nullptr);
            std::memset(bytes, static_cast<int>(blocks.size()), size);
            blocks.push_back({bytes, size});
        }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].bytes[0], i);
        EXPECT_EQ(blocks[i].bytes[blocks[i].size - 1], i);
        std::free(blocks[i].bytes);
    }
}

}  // namespace
