/*
 * Keeps a surface's texture, its size and its name in step, and turns a frame number into texture
 * coordinates. ProjectTexel goes through LocateFrame, so either call may raise the stored frame
 * size.
 */
#include "engine/objects/interface/GSurface.h"

#include "engine/services/IMidLayer.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

constexpr float kSmallestFrame = 0.001f;

}  // namespace

bool GSurface::SetTexture(const char* name)
{
    if (name[0] == '\0' || !IMidLayer::connectToTextureMan().getTexture(name, texture)) {
        texture.Init();
        return false;
    }
    textureSize = {static_cast<float>(texture.GetWidth()), static_cast<float>(texture.GetHeight())};
    // This compares addresses: textureName itself may be passed in, and is then not copied onto
    // itself.
    if (name != textureName)
        String::Copy(textureName, name);
    return true;
}

Vector2 GSurface::LocateFrame()
{
    frameSize = {std::max(frameSize.x, kSmallestFrame), std::max(frameSize.y, kSmallestFrame)};
    // In float, a width of 0.1 gives the ten frames that a sheet's author expects.
    const int32_t framesPerRow = std::max(Saturate(1.0f / frameSize.x), 1);
    // With frames of 0.25 by 0.5 there are four to a row, so frame 6 is column 2 of row 1 and
    // starts at (0.5, 0.5).
    return {frameSize.x * static_cast<float>(frame % framesPerRow),
            frameSize.y * static_cast<float>(frame / framesPerRow)};
}

Vector2 GSurface::ProjectTexel(const Vector2& point)
{
    const Vector2 frameStart = LocateFrame();
    return textureOffset + frameSize * 0.5f + Vector2{point.x / textureSize.x, point.y / textureSize.y} + frameStart;
}
