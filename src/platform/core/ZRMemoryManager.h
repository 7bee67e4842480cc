#pragma once

#include "platform/core/HALMemory.h"
#include "platform/util/PointerList.h"

class ZRMemory;

constexpr uint32_t kMainHeapId = 0x10000;
constexpr uint32_t kSecondHeapId = 0x20002;

/// Makes the two heaps and enters them in the application.
class ZRMemoryManager {
public:
    /// A second size of 0 means no second heap. False if an arena has no room; a heap already made then stays.
    bool Init(size_t mainSize, size_t secondSize);
    bool Shutdown();

    /// Null if the arena that the id names has no room.
    ZRMemory* CreateHeap(size_t size, uint32_t id);

    /// Gives the heap's memory back to its arena and deletes it. Ignores null.
    void FreeHeap(ZRMemory* heap);

    /// The heap's place in the order of creation, or -1.
    int32_t FindHeapByPtr(const ZRMemory* heap) const { return m_heaps.IndexOf(heap); }

    /// Cleared once the main heap has gone.
    void SetInit(bool initialised) { m_initialised = initialised; }
    bool IsInit() const { return m_initialised; }

private:
    HALMemory m_hal;
    bool m_initialised = true;
    PointerList<ZRMemory> m_heaps{4};
};

/// Memory for the memory service's own objects: from the main heap while there is one, and from the standard library
/// before that. Once the manager has shut down there is none.
void* OverloadedNew(size_t size);
void OverloadedDelete(void* memory);

inline void* OveloadedNewArray(size_t size)
{
    return OverloadedNew(size);
}

inline void OverloadedDeleteArray(void* memory)
{
    OverloadedDelete(memory);
}
