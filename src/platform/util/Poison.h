#pragma once

// AddressSanitizer sees a heap or a pool of ours as one large valid block. These calls tell it which parts are not in
// use, so that it can still catch an overrun or a stale pointer. In other builds they do nothing.

#include <cstddef>

#ifdef CORNERBEAT_SANITIZE

#include <sanitizer/asan_interface.h>

constexpr bool kSanitizerBuild = true;

inline void Poison(const void* memory, size_t size)
{
    __asan_poison_memory_region(memory, size);
}

inline void Unpoison(const void* memory, size_t size)
{
    __asan_unpoison_memory_region(memory, size);
}

#else

constexpr bool kSanitizerBuild = false;

inline void Poison(const void*, size_t) {}
inline void Unpoison(const void*, size_t) {}

#endif
