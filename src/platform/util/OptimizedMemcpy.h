#pragma once

#include <cstring>

/// The ranges must not overlap. With a count of 0 the pointers may be null.
inline void OptimizedMemcpy(void* destination, const void* source, size_t count)
{
    if (count != 0)
        std::memcpy(destination, source, count);
}
