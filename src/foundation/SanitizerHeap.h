#pragma once
// QVT_SANITIZER_HEAP is 1 in a build under a sanitizer that keeps every block itself (AddressSanitizer,
// ThreadSanitizer, MemorySanitizer): there the C library's heap, and what the program tunes of it, is not in use.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QVT_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QVT_SANITIZER_HEAP 1
#endif
#endif
#ifndef QVT_SANITIZER_HEAP
#define QVT_SANITIZER_HEAP 0
#endif
