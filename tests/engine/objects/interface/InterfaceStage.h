#pragma once

#include "disc/formats/StringFileWriter.h"
#include "disc/formats/picture/FontWriter.h"
#include "engine/services/text/GStringDatabase.h"
#include "graphics/font/ZRFont.h"
#include "platform/storage/Device.h"
#include "tests/support/engine/TestStage.h"

#include <algorithm>
#include <array>

/// The left, top, right and bottom edges of a rectangle of pixels.
using Edges = std::array<int, 4>;

/// The smallest rectangle around all pixels of that colour; zeros when there are none.
inline Edges EdgesOf(const host::Picture& picture, GXColor color)
{
    Edges edges{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const GXColor at = picture.At(x, y);
            if (std::max({std::abs(at.r - color.r), std::abs(at.g - color.g), std::abs(at.b - color.b)}) <= 2)
                edges = {std::min(edges[0], x), std::min(edges[1], y), std::max(edges[2], x + 1), y + 1};
        }
    }
    return edges[3] > 0 ? edges : Edges{};
}

/// A TestStage with two fonts whose glyphs are solid squares. Those of "Default" are 10 wide on lines 12 apart; those
/// of "Large" are 20 wide on lines 30 apart.
class InterfaceStage : public TestStage {
public:
    InterfaceStage()
    {
        LoadSquareFont("Large", 20, 30);
        LoadSquareFont("Default", 10, 12);
        g_App->font->SetFont("Default");
    }

    /// Loads the block "ui".
    void LoadStrings(const std::vector<::disc::StringSet::Entry>& entries)
    {
        data.Write("strings/English.str", ::disc::WriteStringFile({{"ui", entries}}));
        EXPECT_TRUE(gStringDB.loadLocalisedBlock("ui"));
    }

private:
    void LoadSquareFont(const std::string& name, int size, float lineAdvance)
    {
        const ::disc::Font font{.height = static_cast<float>(size),
                                .lineAdvance = lineAdvance,
                                .defaultGlyph = {0, 0, 1, 1, 0, size, size},
                                .page = ::disc::EncodeTexture(name, ::disc::Image(8, 8, Color::White))};
        data.Write("fonts/" + name + ".fnt", ::disc::WriteFont(font));
        EXPECT_TRUE(g_App->font->Load(kDiscDevice, name.c_str(), name.c_str(), 256, 0));
    }
};
