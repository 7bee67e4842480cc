/*
 * Looks up the texture of an effect and turns a frame number into the part of the texture to show.
 */
#include "engine/objects/effects/GEffectSheet.h"

#include "engine/services/IMidLayer.h"
#include "platform/util/String.h"
#include "platform/util/math/Math.h"

#include <algorithm>

namespace {

constexpr float kSmallestFrame = 0.01f;

}  // namespace

void GEffectSheet::Init(std::span<char> name, const char* firstName)
{
    String::Copy(name, firstName);
    present = IMidLayer::connectToTextureMan().getTexture(name.data(), texture);
}

void GEffectSheet::Reload(const char* name)
{
    const ITextureMan& textures = IMidLayer::connectToTextureMan();
    // `present` is left alone here, so it keeps telling whether the lookup in Init succeeded.
    if (!textures.getTexture(name, texture))
        textures.getTexture(kFallbackName, texture);
}

void GEffectSheet::ClampFrameSize()
{
    // The lower limit keeps LocateFrame from dividing by zero and caps a row at 100 frames.
    Math::Clamp(frameSize.x, kSmallestFrame, 1.0f);
    Math::Clamp(frameSize.y, kSmallestFrame, 1.0f);
}

GEffectCell GEffectSheet::LocateFrame(int32_t frame) const
{
    // With frames of 0.25 by 0.25 a row holds 4, so frame 6 is column 2 of row 1 and spans (0.5,
    // 0.25) to (0.75, 0.5).
    const int32_t framesPerRow = std::max(Saturate(1.0f / frameSize.x), 1);
    const Vector2 start{frameSize.x * static_cast<float>(frame % framesPerRow),
                        frameSize.y * static_cast<float>(frame / framesPerRow)};
    return {start, start + frameSize};
}
