#pragma once

#include "disc/formats/picture/TextureEncoder.h"
#include "disc/sample/art/Canvas.h"
#include "disc/sample/art/Palette.h"
#include "disc/sample/game/kit/Phrase.h"

#include <functional>
#include <map>

namespace disc {
class DiscFolder;
}

namespace disc::game {

struct Size {
    double width, height;
};

/// A picture, and how to draw it. Sprites of one name are taken to be the same.
struct Sprite {
    std::string name;
    Size size;
    std::function<void(Canvas&, int frame)> draw;  ///< Around the origin.
    TexelFormat format = TexelFormat::RGBA8;
    double density = 2.0;
    int frames = 1;
};

struct TextStyle {
    double size = 20;  ///< The em.
    Color color = palette::kWarmWhite;
    Align align = Align::Centre;
    double room = 590;  ///< A translation that would be wider is set smaller.
    Weight weight = Weight::Bold;
};

/// Of the widest line in the widest language, before any is set smaller.
double WidthOf(const Phrase& phrase, const TextStyle& style);

/// Gathers the pictures and texts as the screens ask for them.
class Assets {
public:
    static constexpr const char* kTextureSet = "game";
    static constexpr const char* kStringBlock = "nook";
    static constexpr const char* kMediumFont = "Default";

    /// Gives the name of its texture.
    const std::string& Add(const Sprite& sprite);

    /// Gives the key of its string.
    std::string Add(const Phrase& phrase, const TextStyle& style);

    void Write(const DiscFolder& disc) const;

private:
    using Markup = std::array<std::string, kLanguageCount>;

    std::map<std::string, Sprite> m_sprites;
    std::map<Markup, std::string> m_keys;
};

}  // namespace disc::game
