#include "engine/services/save/CDataBuffer.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Stream(const CDataBuffer& buffer)
{
    return {buffer.GetDataBuffer().begin(), buffer.GetDataBuffer().end()};
}

/// The write position may be moved to the block's end and no further.
uint32_t Capacity(CDataBuffer& buffer)
{
    const uint32_t end = buffer.GetWritePos();
    uint32_t capacity = end;
    for (buffer.SetWritePos(capacity + 1); buffer.GetWritePos() == capacity + 1; buffer.SetWritePos(capacity + 1))
        ++capacity;
    buffer.SetWritePos(end);
    return capacity;
}

TEST(DataBuffer, GrowsByAKilobyteForAValueAndByWholeKilobytesForTheBytesOfATextOrRawData)
{
    const TestApp app;
    CDataBuffer buffer;
    buffer.Reset();
    buffer.WriteRawData(Bytes(1500));
    EXPECT_EQ(Capacity(buffer), 1024u + 2048u);

    // Each of a value's writes checks for room: the tag fits, the integer does not.
    buffer.Reset();
    buffer.SetWritePos(1022);
    buffer.WriteInteger(7);
    EXPECT_EQ(buffer.GetWritePos(), 1027u);
    EXPECT_EQ(Capacity(buffer), 2048u);

    buffer.Reset();
    buffer.SetWritePos(1024);
    buffer.WriteString(std::string(2000, 'x'));
    EXPECT_EQ(buffer.GetWritePos(), 1024u + 5u + 2000u);
    EXPECT_EQ(Capacity(buffer), 4096u);

    // Loaded bytes take a block of their own size, which the next write grows.
    const Bytes loaded = {5, 0, 0, 0, 2, 'F', 'E'};
    buffer.ReplaceWith(loaded);
    EXPECT_EQ(Stream(buffer), loaded);
    EXPECT_EQ(Capacity(buffer), 7u);
    buffer.WriteBool(true);
    EXPECT_EQ(Capacity(buffer), 7u + 1024u);
    buffer.ReplaceWith({});
    EXPECT_TRUE(buffer.IsWhole());
    EXPECT_EQ(buffer.GetWritePos(), 0u);
}

TEST(DataBuffer, ResetEmptiesItAndAMovedWritePositionWritesOverWhatIsThere)
{
    const TestApp app;
    CDataBuffer buffer;
    buffer.WriteString("old");
    buffer.Reset();
    EXPECT_EQ(buffer.GetWritePos(), 0u);

    buffer.WriteRawInteger(0);
    buffer.WriteInteger(7);
    buffer.SetWritePos(0);
    buffer.WriteRawInteger(0x01020304);
    EXPECT_EQ(Stream(buffer), Bytes({1, 2, 3, 4}));
    buffer.SetWritePos(9);
    EXPECT_EQ(Stream(buffer), Bytes({1, 2, 3, 4, 1, 0, 0, 0, 7}));

    // The new block has 1024 bytes: its end is a place to write at, but nothing beyond it is.
    buffer.SetWritePos(1025);
    EXPECT_EQ(buffer.GetWritePos(), 9u);
    buffer.SetWritePos(1024);
    buffer.WriteBool(true);
    EXPECT_EQ(buffer.GetWritePos(), 1026u);
    EXPECT_EQ(Stream(buffer).back(), 1);
}

}  // namespace
