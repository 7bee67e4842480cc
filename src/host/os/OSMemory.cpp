/*
 * Hands out one lazily allocated arena and runs first-fit heaps over address ranges that callers
 * supply. A heap's range starts out poisoned for the address sanitizer; an allocation unpoisons
 * exactly its own bytes and a free poisons them again, so the sanitizer's view follows the block
 * list. StopMemory undoes all of it, after which handles and blocks from before are invalid.
 */
#include "host/os/OSMemory.h"

#include "host/Device.h"
#include "host/os/OSSystem.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <forward_list>
#include <vector>

/// The list of blocks is kept outside the range, where no overrun can reach it. A heap holds only a handful.
struct MEMExpHeap {
    struct Block {
        uintptr_t start;
        uintptr_t end;
    };

    Block range;
    std::vector<Block> blocks;  ///< By address.
};

namespace {

constexpr size_t kArenaSize = 64 << 20;
// std::aligned_alloc wants a size that is a multiple of the alignment: 64 MiB is 16384 times 4096.
constexpr size_t kArenaAlignment = 4096;
constexpr size_t kBlockGap = 16;  // lets the sanitizer see a write just past a block

std::byte* g_arena = nullptr;
// A forward_list never moves its elements, so a handle can simply be the element's address.
std::forward_list<MEMExpHeap> g_heaps;

void Poison([[maybe_unused]] MEMExpHeap::Block block)
{
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<void*>(block.start), block.end - block.start);
}

void Unpoison([[maybe_unused]] MEMExpHeap::Block block)
{
    ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<void*>(block.start), block.end - block.start);
}

}  // namespace

std::byte* OSGetMEM2ArenaLo()
{
    if (!g_arena)
        g_arena = static_cast<std::byte*>(std::aligned_alloc(kArenaAlignment, kArenaSize));
    if (!g_arena)
        host::Fail("there is not enough memory");
    return g_arena;
}

std::byte* OSGetMEM2ArenaHi()
{
    return OSGetMEM2ArenaLo() + kArenaSize;
}

void DCFlushRange(const void* start, size_t size)
{
    host::AnnounceMemoryChange(start, size);
}

void DCStoreRange(const void* start, size_t size)
{
    host::AnnounceMemoryChange(start, size);
}

MEMHeapHandle MEMCreateExpHeapEx(void* start, size_t size)
{
    const auto address = reinterpret_cast<uintptr_t>(start);
    g_heaps.push_front({.range = {address, address + size}});
    Poison(g_heaps.front().range);
    return &g_heaps.front();
}

// Tries the gap before each block and then the one up to the end of the range. With a block at
// 0x1000 to 0x1064 and an alignment of 32, the next gap starts at 0x1074 and the candidate is
// rounded up to 0x1080.
void* MEMAllocFromExpHeapEx(MEMHeapHandle heap, size_t size, size_t alignment)
{
    uintptr_t gapStart = heap->range.start;
    for (auto next = heap->blocks.begin();; ++next) {
        const bool isLastGap = next == heap->blocks.end();
        const uintptr_t gapEnd = isLastGap ? heap->range.end : next->start - kBlockGap;
        const uintptr_t start = (gapStart + alignment - 1) & ~(alignment - 1);
        // The first test guards the unsigned subtraction: rounding up, or a narrow gap, can put
        // `start` beyond `gapEnd`.
        if (start <= gapEnd && size <= gapEnd - start) {
            // Inserting before `next` keeps the blocks in address order, on which the gap search
            // depends.
            Unpoison(*heap->blocks.insert(next, {start, start + size}));
            return reinterpret_cast<void*>(start);
        }
        if (isLastGap)
            return nullptr;
        gapStart = next->end + kBlockGap;
    }
}

void MEMFreeToExpHeap(MEMHeapHandle heap, void* block)
{
    if (!block)
        return;
    const auto found = std::ranges::find(heap->blocks, reinterpret_cast<uintptr_t>(block), &MEMExpHeap::Block::start);
    // Only the exact address that the allocation returned matches; an inner pointer or a second
    // free ends in the panic.
    if (found == heap->blocks.end())
        OSPanic(__FILE__, __LINE__, "%p is not a block of this heap", block);
    Poison(*found);
    heap->blocks.erase(found);
}

void host::StopMemory()
{
    // Must come before the memory is freed, or its next user would run into poisoned bytes.
    for (const MEMExpHeap& heap : g_heaps)
        Unpoison(heap.range);
    g_heaps.clear();
    g_WiiMem2Heap = nullptr;
    std::free(g_arena);
    g_arena = nullptr;
}
