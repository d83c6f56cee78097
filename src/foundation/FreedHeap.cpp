#include "foundation/FreedHeap.h"

#include <malloc.h>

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

} // namespace qvt::misc
