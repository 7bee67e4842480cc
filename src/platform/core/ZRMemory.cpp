// The block headers are poisoned like all that callers may not touch, so this file is compiled without the address
// sanitizer's checks.

#include "platform/core/ZRMemory.h"

#include "platform/util/Align.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int32_t kGranule = 16;  // every start, size and end is a multiple of this
constexpr int32_t kHeaderSize = 32;
constexpr int32_t kMinBlockSize = 32;  // a smaller remainder stays inside its neighbour
constexpr size_t kMinDonation = 1024;
constexpr intptr_t kReach = 1 << 30;  // how far from its first donation the heap can extend either way

int32_t Rounded(size_t size)
{
    return static_cast<int32_t>(AlignUp(size, kGranule));
}

bool IsBlock(const void* memory)
{
    return memory != nullptr && memory != ZRMemory::EmptyMarker();
}

}  // namespace

/// Lies just before the caller's memory. A block in use may start a granule earlier, for the sake of alignment.
struct ZRMemory::Block {
    Offset next;  // in the free list or the tag list
    Offset previous;
    Offset after;  // in address order
    Offset before;
    Offset start;
    int32_t size;
    int32_t requestedSize;
    uint16_t free;
    uint16_t tag;

    Offset End() const { return start + size; }
    void* User() { return this + 1; }
};

int32_t ZRMemory::CompFreeHash(size_t size)
{
    return std::clamp(static_cast<int32_t>(std::bit_width(size)) - 1, 0, kSizeClassCount - 1);
}

void ZRMemory::Init()
{
    static_assert(sizeof(Block) == kHeaderSize);

    m_base = nullptr;
    m_firstBlock = kNone;
    std::ranges::fill(m_freeLists, kNone);
    std::ranges::fill(m_tagLists, kNone);
    std::ranges::fill(m_requestedBytes, 0);
    m_allocationCount = m_freeCount = 0;
    m_critical.Init();
}

void ZRMemory::Shutdown()
{
    for (const Block* block = At(m_firstBlock); block; block = At(block->after))
        Unpoison(At(block->start), block->size);
    m_firstBlock = kNone;
    m_critical.Shutdown();
}

void ZRMemory::DonateBlock(void* memory, size_t size)
{
    const auto address = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t first = AlignUp(address, kGranule);
    const uintptr_t last = AlignDown(address + size, kGranule);
    if (last < first + kMinDonation)
        return;
    if (!m_base)
        m_base = static_cast<std::byte*>(memory) + (first - address);
    const auto start = static_cast<intptr_t>(first - reinterpret_cast<uintptr_t>(m_base));
    const auto length = static_cast<intptr_t>(last - first);
    if (start < -kReach || start + length >= kReach)
        return;

    Offset before = kNone;
    Offset after = m_firstBlock;
    for (; after != kNone && after < start; after = At(after)->after)
        before = after;
    Block* block = InitBlk(static_cast<Offset>(start), static_cast<int32_t>(length), before, after);
    InsertFreeBlk(block);
    Poison(block, length);
}

void* ZRMemory::InternalMalloc(size_t size)
{
    const ZRCritical::Scope lock(m_critical);
    return zr_malloc(size);
}

void* ZRMemory::InternalMallocAligned(size_t size, uint32_t alignment, int32_t tag)
{
    const ZRCritical::Scope lock(m_critical);
    return zr_MallocAligned(size, alignment, tag);
}

void* ZRMemory::InternalRealloc(void* memory, size_t size)
{
    const ZRCritical::Scope lock(m_critical);
    return zr_realloc(memory, size);
}

void ZRMemory::Free(void* memory)
{
    const ZRCritical::Scope lock(m_critical);
    FreeNoCritical(memory);
}

void* ZRMemory::zr_hmalloc(int32_t tag, size_t size, bool topDown)
{
    return size == 0 ? EmptyMarker() : AllocateBlk(FindAlignedMemory(size, kAlign32, topDown), size, tag);
}

void* ZRMemory::zr_MallocAligned(size_t size, uint32_t alignment, int32_t tag)
{
    return AllocateBlk(FindAlignedMemory(size, alignment, false), size, tag);
}

