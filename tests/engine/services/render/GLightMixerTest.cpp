#include "engine/services/render/GLightMixer.h"

#include "graphics/render/ZRLightMgr.h"
#include "platform/core/ZRApp.h"
#include "tests/support/engine/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Lamp {
    float distance, range;
    Color color;
};

/// The colours of the point lights shining on an item at the origin without a box, by slot.
std::vector<Color> Mixed(std::initializer_list<Lamp> lamps)
{
    GLightMixer mixer;
    mixer.Clear();
    for (const Lamp& lamp : lamps)
        mixer.AddPoint({lamp.distance, 0, 0}, lamp.range, lamp.color);
    mixer._MixLight(Matrix4::MIDENTITY, nullptr);
    mixer.FreeLists();

    std::vector<Color> colors;
    for (int32_t slot = 1; slot <= 3; ++slot) {
        if (const Light& light = *g_App->lightMgr->FindLight(slot); light.on)
            colors.push_back(light.color);
    }
    return colors;
}

TEST(LightMixing, AWeightThatIsNoNumberReplacesTheWeakestButIsNeverTheWeakest)
{
    // Weights 1 - d^2 / r^2: 1 for a, 0.75 for b, 0.36 for c, 0.19 for e, 0.8 for f; a light without range at the
    // item's place has 0 / 0, which is no number.
    const Color a{1, 0, 0}, b{2, 0, 0}, c{3, 0, 0}, none{4, 0, 0}, e{5, 0, 0}, f{6, 0, 0};
    TestEngine engine;
    EXPECT_EQ(Mixed({{0, 10, a}, {5, 10, b}, {8, 10, c}, {0, 0, none}, {9, 10, e}}), (std::vector{a, b, none}));
    EXPECT_EQ(Mixed({{0, 0, none}, {0, 10, a}, {5, 10, b}, {4.4721f, 10, f}}), (std::vector{none, a, f}));
    EXPECT_EQ(Mixed({{0, 0, none}, {0, 0, none}, {0, 0, none}, {0, 10, a}}), (std::vector{none, none, none}));
    // 0.9, 0.2, 0.5 and 0.2: the later of the equals stays.
    EXPECT_EQ(Mixed({{3.1623f, 10, a}, {8.9443f, 10, b}, {7.0711f, 10, c}, {8.9443f, 10, e}}), (std::vector{a, e, c}));
}

}  // namespace
