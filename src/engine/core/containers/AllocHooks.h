#pragma once

#include <cstddef>

/// Memory from the application's main heap; null when it is exhausted.
void* Malloc_Helper(size_t size);
void* Realloc_Helper(void* memory, size_t size);

/// Does nothing for null, nor once the heap is gone, which is when the destructors of global lists run.
void Free_Helper(void* memory);

/// Where a container gets its memory. Only `reallocate` may be null.
struct AllocHooks {
    void* (*allocate)(size_t size) = nullptr;
    void* (*reallocate)(void* memory, size_t size) = nullptr;
    void (*release)(void* memory) = nullptr;
};

inline constexpr AllocHooks kMainHeapHooks{Malloc_Helper, Realloc_Helper, Free_Helper};
