/*
 * Fills light objects in the program's memory and copies them into the draw state when they are
 * loaded, so a light that is changed later must be loaded again. A channel's settings are split:
 * its sources, mask and functions go to the recipe, its ambient and material colours to the
 * uniforms.
 */
#include "host/graphics/GXLighting.h"

#include "host/graphics/pipeline/DrawState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

using host::g_drawState;

namespace {

/// Far enough to be in the same direction from all of a scene.
constexpr float kDistantLight = 1.0e9f;

void Set(float (&target)[3], float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

host::Float4 Widen(const float (&values)[3])
{
    return {values[0], values[1], values[2], 0.0f};
}

size_t IndexOf(GXChannel channel)
{
    // The lowest bit is the channel's number: Color1, Alpha1 and ColorAlpha1 are 1, 3 and 5. None
    // gives 1 too, but as it names neither colour nor alpha, nothing is stored for it.
    return static_cast<size_t>(channel) & 1;
}

bool NamesColor(GXChannel channel)
{
    return channel != GXChannel::Alpha0 && channel != GXChannel::Alpha1 && channel != GXChannel::None;
}

bool NamesAlpha(GXChannel channel)
{
    return channel != GXChannel::Color0 && channel != GXChannel::Color1 && channel != GXChannel::None;
}

// Colour and alpha are written apart, so that loading Alpha0 keeps the red, green and blue that
// Color0 loaded.
void SetChannelRegister(std::array<host::Float4, 2>& registers, GXChannel channel, GXColor color)
{
    const host::Float4 value = host::ToFloat4(color);
    host::Float4& target = registers[IndexOf(channel)];
    if (NamesColor(channel))
        std::copy_n(value.begin(), 3, target.begin());
    if (NamesAlpha(channel))
        target[3] = value[3];
}

}  // namespace

void GXInitLightColor(GXLightObj* light, GXColor color)
{
    light->color = color;
}

void GXInitLightPos(GXLightObj* light, float x, float y, float z)
{
    Set(light->position, x, y, z);
}

void GXInitLightDir(GXLightObj* light, float x, float y, float z)
{
    Set(light->direction, x, y, z);
}

void GXInitSpecularDir(GXLightObj* light, float x, float y, float z)
{
    // The light stands opposite to the way it shines: for (0, 0, -1) it is far out along +z.
    Set(light->position, -x * kDistantLight, -y * kDistantLight, -z * kDistantLight);

    // Half way between the light and the eye, which lies along +z.
    const float length = std::hypot(x, y, 1.0f - z);
    // The direction should have length 1, or the sum is not half way. (0, 0, -1) gives (0, 0, 2),
    // scaled to (0, 0, 1). A light that shines straight at the eye, (0, 0, 1), has no half-way
    // vector and gets zeros instead of a division by zero.
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    Set(light->direction, -x * scale, -y * scale, (1.0f - z) * scale);
}

void GXInitLightAttn(GXLightObj* light, float a0, float a1, float a2, float k0, float k1, float k2)
{
    Set(light->angleCoefficients, a0, a1, a2);
    Set(light->distanceCoefficients, k0, k1, k2);
}

void GXInitLightSpot(GXLightObj* light, float cutOff, GXSpotFn)
{
    const float cosine = std::cos(cutOff * std::numbers::pi_v<float> / 180.0f);
    const float spread = (1.0f - cosine) * (1.0f - cosine);
    // A cut-off of 60 degrees has the cosine 0.5 and the spread 0.25, which gives -3, 8 and -4:
    // the sum is 1 on the axis, where c is 1, and 0 at c = 0.5. The test of the spread catches
    // angles so small that their cosine rounds to 1.
    if (cutOff > 0.0f && cutOff <= 90.0f && spread > 0.0f)
        Set(light->angleCoefficients, cosine * (cosine - 2.0f) / spread, 2.0f / spread, -1.0f / spread);
    else
        Set(light->angleCoefficients, 1.0f, 0.0f, 0.0f);
}

void GXInitLightDistAttn(GXLightObj* light, float, float, GXDistAttnFn)
{
    Set(light->distanceCoefficients, 1.0f, 0.0f, 0.0f);
}

void GXLoadLightObjImm(const GXLightObj* light, uint32_t lightBit)
{
    // Bit 4 gives index 2. No bit at all gives 32, which the range check turns away; of several
    // bits the lowest counts.
    const int index = std::countr_zero(lightBit);
    if (index >= host::kMaxLights)
        return;
    g_drawState.uniforms.lights[index] = {host::ToFloat4(light->color), Widen(light->position), Widen(light->direction),
                                          Widen(light->angleCoefficients), Widen(light->distanceCoefficients)};
}

void GXSetNumChans(int count)
{
    g_drawState.recipe.channelCount = static_cast<uint8_t>(std::clamp(count, 1, 2));
}

void GXSetChanCtrl(GXChannel channel, bool lit, GXColorSource ambient, GXColorSource material, uint32_t lightMask,
                   GXDiffuseFn diffuse, GXAttnFn attenuation)
{
    // An unlit channel keeps only its material source, so the mask and functions passed with it
    // make no difference.
    host::ChannelControl control{.material = material};
    if (lit)
        control = {true, ambient, material, static_cast<uint8_t>(lightMask), diffuse, attenuation};
    // Both tests can hold: ColorAlpha0 sets the colour and the alpha control, while Color0 leaves
    // the alpha's alone.
    if (NamesColor(channel))
        g_drawState.recipe.colorChannels[IndexOf(channel)] = control;
    if (NamesAlpha(channel))
        g_drawState.recipe.alphaChannels[IndexOf(channel)] = control;
}

void GXSetChanAmbColor(GXChannel channel, GXColor color)
{
    SetChannelRegister(g_drawState.uniforms.ambient, channel, color);
}

void GXSetChanMatColor(GXChannel channel, GXColor color)
{
    SetChannelRegister(g_drawState.uniforms.material, channel, color);
}
