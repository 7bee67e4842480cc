/*
 * Collects sprites and styled texts under names that screens can refer to, then writes them to the
 * disc as a font, a texture set and string files. Adding a text marks it up at once, but a sprite
 * is drawn only in Write. Whatever a sprite's draw function refers to must therefore live until
 * then, and additions made after Write are not in its output.
 */
#include "disc/sample/game/kit/Assets.h"

#include "disc/formats/DiscFolder.h"
#include "disc/formats/Require.h"
#include "disc/formats/StringFileWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/sample/art/GameFont.h"
#include "platform/util/Latin1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace disc::game {
namespace {

/// The platform's own font, which is always loaded.
constexpr const char* kBoldFont = "mainfont";

// An empty line in the middle is kept, but a line break at the very end adds none. An empty text
// has no lines at all.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

/// A live value, in braces, counts for nothing.
double Measure(const std::string& text, const TextStyle& style)
{
    static Canvas ruler(1, 1);
    double width = 0;
    for (const std::string& line : LinesOf(text.substr(0, text.find('{'))))
        width = std::max(width, ruler.Measure(line, {style.size, style.weight}).x_advance);
    return width;
}

std::string ToLatin1(std::string text)
{
    // Converts in place. A Latin-1 letter takes one byte and its UTF-8 form one or two, so writing
    // cannot overtake reading. The bytes left over at the end are cut off below.
    const char* end = Utf8ToLatin1(text, text.data());
    Require(end != nullptr, "a text has a letter that the game's fonts lack");
    text.resize(end - text.data());
    return text;
}

std::string MarkUp(const std::string& text, const TextStyle& style)
{
    constexpr const char* kAlignments[] = {"left", "center", "right"};
    // Is 1 for a text that fits, so nothing is ever enlarged. A text 1180 wide in a room of 590
    // gives 0.5, which halves the em before it is turned into the height of a font cell.
    const double shrinking = style.room / std::max(style.room, Measure(text, style));
    const auto cell = static_cast<int>(std::lround(style.size * shrinking * kFontHeight / kFontSize));

    char tags[96];
    std::snprintf(tags, sizeof tags, "[font=\"%s\"][size=%d][color=%02X%02X%02X][align=\"%s\"]",
                  style.weight == Weight::Bold ? kBoldFont : Assets::kMediumFont, cell, style.color.r, style.color.g,
                  style.color.b, kAlignments[static_cast<int>(style.align)]);

    std::string markup;
    // The tags go before the first line only, and the later lines join with a paragraph tag. An
    // empty text stays empty, without tags.
    for (const std::string& line : LinesOf(text))
        markup += (markup.empty() ? tags : "[p]") + line;
    return ToLatin1(markup);
}

/// The frames lie one below the other.
EncodedTexture Draw(const Sprite& sprite)
{
    const auto [width, height] = sprite.size;
    Canvas canvas(width, height * sprite.frames, sprite.density);
    for (int frame = 0; frame < sprite.frames; ++frame) {
        cairo_save(canvas.Cairo());
        // Puts the origin at the middle of the frame: with a height of 40, frame 1 is drawn around
        // y = 60. Saving and restoring keeps this shift, and any Cairo state that the drawing
        // changes, out of the next frame.
        cairo_translate(canvas.Cairo(), width / 2, height * (frame + 0.5));
        sprite.draw(canvas, frame);
        cairo_restore(canvas.Cairo());
    }
    return EncodeTexture(sprite.name, canvas.ToImage(), sprite.format);
}

}  // namespace

double WidthOf(const Phrase& phrase, const TextStyle& style)
{
    double width = 0;
    for (const std::string& text : phrase.in)
        width = std::max(width, Measure(text, style));
    return width;
}

const std::string& Assets::Add(const Sprite& sprite)
{
    // The first sprite of a name stays and later ones are ignored. The reference remains valid as
    // the map grows, since its nodes do not move.
    return m_sprites.try_emplace(sprite.name, sprite).first->first;
}

std::string Assets::Add(const Phrase& phrase, const TextStyle& style)
{
    Markup markup;
    std::ranges::transform(phrase.in, markup.begin(), [&](const std::string& text) { return MarkUp(text, style); });
    // The six marked-up strings together are the map's key. The same phrase in the same style gets
    // its old name back, while another colour or size makes a new one. Nothing is removed, so the
    // map's size is a number not yet used.
    return m_keys.try_emplace(markup, "text" + std::to_string(m_keys.size())).first->second;
}

void Assets::Write(const DiscFolder& disc) const
{
    disc.Write(std::string("fonts/") + kMediumFont + ".fnt", WriteFont(MakeGameFont(Weight::Medium)));

    std::vector<EncodedTexture> textures;
    for (const auto& [name, sprite] : m_sprites)
        textures.push_back(Draw(sprite));
    disc.Write(std::string("textures/") + kTextureSet + ".tex", WriteTextureSet(textures));

    // The console's further languages get English.
    for (size_t language = 0; const std::string file : kStringFileLanguages) {
        StringSet block{kStringBlock, {}};
        for (const auto& [markup, key] : m_keys)
            block.entries.push_back({key, markup[language < kLanguageCount ? language : 0]});
        disc.Write("strings/" + file + ".str", WriteStringFile({block}));
        ++language;
    }
}

}  // namespace disc::game
