/*
 * Checks the heap's layout, its limits and its bookkeeping, mostly on an arena of 64 KB inside the
 * Heap fixture. A test donates memory first, as the heap starts without any, and then compares
 * offsets and used bytes with values worked out by hand. A long random run checks the contents
 * against a model, and the last tests use the heaps of a whole app.
 */
#include "platform/core/ZRMemory.h"

#include "platform/core/ZRMemoryManager.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

/// A heap over a small arena that is aligned to 64 bytes, so that addresses can be worked out by hand.
class Heap : public testing::Test {
protected:
    static constexpr size_t kSize = 1 << 16;

    Heap()
    {
        heap.Init();
        // Lets a reallocation stay in place, which the tests of exact addresses depend on. The
        // random run switches this on and off itself.
        heap.SetAlwaysMoves(false);
    }
    ~Heap() override { heap.Shutdown(); }

    ptrdiff_t OffsetOf(const void* memory) const { return static_cast<const uint8_t*>(memory) - arena; }
    // Only means something once the whole arena has been donated; before that, all of it would
    // count as used.
    size_t Used() const { return kSize - heap.TotalMemoryFree(); }

    TestHost host;
    alignas(64) uint8_t arena[kSize];
    ZRMemory heap{kMainHeapId};
};

TEST(HeapSizeClass, IsTheFloorOfTheLogarithmUpToTwenty)
{
    // The cases sit on both sides of the powers of two, such as 255 in class 7 and 256 in class 8.
    // Size 0, which has no logarithm, goes into class 0, and everything from 1048576 up shares
    // class 20.
    const struct {
        size_t size;
        int32_t sizeClass;
    } cases[] = {{0, 0},   {1, 0},   {2, 1},   {3, 1},        {4, 2},        {7, 2},         {8, 3},
                 {144, 7}, {255, 7}, {256, 8}, {1048575, 19}, {1048576, 20}, {1u << 21, 20}, {SIZE_MAX, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(ZRMemory::CompFreeHash(c.size), c.sizeClass) << c.size;
}

TEST_F(Heap, GapsOfSixteenBytesStayInsideABlockAndLargerOnesAreSplitOff)
{
    heap.DonateBlock(arena, kSize);
    // A block has a header of 32 bytes, and 1 byte is rounded up to 16, hence 48 in use.
    EXPECT_EQ(OffsetOf(heap.InternalMalloc(1)), 32);
    EXPECT_EQ(Used(), 48u);
    // The next header could begin at 48 with its memory at 80, but the address must be a multiple
    // of 32. It becomes 96, and the gap of 16 bytes is counted with the block: 16 + 48 = 64.
    EXPECT_EQ(OffsetOf(heap.InternalMalloc(1)), 96);
    EXPECT_EQ(Used(), 48u + 64);
    // The last block ends at 112. Memory at 192 puts the header at 160, and the 48 bytes between
    // are enough for a free block of their own.
    EXPECT_EQ(OffsetOf(heap.InternalMallocAligned(16, kAlign64)), 192);
    EXPECT_EQ(Used(), 48u + 64 + 48);

    // The 48 bytes that were split off before it are the best fit for this.
    EXPECT_EQ(OffsetOf(heap.InternalMallocAligned(0, kAlign16)), 144);
    EXPECT_EQ(Used(), 208u);
    // Taken from the top of the arena: 40 is rounded up to 48, and the address then goes down to a
    // multiple of 32, 64 bytes before the end. The count for tag 3 still says 40, the size that
    // was asked for.
    EXPECT_EQ(OffsetOf(heap.zr_hmalloc(3, 40, true)), kSize - 64);
    EXPECT_EQ(heap.GetRequestedBytes(3), 40u);
}

TEST_F(Heap, ReallocatesInPlaceOnlyIfTheFreeNeighbourReachesBeyondTheNewEnd)
{
    heap.DonateBlock(arena, kSize);
    void* block = heap.InternalMalloc(64);
    void* neighbour = heap.InternalMalloc(64);
    heap.InternalMalloc(64);
    heap.Free(neighbour);

    // The block has 64 bytes and its free neighbour 96 with the header, 160 together. 144 leaves
    // 16 over and stays in place, while 160 would use up the neighbour exactly and has to move.
    EXPECT_EQ(heap.InternalRealloc(block, 144), block);
    EXPECT_EQ(heap.InternalRealloc(block, 16), block);
    // Shrinking gave the rest back: 48 bytes for this block and 96 for the third one.
    EXPECT_EQ(Used(), 48u + 96);
    // A failed reallocation leaves the old block valid, as the next line uses it again.
    EXPECT_EQ(heap.InternalRealloc(block, kSize), nullptr);
    EXPECT_NE(heap.InternalRealloc(block, 160), block);
}

TEST_F(Heap, RequestsOfNothingAndOfTooMuchAreHarmless)
{
    // Trimmed to multiples of 16 this leaves 1008 bytes, too few to be accepted. The next one runs
    // from 4112 to 5136, exactly 1024, and is taken.
    heap.DonateBlock(arena + 1, 1030);
    EXPECT_EQ(heap.InternalMalloc(1), nullptr);
    heap.DonateBlock(arena + 4097, 1039);
    heap.DonateBlock(arena, 1024);
    EXPECT_EQ(heap.TotalMemoryFree(), 2048u);
    // 2048 bytes are free, but in two pieces that do not touch.
    EXPECT_EQ(heap.InternalMalloc(1500), nullptr);
    EXPECT_EQ(heap.InternalMalloc(SIZE_MAX), nullptr);

    void* empty = heap.InternalMalloc(0);
    EXPECT_EQ(empty, ZRMemory::EmptyMarker());
    heap.Free(empty);
    EXPECT_EQ(heap.InternalRealloc(heap.InternalRealloc(empty, 8), 0), nullptr);
    EXPECT_EQ(heap.TotalMemoryFree(), 2048u);
}

TEST_F(Heap, KeepsEveryBlockIntactThroughALongRandomRun)
{
    struct Allocation {
        uint8_t* memory = nullptr;
        size_t size = 0;
        uint8_t fill = 0;
    };
    Allocation model[64];
    std::mt19937 random(1);
    heap.DonateBlock(arena, kSize);

    for (int step = 0; step < 100'000; ++step) {
        Allocation& a = model[random() % std::size(model)];
        const auto holdsFill = [&](size_t size) { return std::count(a.memory, a.memory + size, a.fill) == int(size); };
        // Checked before the slot is changed, so damage done by a step on any other slot is found
        // here.
        ASSERT_TRUE(holdsFill(a.size)) << step;

        // The upper limit is a power of two from 8 to 8192, so small sizes are far more frequent
        // than large ones.
        const size_t size = 1 + random() % (8u << random() % 11);
        const uint32_t alignment = kAlign16 + random() % 3;
        if (!a.memory) {
            a.memory = static_cast<uint8_t*>(heap.InternalMallocAligned(size, alignment));
            a.size = a.memory ? size : 0;
            ASSERT_EQ(reinterpret_cast<uintptr_t>(a.memory) % (1u << alignment), 0u);
        } else if (random() % 2) {
            heap.Free(a.memory);
            a = {};
        } else if (void* moved = heap.InternalRealloc(a.memory, size)) {
            a.memory = static_cast<uint8_t*>(moved);
            ASSERT_TRUE(holdsFill(std::min(size, a.size))) << step;
            a.size = size;
        }
        a.fill = static_cast<uint8_t>(step);
        std::fill_n(a.memory, a.size, a.fill);
        // After one step in four the next reallocation has to move, so both ways of doing it are
        // exercised.
        heap.SetAlwaysMoves(step % 4 == 0);
    }

    size_t requested = 0;
    for (const Allocation& a : model)
        requested += a.size;
    EXPECT_EQ(heap.GetRequestedBytes(0), requested);
    for (const Allocation& a : model)
        heap.Free(a.memory);
    EXPECT_EQ(heap.GetAllocationCount(), heap.GetFreeCount());
    // The arena less one header of 32 bytes fits only if everything has merged into a single
    // block.
    EXPECT_NE(heap.InternalMalloc(kSize - 32), nullptr) << "the free blocks have not all merged";
}

TEST(MemoryManager, AHeapThatItsArenaCannotHoldIsNotMade)
{
    const TestApp app;
    const size_t freeBefore = g_App->mainHeap->TotalMemoryFree();
    // 512 MB cannot be had. The attempt must not keep any of the main heap or disturb the second
    // heap that is already registered.
    EXPECT_EQ(g_App->memoryManager->CreateHeap(1u << 29, kSecondHeapId), nullptr);
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), freeBefore);
    EXPECT_EQ(g_App->memoryManager->FindHeapByPtr(g_App->secondHeap), 1);
}

#ifdef CORNERBEAT_SANITIZE
TEST(HeapDeathTest, TheSanitizerCatchesAnOverrunAndAStalePointer)
{
    const TestApp app;
    for (ZRMemory* heap : {g_App->mainHeap, g_App->secondHeap}) {
        void* block = heap->InternalMalloc(13);
        auto* bytes = static_cast<volatile char*>(block);
        // Byte 12 is the last of the 13. The next one is caught although sizes are rounded up to
        // 16, so the limit is the size that was asked for.
        bytes[12] = 1;
        EXPECT_DEATH(bytes[13] = 1, "use-after-poison");
        heap->Free(heap->InternalRealloc(block, 12));
        // The old pointer is stale whether the reallocation moved the block or not. Passing the
        // byte to exit makes the read count, and without the sanitizer's message the check fails.
        EXPECT_DEATH(std::exit(bytes[0]), "use-after-poison");
    }
}
#endif

}  // namespace
