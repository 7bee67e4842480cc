#include "platform/core/HALMemory.h"

#include "host/os/OSMemory.h"
#include "platform/util/Align.h"

#include <cstdlib>

namespace {

constexpr uint32_t kSecondArena = 2;

// A heap's layout depends on how its block is aligned. Being generous makes every run lay it out alike.
constexpr size_t kArenaAlignment = 64;

bool IsInSecondArena(uint32_t heapId)
{
    return (heapId & 0xFFFF) == kSecondArena;
}

}  // namespace

void* HALMemory::AllocateMemory(size_t size, uint32_t heapId)
{
    if (IsInSecondArena(heapId))
        return MEMAllocFromExpHeapEx(g_WiiMem2Heap, size, kArenaAlignment);
    return std::aligned_alloc(kArenaAlignment, AlignUp(size, kArenaAlignment));
}

void HALMemory::FreeMemory(void* memory, uint32_t heapId)
{
    if (IsInSecondArena(heapId))
        MEMFreeToExpHeap(g_WiiMem2Heap, memory);
    else
        std::free(memory);
}
