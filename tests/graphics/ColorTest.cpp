/*
 * Pins down that Color holds red, green, blue and alpha as consecutive bytes, that its packed word
 * is 0xRRGGBBAA, and that the named colours have their expected words.
 */
#include "graphics/Color.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

namespace {

using Bytes = std::array<uint8_t, 4>;

TEST(Color, IsRedGreenBlueAlphaInMemoryAndReadsAsTheWordRRGGBBAA)
{
    // bit_cast compiles only if Color is exactly four bytes, so the fifth argument has no byte of
    // its own, and the comparisons show that it leaves the other four alone.
    const Color color(1, 2, 3, 4, 0.5f);
    EXPECT_EQ(std::bit_cast<Bytes>(color), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(color.Packed(), 0x01020304u);
    EXPECT_EQ(Color::FromPacked(0x01020304), color);
    EXPECT_EQ(Color::FromPacked(0xFEDCBA98).Packed(), 0xFEDCBA98u);

    const struct {
        Color color;
        uint32_t word;
    } named[] = {
        {Color::White, 0xFFFFFFFF},     {Color::Black, 0x000000FF},       {Color::Gray, 0x7F7F7FFF},
        {Color::Brown, 0x7F4000FF},     {Color::DarkOrange, 0x7F4000FF},  {Color::DarkPurple, 0x40007FFF},
        {Color::LightGray, 0xC0C0C0FF}, {Color::LightOrange, 0xFFC07FFF}, {Color::LightPurple, 0xC07FFFFF},
    };
    for (const auto& [color, word] : named)
        EXPECT_EQ(color.Packed(), word) << std::hex << word;
}

}  // namespace
