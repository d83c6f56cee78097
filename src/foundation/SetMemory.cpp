// The sets' memory (SetMemory.h) and the program's operator new and delete, which serve the blocks of an open
// scope from it and every other block from the C library's heap.

#include "foundation/SetMemory.h"

#include "foundation/SanitizerHeap.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <utility>

// A sanitizer must see every block itself: its builds keep the general heap alone.
#if QVT_SANITIZER_HEAP
#define QVT_SET_MEMORY 0
#else
#define QVT_SET_MEMORY 1
#endif

namespace {

constexpr std::size_t kPage = 4096;
// A set takes its pages a run at a time. One page: longer runs kept more of a set's pages together but left a run
// per set partly used, which cost a small drill more memory than they saved a large one time (measured).
constexpr std::size_t kRunPages = 1;
constexpr std::size_t kRun = kPage * kRunPages;
// The address space reserved for the sets, the largest the system grants (untouched pages cost nothing).
constexpr std::size_t kRegionSizes[] = {std::size_t(16) << 30, std::size_t(4) << 30, std::size_t(1) << 30};

// Block sizes: every 16 bytes up to 256, every 64 up to 512, every 128 up to 1024 (each a multiple of 16, the
// alignment operator new owes).
constexpr unsigned kClasses = 24;

constexpr unsigned ClassOf(std::size_t size)
{
    if (size <= 256)
        return static_cast<unsigned>((size + 15) / 16) - 1;
    if (size <= 512)
        return 16 + static_cast<unsigned>((size - 257) / 64);
    return 20 + static_cast<unsigned>((size - 513) / 128);
}

constexpr std::size_t BlockSize(unsigned blockClass)
{
    if (blockClass < 16)
        return (blockClass + 1) * 16;
    if (blockClass < 20)
        return 256 + (blockClass - 15) * 64;
    return 512 + (blockClass - 19) * 128;
}

static_assert(ClassOf(1) == 0 && ClassOf(16) == 0 && ClassOf(17) == 1 && ClassOf(256) == 15);
static_assert(ClassOf(257) == 16 && ClassOf(320) == 16 && ClassOf(512) == 19 && ClassOf(513) == 20);
static_assert(ClassOf(qvt::SetMemory::kLargestBlock) == kClasses - 1);
static_assert(BlockSize(15) == 256 && BlockSize(16) == 320 && BlockSize(19) == 512 && BlockSize(20) == 640);
static_assert(BlockSize(kClasses - 1) == qvt::SetMemory::kLargestBlock);

struct FreeBlock {
    FreeBlock* next;
};

// The blocks of one size in one set's memory: freed ones, and the rest of the page being cut.
struct BlockClass {
    FreeBlock* free;
    char* next;
    char* end;
};

struct Arena {
    BlockClass classes[kClasses];
    // The rest of the run being cut into pages.
    char* nextPage;
    char* runEnd;
    // The set's runs, newest first: index + 1 of the newest (0: none), each run's g_runNext the one before it.
    std::uint32_t lastRun;
    std::size_t live;
};

class SpinLock {
public:
    void lock()
    {
        while (m_flag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    void unlock() { m_flag.clear(std::memory_order_release); }

private:
    std::atomic_flag m_flag = ATOMIC_FLAG_INIT;
};

class Locked {
public:
    explicit Locked(SpinLock& lock) : m_lock(lock) { m_lock.lock(); }
    ~Locked() { m_lock.unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SpinLock& m_lock;
};

// The set of this thread's innermost open scope.
thread_local int t_scopeSet = 0;

// The reserved region, read without the lock by every delete (set once, before any block of it exists).
std::atomic<std::uintptr_t> g_base{0};
std::atomic<std::size_t> g_regionBytes{0};
std::atomic<std::size_t> g_bytesHeld{0};
std::atomic<std::size_t> g_bytesInUse{0};

// The rest, under g_lock.
SpinLock g_lock;
bool g_regionTried = false;
Arena* g_arenas = nullptr;            // by set, kPerformers the last
std::uint32_t* g_runNext = nullptr;   // per run: the set's run before it, or the next free run (index + 1)
std::uint16_t* g_runSet = nullptr;    // per run: its set (0: free)
std::uint8_t* g_pageClass = nullptr;  // per page: its block class
std::size_t g_runCount = 0;
std::size_t g_runsCut = 0;
std::uint32_t g_freeRuns = 0;         // released runs, a stack through g_runNext (index + 1; 0: none)

void* MapZeroed(std::size_t bytes)
{
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
}

bool ReserveRegion()
{
    if (g_regionTried)
        return g_base.load(std::memory_order_relaxed) != 0;
    g_regionTried = true;
    for (const std::size_t bytes : kRegionSizes) {
        const std::size_t runs = bytes / kRun;
        void* region = MapZeroed(bytes);
        void* arenas = region ? MapZeroed(sizeof(Arena) * (qvt::SetMemory::kPerformers + 1)) : nullptr;
        void* runNext = arenas ? MapZeroed(sizeof(std::uint32_t) * runs) : nullptr;
        void* runSet = runNext ? MapZeroed(sizeof(std::uint16_t) * runs) : nullptr;
        void* pageClass = runSet ? MapZeroed(runs * kRunPages) : nullptr;
        if (pageClass) {
            g_arenas = static_cast<Arena*>(arenas);
            g_runNext = static_cast<std::uint32_t*>(runNext);
            g_runSet = static_cast<std::uint16_t*>(runSet);
            g_pageClass = static_cast<std::uint8_t*>(pageClass);
            g_runCount = runs;
            g_regionBytes.store(bytes, std::memory_order_relaxed);
            g_base.store(reinterpret_cast<std::uintptr_t>(region), std::memory_order_release);
            return true;
        }
        const std::pair<void*, std::size_t> taken[] = {{region, bytes},
                                                       {arenas, sizeof(Arena) * (qvt::SetMemory::kPerformers + 1)},
                                                       {runNext, sizeof(std::uint32_t) * runs},
                                                       {runSet, sizeof(std::uint16_t) * runs}};
        for (const auto& [at, size] : taken)
            if (at)
                munmap(at, size);
    }
    return false;
}

char* Base()
{
    return reinterpret_cast<char*>(g_base.load(std::memory_order_relaxed));
}

// A run for the set: a released one, or the next of the region; null when the region is full.
char* TakeRun(Arena& arena, int set)
{
    std::size_t run = 0;
    if (g_freeRuns != 0) {
        run = g_freeRuns - 1;
        g_freeRuns = g_runNext[run];
    } else if (g_runsCut < g_runCount) {
        run = g_runsCut++;
    } else {
        return nullptr;
    }
    g_runSet[run] = static_cast<std::uint16_t>(set);
    g_runNext[run] = arena.lastRun;
    arena.lastRun = static_cast<std::uint32_t>(run + 1);
    g_bytesHeld.fetch_add(kRun, std::memory_order_relaxed);
    return Base() + run * kRun;
}

char* TakePage(Arena& arena, int set)
{
    if (arena.nextPage == arena.runEnd) {
        char* run = TakeRun(arena, set);
        if (!run)
            return nullptr;
        arena.nextPage = run;
        arena.runEnd = run + kRun;
    }
    char* page = arena.nextPage;
    arena.nextPage += kPage;
    return page;
}

// The set holds no block: every run but the newest goes back to the pool every set takes runs from, and the newest
// is cut afresh. The process keeps the pages, as the C library keeps freed heap: giving them back to the system
// run by run would make every other processor of the process forget its address mappings each time, which on a
// virtual machine cost far more than the pages (opening a drill again took several times as long).
void Release(Arena& arena)
{
    const std::uint32_t kept = arena.lastRun;
    for (std::uint32_t run = g_runNext[kept - 1]; run != 0;) {
        const std::uint32_t before = g_runNext[run - 1];
        g_runSet[run - 1] = 0;
        g_runNext[run - 1] = g_freeRuns;
        g_freeRuns = run;
        g_bytesHeld.fetch_sub(kRun, std::memory_order_relaxed);
        run = before;
    }
    g_runNext[kept - 1] = 0;
    for (BlockClass& blocks : arena.classes)
        blocks = BlockClass{};
    arena.nextPage = Base() + (kept - 1) * kRun;
    arena.runEnd = arena.nextPage + kRun;
}

bool InRegion(const void* block)
{
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block) - g_base.load(std::memory_order_relaxed);
    return offset < g_regionBytes.load(std::memory_order_relaxed);
}

} // namespace

namespace qvt {

bool SetMemory::Enabled()
{
    return QVT_SET_MEMORY != 0;
}

int SetMemory::SetOf(const void* block)
{
    if (!InRegion(block))
        return 0;
    Locked locked(g_lock);
    return g_runSet[(static_cast<const char*>(block) - Base()) / kRun];
}

std::size_t SetMemory::BytesHeld()
{
    return g_bytesHeld.load(std::memory_order_relaxed);
}

std::size_t SetMemory::BytesInUse()
{
    return g_bytesInUse.load(std::memory_order_relaxed);
}

void* SetMemory::Allocate(std::size_t size)
{
    const int set = t_scopeSet;
    if (set <= 0 || size > kLargestBlock)
        return nullptr;
    const unsigned blockClass = ClassOf(size == 0 ? 1 : size);
    Locked locked(g_lock);
    if (!ReserveRegion())
        return nullptr;
    Arena& arena = g_arenas[set];
    BlockClass& blocks = arena.classes[blockClass];
    void* block = blocks.free;
    if (block) {
        blocks.free = blocks.free->next;
    } else {
        if (blocks.next == blocks.end) {
            char* page = TakePage(arena, set);
            if (!page)
                return nullptr;
            g_pageClass[(page - Base()) / kPage] = static_cast<std::uint8_t>(blockClass);
            const std::size_t blockSize = BlockSize(blockClass);
            blocks.next = page;
            blocks.end = page + kPage / blockSize * blockSize;
        }
        block = blocks.next;
        blocks.next += BlockSize(blockClass);
    }
    ++arena.live;
    g_bytesInUse.fetch_add(BlockSize(blockClass), std::memory_order_relaxed);
    return block;
}

bool SetMemory::Free(void* block) noexcept
{
    if (!InRegion(block))
        return false;
    Locked locked(g_lock);
    const std::size_t offset = static_cast<std::size_t>(static_cast<char*>(block) - Base());
    Arena& arena = g_arenas[g_runSet[offset / kRun]];
    const unsigned blockClass = g_pageClass[offset / kPage];
    BlockClass& blocks = arena.classes[blockClass];
    blocks.free = new (block) FreeBlock{blocks.free};
    g_bytesInUse.fetch_sub(BlockSize(blockClass), std::memory_order_relaxed);
    if (--arena.live == 0)
        Release(arena);
    return true;
}

SetMemoryScope::SetMemoryScope(int set) : m_previous(t_scopeSet)
{
    t_scopeSet = SetMemory::Enabled() && set > 0 && set <= SetMemory::kPerformers ? set : 0;
}

SetMemoryScope::~SetMemoryScope()
{
    t_scopeSet = m_previous;
}

} // namespace qvt

#if QVT_SET_MEMORY

namespace {

void* AllocateOrThrow(std::size_t size)
{
    if (void* block = qvt::SetMemory::Allocate(size))
        return block;
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(std::size_t size) noexcept
{
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

void Deallocate(void* block) noexcept
{
    if (!qvt::SetMemory::Free(block))
        std::free(block);
}

} // namespace

// The replaceable forms without an alignment argument; the aligned forms stay the library's (never a set's block).
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}
void operator delete(void* block) noexcept
{
    Deallocate(block);
}
void operator delete[](void* block) noexcept
{
    Deallocate(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    Deallocate(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    Deallocate(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Deallocate(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Deallocate(block);
}

#endif
