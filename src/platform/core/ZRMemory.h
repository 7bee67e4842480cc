#pragma once

#include "platform/core/ZRCritical.h"
#include "platform/util/Poison.h"

#include <cstddef>
#include <cstdint>

/// Alignments as the heaps take them: exponents of two.
constexpr uint32_t kAlign16 = 4;
constexpr uint32_t kAlign32 = 5;
constexpr uint32_t kAlign64 = 6;

/// A heap that serves allocations, best fit first, out of memory that is donated to it.
///
/// Every allocation answers null when nothing fits, and is aligned to 32 bytes unless it asks otherwise. In the
/// sanitizer build all but the bytes that were asked for is poisoned.
class ZRMemory {
public:
    static constexpr int32_t kTagCount = 8;

    /// The answer to a plain request for no bytes. It is not null, and may be freed or reallocated.
    static void* EmptyMarker() { return reinterpret_cast<void*>(~uintptr_t{15}); }

    /// The size class of a block: the floor of its size's logarithm, at most 20.
    static int32_t CompFreeHash(size_t size);

    explicit ZRMemory(uint32_t id) : m_id(id) {}

    void Init();

    /// Forgets every block. The donated memory is its donor's again.
    void Shutdown();

    /// Adds memory to the heap. Less than 1 KiB is ignored.
    void DonateBlock(void* memory, size_t size);

    void* InternalMalloc(size_t size);

    /// A request for no bytes gives a real block.
    void* InternalMallocAligned(size_t size, uint32_t alignment, int32_t tag = 0);

    /// A size of 0 frees the block and gives null. When nothing fits, the block stays as it was.
    void* InternalRealloc(void* memory, size_t size);

    /// Ignores null and the empty marker.
    void Free(void* memory);

    /// The same four for a caller that already holds the heap's lock; zr_hmalloc can also allocate from the top.
    void* zr_malloc(size_t size) { return zr_hmalloc(0, size, false); }
    void* zr_hmalloc(int32_t tag, size_t size, bool topDown);
    void* zr_MallocAligned(size_t size, uint32_t alignment, int32_t tag);
    void* zr_realloc(void* memory, size_t size);
    void FreeNoCritical(void* memory);

    /// The bytes in free blocks, their headers included.
    size_t TotalMemoryFree() const;

    size_t GetRequestedBytes(int32_t tag) const { return m_requestedBytes[tag]; }
    uint32_t GetAllocationCount() const { return m_allocationCount; }
    uint32_t GetFreeCount() const { return m_freeCount; }
    uint32_t GetId() const { return m_id; }

    /// The arena block that the manager has to give back; null if there is none.
    void SetBlockAddr(void* block) { m_arenaBlock = block; }
    void* GetBlockAddr() const { return m_arenaBlock; }

    /// Whether every reallocation moves its block, so that a stale pointer shows at once. On in the sanitizer build.
    void SetAlwaysMoves(bool alwaysMoves) { m_alwaysMoves = alwaysMoves; }

    /// This console keeps no trace, so these do nothing.
    void StartMemTrace() {}
    void MarkMemTrace(const char*) {}

private:
    /// A place in the heap, in bytes from the first memory that was donated. It keeps the block header at 32 bytes.
    using Offset = int32_t;
    static constexpr Offset kNone = INT32_MIN;
    static constexpr int32_t kSizeClassCount = 21;

    struct Block;
    struct Fit {
        Block* block = nullptr;
        Offset user = kNone;
    };

    Block* At(Offset offset) const;
    Offset OffsetOf(const void* address) const;
    static Block* UserPtrToMemBlk(void* memory);

    void LinkLocalBlk(Offset& head, Block* block);
    void UnlinkLocalBlk(Offset& head, Block* block);
    void InsertFreeBlk(Block* block);
    void RemoveFreeBlk(Block* block);
    void Chain(Offset before, Offset after);

    Block* InitBlk(Offset start, int32_t size, Offset before, Offset after);
    Block* FreeNeighbourAfter(const Block* block) const;
    void Absorb(Block* block, Block* next);
    Block* SplitTail(Block* block, Offset end);
    void Release(Block* block);
    void SetRequestedSize(Block* block, size_t size);

    Fit FindAlignedMemory(size_t size, uint32_t alignment, bool topDown) const;
    void* AllocateBlk(const Fit& fit, size_t size, int32_t tag);
    void FreeBlk(Block* block);
    void ReallocShrink(Block* block, size_t size);
    bool ReallocGrow(Block* block, size_t size);
    void* Move(Block* block, size_t size);

    uint32_t m_id;
    bool m_alwaysMoves = kSanitizerBuild;
    void* m_arenaBlock = nullptr;
    std::byte* m_base = nullptr;
    Offset m_firstBlock = kNone;               ///< Every block, free or not, is in one list in address order.
    Offset m_freeLists[kSizeClassCount] = {};  ///< The free blocks of each size class, newest first.
    Offset m_tagLists[kTagCount] = {};         ///< The blocks in use under each tag.
    size_t m_requestedBytes[kTagCount] = {};
    uint32_t m_allocationCount = 0;
    uint32_t m_freeCount = 0;
    ZRCritical m_critical;
};
