/*
 * Fills a 1024-byte heap with blocks aligned to 128, frees two neighbours and checks that they
 * come back as one block.
 */
#include "host/os/OSMemory.h"

#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ExpandedHeap, AlignsFillsUpAndJoinsFreedNeighbours)
{
    const TestHost console;
    std::byte* const start = OSGetMEM2ArenaLo();
    const MEMHeapHandle heap = MEMCreateExpHeapEx(start, 1024);
    const auto allocate = [&](size_t size) { return static_cast<std::byte*>(MEMAllocFromExpHeapEx(heap, size, 128)); };

    // 200 bytes take up 256 at this alignment, so 256 + 256 + 512 fill the heap to its last byte.
    std::byte* const blocks[] = {allocate(200), allocate(200), allocate(512)};
    EXPECT_EQ(blocks[0], start);
    EXPECT_EQ(blocks[1], start + 256);
    EXPECT_EQ(blocks[2], start + 512);
    EXPECT_EQ(allocate(1), nullptr);

    MEMFreeToExpHeap(heap, blocks[1]);
    // Only 256 bytes are free until the block in front is freed as well and the two join to 512.
    EXPECT_EQ(allocate(400), nullptr);
    EXPECT_EQ(allocate(SIZE_MAX), nullptr);
    MEMFreeToExpHeap(heap, blocks[0]);
    ASSERT_EQ(allocate(400), start);
    std::memset(start, 1, 400);

    // This address now lies inside the joined block.
    EXPECT_DEATH(MEMFreeToExpHeap(heap, blocks[1]), "not a block");
#ifdef CORNERBEAT_SANITIZE
    EXPECT_DEATH(start[400] = std::byte{1}, "use-after-poison");
#endif
}

}  // namespace
