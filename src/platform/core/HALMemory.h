#pragma once

#include <cstddef>
#include <cstdint>

/// Hands out the large blocks that the heaps are made of. The low half of a heap's id chooses the arena.
class HALMemory {
public:
    /// Null if the arena has no room.
    void* AllocateMemory(size_t size, uint32_t heapId);
    void FreeMemory(void* memory, uint32_t heapId);
};
