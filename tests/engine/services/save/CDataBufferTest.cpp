#include "engine/services/save/CDataBuffer.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Stream(const CDataBuffer& buffer)
{
    return {buffer.GetDataBuffer().begin(), buffer.GetDataBuffer().end()};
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
