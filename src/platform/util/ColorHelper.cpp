/*
 * Converts colours between RGB and HSV by splitting the hue circle into six sectors of 60 degrees.
 * One direction finds the sector from the largest channel, the other picks a row of channel levels
 * by sector number.
 */
#include "platform/util/ColorHelper.h"

#include "platform/util/Saturate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kChannelMax = 255.0f;
constexpr float kPercent = 100.0f;
constexpr float kDegreesPerSector = 60.0f;

float Hue(float r, float g, float b, float max, float delta)
{
    if (delta == 0.0f)
        return 0.0f;
    // Magenta (255, 0, 255) has red as its maximum, giving sector -1 and -60 degrees, which the
    // wrap turns into 300.
    const float sector = r == max ? (g - b) / delta : g == max ? 2.0f + (b - r) / delta : 4.0f + (r - g) / delta;
    const float hue = sector * kDegreesPerSector;
    return hue < 0.0f ? hue + 360.0f : hue;
}

}  // namespace

void ColorHelper::RGBtoHSV(float r, float g, float b, float* h, float* s, float* v)
{
    r /= kChannelMax;
    g /= kChannelMax;
    b /= kChannelMax;
    const float max = std::max({r, g, b});
    const float delta = max - std::min({r, g, b});
    *h = max == 0.0f ? -1.0f : Hue(r, g, b, max, delta);
    *s = max == 0.0f ? 0.0f : delta / max * kPercent;
    *v = max * kPercent;
}

void ColorHelper::HSVtoRGB(float* r, float* g, float* b, float h, float s, float v)
{
    s /= kPercent;
    v /= kPercent;
    // Greys leave here, so the hue of -1 that black gets is not used on the way back.
    if (s == 0.0f) {
        *r = *g = *b = v * kChannelMax;
        return;
    }

    const float position = h / kDegreesPerSector;
    const int32_t sector = Saturate(std::floor(position));
    const float fraction = position - static_cast<float>(sector);
    const float low = v * (1.0f - s);
    const float falling = v * (1.0f - s * fraction);
    const float rising = v * (1.0f - s * (1.0f - fraction));

    // Hue 90 at full saturation and value is position 1.5: row 1 with falling 0.5, so RGB 127.5,
    // 255, 0. Sectors outside 0 to 4 share the last row.
    const float sectors[6][3] = {{v, rising, low},  {falling, v, low}, {low, v, rising},
                                 {low, falling, v}, {rising, low, v},  {v, low, falling}};
    const float* rgb = sectors[sector >= 0 && sector < 5 ? sector : 5];
    *r = rgb[0] * kChannelMax;
    *g = rgb[1] * kChannelMax;
    *b = rgb[2] * kChannelMax;
}
