#pragma once

// Lighting, by vertex and in view space. A lit channel gives
//     material x clamp(ambient + the sum over its lights of colour x diffuse x attenuation)
// and an unlit one gives its material. Both channels read the vertex's one colour.

#include "host/graphics/GXColor.h"

enum class GXChannel : uint8_t {
    Color0 = 0,
    Color1 = 1,
    Alpha0 = 2,
    Alpha1 = 3,
    ColorAlpha0 = 4,
    ColorAlpha1 = 5,
    None = 255,
};
enum class GXColorSource : uint8_t { Register = 0, Vertex = 1 };
enum class GXDiffuseFn : uint8_t { None = 0, Clamp = 2 };
enum class GXAttnFn : uint8_t { Specular = 0, Spot = 1, None = 2 };

/// Sharp falls from 1 on the axis to 0 at the cut-off, as 1 - ((1 - cos angle) / (1 - cos cut-off))^2.
enum class GXSpotFn : uint8_t { Sharp = 4 };
enum class GXDistAttnFn : uint8_t { Off = 0 };

/// Channel 0's ambient register starts as a dim grey, which keeps the far side of a figure from going black.
/// Channel 1's starts black, and both material registers white.
constexpr GXColor kGXInitialAmbient{64, 64, 64, 255};

/// Starts as a black light at the eye, without attenuation.
struct GXLightObj {
    GXColor color{};
    float position[3]{};
    float direction[3]{};  ///< The way a spot shines, or a specular light's half-way vector.
    float angleCoefficients[3]{1.0f, 0.0f, 0.0f};
    float distanceCoefficients[3]{1.0f, 0.0f, 0.0f};
};

void GXInitLightColor(GXLightObj* light, GXColor color);
void GXInitLightPos(GXLightObj* light, float x, float y, float z);
void GXInitLightDir(GXLightObj* light, float x, float y, float z);

/// Makes the light a distant one that shines along (x, y, z), for diffuse and specular channels alike.
void GXInitSpecularDir(GXLightObj* light, float x, float y, float z);

/// Attenuation is (a0 + a1 c + a2 c^2) / (k0 + k1 d + k2 d^2). For a spot, c is the cosine off its axis and d the
/// distance; in a specular channel both are the cosine between the normal and the half-way vector.
void GXInitLightAttn(GXLightObj* light, float a0, float a1, float a2, float k0, float k1, float k2);

/// The cut-off is in degrees; outside (0, 90] the light shines all round.
void GXInitLightSpot(GXLightObj* light, float cutOff, GXSpotFn function);
void GXInitLightDistAttn(GXLightObj* light, float referenceDistance, float brightness, GXDistAttnFn function);

/// The four lights are the bits 1, 2, 4 and 8, here and in a channel's mask.
void GXLoadLightObjImm(const GXLightObj* light, uint32_t lightBit);

/// Channel 0 always works; channel 1 gives zeros unless the count is 2.
void GXSetNumChans(int count);
void GXSetChanCtrl(GXChannel channel, bool lit, GXColorSource ambient, GXColorSource material, uint32_t lightMask,
                   GXDiffuseFn diffuse, GXAttnFn attenuation);
void GXSetChanAmbColor(GXChannel channel, GXColor color);
void GXSetChanMatColor(GXChannel channel, GXColor color);
