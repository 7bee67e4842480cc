#pragma once

#include <cstdint>

/// How the game's system dialogs look, the controllers' alerts and the save dialogs alike: titles and the chosen option
/// in the accent, the rest in black, all at half the font's size.
struct DialogStyle {
    struct Color {
        uint8_t r, g, b, a;
    };
    Color accent{0, 118, 188, 255};
    Color text{0, 0, 0, 255};
    float fontScale = 0.5f;
    float wrapAdjust = 222.0f;

    /// Gives `color` to each of a service's colour setters.
    template <typename Service, typename... Setters>
    static void SetColor(Service& service, Color color, Setters... setters)
    {
        (..., (service.*setters)(color.r, color.g, color.b, color.a));
    }

    /// Gives the font scale, the same on every axis, to each of a service's scale setters.
    template <typename Service, typename... Setters>
    void SetFontScale(Service& service, Setters... setters) const
    {
        (..., (service.*setters)(fontScale, fontScale, fontScale));
    }
};

constexpr DialogStyle kDialogStyle;
