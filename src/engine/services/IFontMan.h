#pragma once

#include <cstdint>
#include <string_view>

/// Measures text for the object types, in whole units of the virtual screen: fractions are dropped.
class IFontMan {
public:
    /// An unknown name leaves the current font.
    void SetFont(std::string_view name) const;
    void SetScale(float x, float y, float z) const;

    /// At the scale that was set.
    int32_t GetStringWidth(std::string_view text) const;
    /// The step from line to line and a glyph's height, at a scale of 1.
    int32_t GetYAdvance() const;
    int32_t GetHeight() const;

    /// The formatting flags that a number in text markup stands for. Only 0 stands for any.
    uint32_t GetFormatFromMap(int32_t index) const;
};
