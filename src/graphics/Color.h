/*
 * Defines a four-byte colour, its conversion to and from a packed number, and a palette of named
 * constants. The conversions work by shifts, so the packed number is the same on a processor of
 * either byte order, while the bytes in memory keep their own fixed order.
 */
#pragma once

#include <cstdint>

/// A colour as the four bytes red, green, blue and alpha, in that order in memory.
struct Color {
    uint8_t r, g, b, a;

    // These can only be declared here, because the type is incomplete inside its own body. The
    // definitions below the struct make them constexpr.
    static const Color White, Black, Gray, Brown, Red, Orange, Yellow, Green, Cyan, Blue, Purple, Magenta;
    static const Color DarkGray, DarkRed, DarkOrange, DarkYellow, DarkGreen, DarkCyan, DarkBlue, DarkPurple,
        DarkMagenta;
    static const Color LightGray, LightRed, LightOrange, LightYellow, LightGreen, LightCyan, LightBlue, LightPurple,
        LightMagenta;

    // A plain `Color c;` leaves the four bytes unset, whereas `Color c{}` makes them all 0, which
    // is transparent black.
    Color() = default;
    /// The last argument, an intensity that callers pass as they please, changes nothing.
    constexpr Color(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255, float = 1.0f) : r(r), g(g), b(b), a(a) {}

    /// Files, attributes and scripts hold a colour as the number 0xRRGGBBAA. These are the only way between the two.
    static constexpr Color FromPacked(uint32_t rgba)
    {
        // Each cast keeps the low eight bits: 0xFF7F00FF gives r 255, g 127, b 0 and a 255.
        return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                static_cast<uint8_t>(rgba)};
    }
    // Widening before the shift matters: a red of 128 or more, shifted as an int, would reach the
    // sign bit.
    constexpr uint32_t Packed() const { return uint32_t{r} << 24 | uint32_t{g} << 16 | uint32_t{b} << 8 | a; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::White{255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::Gray{127, 127, 127};
// The same value as DarkOrange, so the two compare equal.
inline constexpr Color Color::Brown{127, 64, 0};
inline constexpr Color Color::Red{255, 0, 0};
inline constexpr Color Color::Orange{255, 127, 0};
inline constexpr Color Color::Yellow{255, 255, 0};
inline constexpr Color Color::Green{0, 255, 0};
inline constexpr Color Color::Cyan{0, 255, 255};
inline constexpr Color Color::Blue{0, 0, 255};
inline constexpr Color Color::Purple{127, 0, 255};
inline constexpr Color Color::Magenta{255, 0, 255};
inline constexpr Color Color::DarkGray{64, 64, 64};
inline constexpr Color Color::DarkRed{127, 0, 0};
inline constexpr Color Color::DarkOrange{127, 64, 0};
inline constexpr Color Color::DarkYellow{127, 127, 0};
inline constexpr Color Color::DarkGreen{0, 127, 0};
inline constexpr Color Color::DarkCyan{0, 127, 127};
inline constexpr Color Color::DarkBlue{0, 0, 127};
inline constexpr Color Color::DarkPurple{64, 0, 127};
inline constexpr Color Color::DarkMagenta{127, 0, 127};
inline constexpr Color Color::LightGray{192, 192, 192};
inline constexpr Color Color::LightRed{255, 127, 127};
inline constexpr Color Color::LightOrange{255, 192, 127};
inline constexpr Color Color::LightYellow{255, 255, 127};
inline constexpr Color Color::LightGreen{127, 255, 127};
inline constexpr Color Color::LightCyan{127, 255, 255};
inline constexpr Color Color::LightBlue{127, 127, 255};
inline constexpr Color Color::LightPurple{192, 127, 255};
inline constexpr Color Color::LightMagenta{255, 127, 255};
