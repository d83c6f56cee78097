#pragma once
// Asking the processor to bring memory into its caches ahead of use. A step of a large band through the drill
// reads a chain of small objects for every performer (its set's data, the path objects, the curve and its parts);
// read one performer after another, each link waits on the one before it, and a band too large for the caches
// waits on memory link by link. Prefetching the same link of a batch of performers at once, then the next link,
// lets the waits of the batch overlap. A prefetch never faults and changes no value: a wrong address costs only
// the fetch.

#include <cstddef>

namespace qvt {

inline constexpr std::size_t kCacheLine = 64;

inline void PrefetchLine(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Every line of `bytes` bytes from `address`.
inline void PrefetchBytes(const void* address, std::size_t bytes)
{
    const char* const first = static_cast<const char*>(address);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine)
        PrefetchLine(first + offset);
    if (bytes > 0)
        PrefetchLine(first + bytes - 1);
}

template <class T>
void PrefetchObject(const T* object)
{
    if (object != nullptr)
        PrefetchBytes(object, sizeof(T));
}

} // namespace qvt
