#pragma once

#include <cstdint>

/// How often this thread of the machine has asked the general allocator for memory: by new, malloc, calloc or realloc,
/// and from whichever library.
uint64_t CountAllocations();