void* ZRMemory::zr_realloc(void* memory, size_t size)
{
    if (!IsBlock(memory))
        return zr_malloc(size);
    Block* block = UserPtrToMemBlk(memory);
    if (size == 0) {
        FreeBlk(block);
        return nullptr;
    }
    if (m_alwaysMoves)
        return Move(block, size);

    const auto oldSize = static_cast<size_t>(block->requestedSize);
    if (size < oldSize)
        ReallocShrink(block, size);
    else if (size > oldSize && !ReallocGrow(block, size))
        return Move(block, size);
    return memory;
}

void ZRMemory::FreeNoCritical(void* memory)
{
    if (IsBlock(memory))
        FreeBlk(UserPtrToMemBlk(memory));
}

size_t ZRMemory::TotalMemoryFree() const
{
    size_t total = 0;
    for (const Block* block = At(m_firstBlock); block; block = At(block->after))
        total += block->free ? block->size : 0;
    return total;
}

ZRMemory::Block* ZRMemory::At(Offset offset) const
{
    return offset == kNone ? nullptr : reinterpret_cast<Block*>(m_base + offset);
}

ZRMemory::Offset ZRMemory::OffsetOf(const void* address) const
{
    return static_cast<Offset>(static_cast<const std::byte*>(address) - m_base);
}

ZRMemory::Block* ZRMemory::UserPtrToMemBlk(void* memory)
{
    return static_cast<Block*>(memory) - 1;
}

void ZRMemory::LinkLocalBlk(Offset& head, Block* block)
{
    block->previous = kNone;
    block->next = head;
    if (head != kNone)
        At(head)->previous = OffsetOf(block);
    head = OffsetOf(block);
}

void ZRMemory::UnlinkLocalBlk(Offset& head, Block* block)
{
    (block->previous == kNone ? head : At(block->previous)->next) = block->next;
    if (block->next != kNone)
        At(block->next)->previous = block->previous;
}

void ZRMemory::InsertFreeBlk(Block* block)
{
    LinkLocalBlk(m_freeLists[CompFreeHash(block->size)], block);
}

void ZRMemory::RemoveFreeBlk(Block* block)
{
    UnlinkLocalBlk(m_freeLists[CompFreeHash(block->size)], block);
}

/// Makes two headers neighbours in address order.
void ZRMemory::Chain(Offset before, Offset after)
{
    (before == kNone ? m_firstBlock : At(before)->after) = after;
    if (after != kNone)
        At(after)->before = before;
}

/// Writes the header of a free block between two others. It is in no free list yet.
ZRMemory::Block* ZRMemory::InitBlk(Offset start, int32_t size, Offset before, Offset after)
{
    *At(start) = {.next = kNone, .previous = kNone, .start = start, .size = size, .free = true};
    Chain(before, start);
    Chain(start, after);
    return At(start);
}

/// Donations need not touch each other, so the next block is not always a neighbour.
ZRMemory::Block* ZRMemory::FreeNeighbourAfter(const Block* block) const
{
    Block* next = At(block->after);
    return next && next->free && next->start == block->End() ? next : nullptr;
}

void ZRMemory::Absorb(Block* block, Block* next)
{
    block->size += next->size;
    Chain(OffsetOf(block), next->after);
}

/// Ends the block at `end` and gives the rest as a new block, or null if the rest is too small to be one.
ZRMemory::Block* ZRMemory::SplitTail(Block* block, Offset end)
{
    const int32_t tail = block->End() - end;
    if (tail < kMinBlockSize)
        return nullptr;
    block->size -= tail;
    return InitBlk(end, tail, OffsetOf(block), block->after);
}

/// Puts a free block into its list, together with a free neighbour after it.
void ZRMemory::Release(Block* block)
{
    if (Block* next = FreeNeighbourAfter(block)) {
        RemoveFreeBlk(next);
        Absorb(block, next);
    }
    InsertFreeBlk(block);
}

