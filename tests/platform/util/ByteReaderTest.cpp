/*
 * Reads numbers and strings from byte arrays in both byte orders, then checks that a read past the
 * end makes the reader fail for good.
 */
#include "platform/util/ByteReader.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteReader, DecodesEitherByteOrder)
{
    const uint8_t bytes[] = {0xFF, 0xFE, 0x3F, 0x80, 0x00, 0x00, 'a', 'b', 'c', 'd', 0, 0, 0, 0, 'x', 'y'};
    ByteReader big(bytes);
    EXPECT_EQ(big.I16(), -2);
    EXPECT_EQ(big.F32(), 1.0f);
    EXPECT_EQ(big.PaddedString(), "abcd");
    EXPECT_EQ(big.FixedString(2), "xy");
    EXPECT_TRUE(big.Ok());

    ByteReader little(bytes, std::endian::little);
    // The slice keeps the byte order and does not move its parent, so U16 still reads the first
    // two bytes.
    EXPECT_EQ(little.Slice(2, 4).U32(), 0x803Fu);
    EXPECT_EQ(little.U16(), 0xFEFF);
}

TEST(ByteReader, NothingOutsideTheFileIsReadAndFailureSticks)
{
    const uint8_t bytes[] = {0, 0, 0, 2, 'a', 'b', 'c'};
    // The array has seven bytes. Count reads 2, but two items of 2 bytes do not fit in the three
    // left. The slice's 4 + SIZE_MAX would wrap round to 3, and the string has no terminator.
    void (*const mistakes[])(ByteReader&) = {
        [](ByteReader& in) { in.Skip(8); },
        [](ByteReader& in) { in.Seek(8); },
        [](ByteReader& in) { EXPECT_EQ(in.Count(2), 0); },
        [](ByteReader& in) { EXPECT_FALSE(in.Slice(4, SIZE_MAX).Ok()); },
        [](ByteReader& in) {
            in.Skip(4);
            EXPECT_STREQ(in.String().data(), "");
        },
    };
    for (const auto mistake : mistakes) {
        ByteReader in(bytes);
        mistake(in);
        const char* reason = in.Error();
        EXPECT_NE(reason, nullptr);
        // Byte 3 exists and is 2, yet a failed reader gives 0.
        in.Seek(3);
        EXPECT_EQ(in.U8(), 0);
        in.Fail("a later reason");
        EXPECT_EQ(in.Error(), reason);
    }
}

}  // namespace
