/*
 * Sorts a context's lights by kind, gives each hardware light its own bit, and divides the kinds
 * between two channels. Bits must be assigned before the masks are gathered from them.
 */
#include "graphics/render/hal/WiiLightContext.h"

namespace {

bool TakesHardwareLight(LightType kind)
{
    return kind == LightType::Point || kind == LightType::Directional || kind == LightType::Spot;
}

LightType KindOf(const Light& light)
{
    return light.on && (light.type == LightType::Ambient || TakesHardwareLight(light.type)) ? light.type
                                                                                            : LightType::Off;
}

}  // namespace

WiiLightContext::WiiLightContext(const LightContext& context)
{
    uint32_t nextBit = 1;
    for (size_t i = 0; i < context.lightCount; ++i) {
        kinds[i] = KindOf(context.lights[i]);
        if (TakesHardwareLight(kinds[i])) {
            // Point, ambient and spot lights in that order get bits 1, 0 and 2.
            bits[i] = nextBit;
            nextBit *= 2;
        }
    }

    const uint32_t points = MaskOf(LightType::Point);
    const uint32_t directionals = MaskOf(LightType::Directional);
    const uint32_t spots = MaskOf(LightType::Spot);
    // Spots need their own attenuation, so they move to the second channel. With directional 1,
    // spot 2 and point 4, the second mask is 2 and the first is 5.
    if (spots && (points || directionals)) {
        secondMask = spots;
        secondAttenuation = GXAttnFn::Spot;
        specular = points && directionals;
    } else if (points && directionals) {
        secondMask = directionals;
        paired = true;
    }
    firstMask = (points | directionals | spots) & ~secondMask;
    channelCount = (firstMask != 0) + (secondMask != 0);
}

uint32_t WiiLightContext::MaskOf(LightType kind) const
{
    uint32_t mask = 0;
    for (size_t i = 0; i < LightContext::kMaxLights; ++i)
        mask |= kinds[i] == kind ? bits[i] : 0;
    // Unused entries have a bit of 0 and add nothing.
    return mask;
}