void ZRMemory::SetRequestedSize(Block* block, size_t size)
{
    Poison(block->User(), Rounded(block->requestedSize));
    Unpoison(block->User(), size);
    m_requestedBytes[block->tag] += size - block->requestedSize;
    block->requestedSize = static_cast<int32_t>(size);
}

/// The smallest block that fits or, from the top, the highest place.
ZRMemory::Fit ZRMemory::FindAlignedMemory(size_t size, uint32_t alignment, bool topDown) const
{
    Fit best;
    if (size >= kReach)
        return best;
    const int32_t rounded = Rounded(size);
    const uintptr_t unit = uintptr_t{1} << alignment;
    const auto base = reinterpret_cast<uintptr_t>(m_base);

    for (int32_t sizeClass = CompFreeHash(rounded + kHeaderSize); sizeClass < kSizeClassCount; ++sizeClass) {
        for (Block* block = At(m_freeLists[sizeClass]); block; block = At(block->next)) {
            const Offset lowest = block->start + kHeaderSize;
            const Offset highest = block->End() - rounded;
            const auto user =
                static_cast<Offset>((topDown ? AlignDown(base + highest, unit) : AlignUp(base + lowest, unit)) - base);
            const bool better = !best.block || (topDown ? user > best.user : block->size < best.block->size);
            if (user >= lowest && user <= highest && better)
                best = {block, user};
        }
        if (best.block && !topDown)
            break;  // the blocks of every later class are larger
    }
    return best;
}

void* ZRMemory::AllocateBlk(const Fit& fit, size_t size, int32_t tag)
{
    if (!fit.block)
        return nullptr;
    ++m_allocationCount;
    RemoveFreeBlk(fit.block);

    const Block old = *fit.block;  // the new header may overlap it
    const Offset header = fit.user - kHeaderSize;
    Block* block = At(header);
    *block = {.start = old.start, .size = old.size, .free = false, .tag = static_cast<uint16_t>(tag)};
    Chain(old.before, header);
    Chain(header, old.after);
    LinkLocalBlk(m_tagLists[tag], block);
    SetRequestedSize(block, size);

    if (const int32_t lead = header - old.start; lead >= kMinBlockSize) {
        InsertFreeBlk(InitBlk(old.start, lead, old.before, header));
        block->start = header;
        block->size -= lead;
    }
    if (Block* tail = SplitTail(block, fit.user + Rounded(size)))
        InsertFreeBlk(tail);
    return block->User();
}

void ZRMemory::FreeBlk(Block* block)
{
    ++m_freeCount;
    SetRequestedSize(block, 0);
    UnlinkLocalBlk(m_tagLists[block->tag], block);
    block = InitBlk(block->start, block->size, block->before, block->after);

    if (Block* before = At(block->before); before && before->free && FreeNeighbourAfter(before)) {
        RemoveFreeBlk(before);
        Absorb(before, block);
        block = before;
    }
    Release(block);
}

void ZRMemory::ReallocShrink(Block* block, size_t size)
{
    SetRequestedSize(block, size);
    if (Block* tail = SplitTail(block, OffsetOf(block->User()) + Rounded(size)))
        Release(tail);
}

/// Grows into a free neighbour, if that reaches beyond the new end.
bool ZRMemory::ReallocGrow(Block* block, size_t size)
{
    Block* next = FreeNeighbourAfter(block);
    if (!next || size >= kReach)
        return false;
    const Offset end = OffsetOf(block->User()) + Rounded(size);
    if (next->End() <= end)
        return false;

    RemoveFreeBlk(next);
    Absorb(block, next);
    if (Block* tail = SplitTail(block, end))
        InsertFreeBlk(tail);
    SetRequestedSize(block, size);
    return true;
}

void* ZRMemory::Move(Block* block, size_t size)
{
    void* moved = zr_hmalloc(block->tag, size, false);
    if (!moved)
        return nullptr;

    // The block may hold lists that have poisoned their free nodes.
    Unpoison(block->User(), block->requestedSize);
    std::memcpy(moved, block->User(), std::min(size, static_cast<size_t>(block->requestedSize)));
    FreeBlk(block);
    return moved;
}
