#pragma once

#include "host/graphics/GXTexture.h"

#include <array>
#include <span>

namespace host {

/// The pictures of a layout file, in its order. They are white, and the menu gives them their colours.
enum class MenuPicture {
    Glow,
    Card,
    Corner,  ///< The top left one of the four around the highlighted card.
    Title,
    Hint,
    ResumeIcon,
    RestartIcon,
    QuitIcon,
    ResumeLabel,
    RestartLabel,
    QuitLabel,
    Count
};

/// A layout file: each picture as its width and height, of 16 bits and big-endian, and then its IA8 tiles.
class MenuArt {
public:
    static constexpr float kTexelsPerUnit = 2.0f;

    /// Uses the texels where they are.
    explicit MenuArt(std::span<const uint8_t> file);

    /// Null when the file ended before it.
    const GXTexObj* Find(MenuPicture picture) const;

private:
    std::array<GXTexObj, static_cast<size_t>(MenuPicture::Count)> m_pictures;
};

}  // namespace host
