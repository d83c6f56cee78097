#pragma once
// The bytes a bench program holds on the heap, now and at most, and the number of blocks it holds, counted by taking the C library's allocation
// functions over for the whole process: RapidJSON, the toolkit, Boost and operator new all allocate through them.
// Each block counts with its usable size. Include this header in one source file of a program only (it defines
// malloc and its kin); it relies on the GNU C library's own entry points (__libc_malloc and the others).
//
//   qvt::bench::HeapCounter::ResetPeak();           // the peak starts again from what is held now
//   ... work ...
//   const size_t extra = HeapCounter::Peak() - before;

#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace qvt::bench {

class HeapCounter {
public:
    static size_t Current() { return s_current.load(std::memory_order_relaxed); }
    static size_t Blocks() { return s_blocks.load(std::memory_order_relaxed); }
    static size_t Peak() { return s_peak.load(std::memory_order_relaxed); }
    static void ResetPeak() { s_peak.store(Current(), std::memory_order_relaxed); }

    static void* Taken(void* block)
    {
        if (block != nullptr) {
            s_blocks.fetch_add(1, std::memory_order_relaxed);
            Add(malloc_usable_size(block));
        }
        return block;
    }
    // A block of `before` usable bytes (0: none) that realloc turned into `block` (null: freed).
    static void* Resized(size_t before, void* block)
    {
        if (before != 0)
            s_blocks.fetch_sub(1, std::memory_order_relaxed);
        s_current.fetch_sub(before, std::memory_order_relaxed);
        return Taken(block);
    }
    static void Given(void* block)
    {
        if (block != nullptr) {
            s_blocks.fetch_sub(1, std::memory_order_relaxed);
            s_current.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
        }
    }

private:
    static void Add(size_t bytes)
    {
        const size_t now = s_current.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        size_t peak = s_peak.load(std::memory_order_relaxed);
        while (now > peak && !s_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }

    static inline std::atomic<size_t> s_current{0};
    static inline std::atomic<size_t> s_peak{0};
    static inline std::atomic<size_t> s_blocks{0};
};

} // namespace qvt::bench

extern "C" {

void* malloc(size_t size) noexcept
{
    return qvt::bench::HeapCounter::Taken(__libc_malloc(size));
}

void* calloc(size_t count, size_t size) noexcept
{
    return qvt::bench::HeapCounter::Taken(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size) noexcept
{
    const size_t before = block ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved == nullptr && size != 0)
        return nullptr; // the old block is still held
    return qvt::bench::HeapCounter::Resized(before, moved);
}

void free(void* block) noexcept
{
    qvt::bench::HeapCounter::Given(block);
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) noexcept
{
    return qvt::bench::HeapCounter::Taken(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return qvt::bench::HeapCounter::Taken(__libc_memalign(alignment, size));
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr && size != 0)
        return ENOMEM;
    *result = qvt::bench::HeapCounter::Taken(block);
    return 0;
}

} // extern "C"
