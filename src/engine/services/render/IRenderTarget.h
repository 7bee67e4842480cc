#pragma once

#include "engine/services/ITextureMan.h"
#include "platform/util/math/Matrix4.h"

#include <memory>

struct _RenderTargetContext;

/// A part of the virtual screen, or of a render texture in its texels.
struct IViewPort {
    float x, y, width, height;
};

/// What a camera asks of the picture besides its contents. This console applies none of it.
struct IPostEffects {
    Vector3 motionBlur{};
    float exposure = 0.0f;
    float adaptation = 0.0f;  ///< Per second.
    float brightness = 0.0f;
    float shadowDistance = 0.0f;  ///< Handed to the shadow pass with the list, which draws the same without it.
};

/// Where a camera draws: the screen or a texture. It may lie in a record that moves.
class IRenderTarget {
public:
    IRenderTarget();
    ~IRenderTarget();

    /// Makes it the whole screen. All but GetVirtualScreenCoords need this first.
    void Create();
    void Destroy();

    /// An empty handle selects the screen. On this console the picture goes to the screen either way.
    void SetRenderTexture(const ITexture& texture);
    const ITexture& GetRenderTexture() const { return m_texture; }

    void SetProjectionMat(const Matrix4& projection);
    const Matrix4& GetProjectionMat() const;
    /// Views the world from a camera's world matrix.
    void SetCamera(const Matrix4& camera);

    void SetViewport(const IViewPort& viewport);
    IViewPort GetViewport() const;
    /// The virtual screen's width and height.
    static Vector2 GetVirtualScreenCoords();

    /// Makes it the target that is drawn into.
    void BeginFrame(const IPostEffects& effects);

private:
    Vector2 PixelsPerUnit() const;

    std::unique_ptr<_RenderTargetContext> m_context;
    ITexture m_texture;
};
