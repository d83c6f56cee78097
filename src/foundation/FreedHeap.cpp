#include "foundation/FreedHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace qvt::misc {

void KeepFreedHeap()
{
    static const bool kept = [] {
        constexpr int kMegabyte = 1024 * 1024;
        mallopt(M_TOP_PAD, 16 * kMegabyte);
        mallopt(M_TRIM_THRESHOLD, 32 * kMegabyte);
        mallopt(M_MMAP_THRESHOLD, 4 * kMegabyte);
        return true;
    }();
    (void)kept;
}

void GrowHeapInLargePages()
{
    static const bool grown = [] {
        KeepFreedHeap();
        constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
        // A block a little larger than the free top of the heap makes the heap grow now, by the top pad beyond it;
        // freed, it stays in the heap below the trim threshold.
        const std::size_t top = mallinfo2().keepcost;
        void* block = std::malloc(top + 64 * 1024);
        if (!block)
            return false;
        const auto from = (reinterpret_cast<std::uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
        std::free(block);
        const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
        if (to > from)
            madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        return true;
    }();
    (void)grown;
}

} // namespace qvt::misc
