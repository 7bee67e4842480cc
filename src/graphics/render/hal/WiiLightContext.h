#pragma once

#include "graphics/render/Light.h"
#include "host/graphics/GXLighting.h"

/// The plan by which a context's lights share the two lighting channels: one kind of light to a channel.
struct WiiLightContext {
    explicit WiiLightContext(const LightContext& context);

    /// The hardware lights of one kind.
    uint32_t MaskOf(LightType kind) const;

    int channelCount = 0;
    uint32_t firstMask = 0;
    uint32_t secondMask = 0;
    GXAttnFn secondAttenuation = GXAttnFn::None;

    /// Point and directional lights fill both channels, but could share the first.
    bool paired = false;

    /// A specular pass has taken the second channel.
    bool secondChannelSpecular = false;

    /// Point lights are aimed at each part as it is drawn.
    bool specular = false;

    LightType kinds[LightContext::kMaxLights] = {};  ///< Off for a light that is off or of no known type.
    uint32_t bits[LightContext::kMaxLights] = {};    ///< Each light's hardware light; ambient ones have none.
};
