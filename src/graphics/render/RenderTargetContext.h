#pragma once

#include "graphics/Color.h"
#include "graphics/texture/Texture.h"
#include "platform/util/math/Matrix4.h"

enum class RenderTargetType : int32_t { Screen = 0, Texture = 4 };

/// How a target comes by its projection.
enum class RenderTargetFunc : int32_t {
    Ortho2D = 0,       ///< The virtual screen: the origin at the top left, y downwards, z from near to far.
    OrthoCentred = 1,  ///< The origin in the middle, y upwards.
    Perspective = 2,
    CustomPerspective = 3,  ///< The two custom ones are given theirs with SetProjectionMat.
    CustomOrtho = 4,
};

/// A target tests and writes depth as its render contexts say only with the first of these and without the second.
constexpr uint32_t kTargetDepth = 0x2;
constexpr uint32_t kTargetNoDepth = 0x4;

constexpr uint32_t kTargetLinearFog = 0x4;

/// Asks ZRRenderTarget::Clear to clear the depth.
constexpr uint32_t kClearDepth = 2;

/// What a render target is made from.
struct RenderTargetSettings {
    RenderTargetType type = RenderTargetType::Screen;
    RenderTargetFunc function = RenderTargetFunc::Ortho2D;
    uint32_t depthFlags = kTargetDepth;
    float fieldOfView = 0.0f;  ///< Vertical, in radians.
    float nearZ = 0.0f;
    float farZ = 0.0f;
    float width = 0.0f;  ///< The viewport, in pixels of the frame buffer.
    float height = 0.0f;
    float virtualWidth = 0.0f;  ///< What an orthographic projection spans; the viewport's size if the width is 0.
    float virtualHeight = 0.0f;
    uint32_t fogFlags = 0;
    bool clearAfterCopy = false;  ///< Whether a texture target leaves the frame buffer cleared.
    _TEXTURE_TARGET textureKind = _TEXTURE_TARGET::Plain;
    Texture* texture = nullptr;  ///< What a texture target's picture is drawn with; may be null.
};

/// Where and how a camera's picture is drawn. Its creator owns it, and it is valid from
/// ZRRenderTarget::CreateContext to DestroyContext.
struct _RenderTargetContext : RenderTargetSettings {
    bool HasDepth() const { return (depthFlags & (kTargetDepth | kTargetNoDepth)) == kTargetDepth; }
    bool IsPerspective() const
    {
        return function == RenderTargetFunc::Perspective || function == RenderTargetFunc::CustomPerspective;
    }

    float x = 0.0f;  ///< The viewport's top left corner.
    float y = 0.0f;
    Matrix4 projection = Matrix4::MIDENTITY;  ///< For column vectors, as Matrix4::Perspective makes it.
    Matrix4 view = Matrix4::MIDENTITY;        ///< For row vectors, like every other matrix.
    Vector cameraPosition = Vector::ZERO;

    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    Color fogColor = Color::Black;

    uint8_t* textureBuffer = nullptr;  ///< A texture target's texels, on the second heap.
};
