/*
 * Builds the heaps on blocks taken from the arenas and decides where the memory service's own
 * objects live. CreateHeap gets each heap's record through OverloadedNew, so the main heap's
 * record comes from std::malloc, as no main heap exists yet, and the second heap's from the main
 * heap. FreeHeap undoes the same steps in reverse.
 */
#include "platform/core/ZRMemoryManager.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Only the upper 16 bits count: 0x10000 gives 1 and passes, 0x20002 gives 2 and does not.
bool IsMainHeap(uint32_t id)
{
    return id >> 16 == kMainHeapId >> 16;
}

const ZRMemoryManager* Manager()
{
    return g_App ? g_App->memoryManager : nullptr;
}

ZRMemory* LiveMainHeap()
{
    return Manager() && Manager()->IsInit() ? g_App->GetMainHeap() : nullptr;
}

}  // namespace

bool ZRMemoryManager::Init(size_t mainSize, size_t secondSize)
{
    g_App->mainHeap = CreateHeap(mainSize, kMainHeapId);
    if (!g_App->mainHeap)
        return false;
    if (secondSize == 0)
        return true;
    g_App->secondHeap = CreateHeap(secondSize, kSecondHeapId);
    return g_App->secondHeap != nullptr;
}

bool ZRMemoryManager::Shutdown()
{
    // The second heap's own record lies in the main heap.
    FreeHeap(std::exchange(g_App->secondHeap, nullptr));
    FreeHeap(std::exchange(g_App->mainHeap, nullptr));
    m_heaps.Clear();
    return true;
}

ZRMemory* ZRMemoryManager::CreateHeap(size_t size, uint32_t id)
{
    void* record = OverloadedNew(sizeof(ZRMemory));
    void* block = record ? m_hal.AllocateMemory(size, id) : nullptr;
    if (!block) {
        OverloadedDelete(record);
        return nullptr;
    }

    auto* heap = new (record) ZRMemory(id);
    // Init clears the base and the block lists, so it has to come before the donation.
    heap->Init();
    heap->DonateBlock(block, size);
    heap->SetBlockAddr(block);
    if (!m_heaps.Append(heap)) {
        FreeHeap(heap);
        return nullptr;
    }
    return heap;
}

void ZRMemoryManager::FreeHeap(ZRMemory* heap)
{
    if (!heap)
        return;
    m_heaps.Remove(FindHeapByPtr(heap));
    // With the flag down OverloadedDelete goes to std::free, where the main heap's record came
    // from.
    if (IsMainHeap(heap->GetId()))
        SetInit(false);

    // This walks block headers inside the arena block, so it must run before that block is given
    // back.
    heap->Shutdown();
    if (heap->GetBlockAddr())
        m_hal.FreeMemory(heap->GetBlockAddr(), heap->GetId());
    heap->~ZRMemory();
    OverloadedDelete(heap);
}

void* OverloadedNew(size_t size)
{
    if (Manager() && !Manager()->IsInit())
        return nullptr;
    return LiveMainHeap() ? LiveMainHeap()->InternalMalloc(size) : std::malloc(size);
}

void OverloadedDelete(void* memory)
{
    if (LiveMainHeap())
        LiveMainHeap()->Free(memory);
    else
        std::free(memory);
}
