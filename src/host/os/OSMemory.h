#pragma once

#include <cstddef>
#include <cstdint>

/// The bounds of the second memory arena: one aligned block that lasts until the host stops.
std::byte* OSGetMEM2ArenaLo();
std::byte* OSGetMEM2ArenaHi();

/// Tells the devices that the processor has written to this memory.
void DCFlushRange(const void* start, size_t size);
void DCStoreRange(const void* start, size_t size);

/// The processor's locked cache, a scratch memory beside the data cache. This machine has none, so there is nothing
/// to switch on or off.
inline void LCEnable() {}
inline void LCDisable() {}

/// An expanded heap: blocks of any size, taken first-fit from a range of memory.
struct MEMExpHeap;
using MEMHeapHandle = MEMExpHeap*;

/// The heap lasts until the host stops.
MEMHeapHandle MEMCreateExpHeapEx(void* start, size_t size);

/// Null when there is no room. `alignment` is in bytes, a power of two.
void* MEMAllocFromExpHeapEx(MEMHeapHandle heap, size_t size, size_t alignment);

/// Null is ignored.
void MEMFreeToExpHeap(MEMHeapHandle heap, void* block);

/// The heap over the whole second arena, which start-up creates. Null again once the host has stopped.
inline MEMHeapHandle g_WiiMem2Heap = nullptr;

namespace host {

/// Frees the arena and the heaps.
void StopMemory();

}  // namespace host
