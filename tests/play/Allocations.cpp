/*
 * Counts each thread's allocations, either in a hook that the sanitizer's runtime calls or by
 * replacing malloc, calloc and realloc for the whole process.
 */
#include "tests/play/Allocations.h"

#include <cstddef>

namespace {

thread_local uint64_t g_allocations = 0;

}  // namespace

uint64_t CountAllocations()
{
    return g_allocations;
}

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

#ifdef CORNERBEAT_SANITIZE

void __sanitizer_malloc_hook(const volatile void*, size_t)
{
    ++g_allocations;
}

#else

// glibc's own entry points: calling malloc from its replacement would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);

void* malloc(size_t size)
{
    ++g_allocations;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    ++g_allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size)
{
    ++g_allocations;
    return __libc_realloc(memory, size);
}

#endif
}
// NOLINTEND(bugprone-reserved-identifier)
