#pragma once

#include "graphics/render/RenderTargetContext.h"

#include <memory>

class HALRenderTarget;

/// Keeps the render target that drawing goes to. For each target in a frame: make it current, BeginFrame, draw,
/// EndFrame.
class ZRRenderTarget {
public:
    ZRRenderTarget();
    ~ZRRenderTarget();

    bool Init();
    void Shutdown();

    /// False, with an identity projection, for an unknown function.
    bool CreateContext(_RenderTargetContext* context, const RenderTargetSettings& settings);

    /// If it was current, none is.
    bool DestroyContext(_RenderTargetContext* context);

    /// Sets a texture target's texels to zero, without drawing: the frame buffer keeps its picture.
    void ClearTexture(_RenderTargetContext* context);

    /// Setting one answers the previous one. Either may be null.
    _RenderTargetContext* GetCurrentContext() const;
    _RenderTargetContext* SetCurrentContext(_RenderTargetContext* context);

    /// These work on the current context.
    Matrix4* GetProjectionMat() const { return &GetCurrentContext()->projection; }
    Matrix4* GetViewMat() const { return &GetCurrentContext()->view; }
    void SetProjectionMat(const Matrix4& projection) { *GetProjectionMat() = projection; }
    void SetViewMatrix(const Matrix4& view) { *GetViewMat() = view; }

    /// Confines drawing to the current target's viewport.
    bool BeginFrame();

    /// Copies the picture into a texture target's texture, and into "fbtex" if something was drawn with that.
    bool EndFrame();

    // These do nothing on this console. The frame buffer is cleared only when it is copied.
    void Clear(uint32_t /*mask*/, const Color&, float /*depth*/, float /*stencil*/) {}
    void SetMotionBlur(const Vector&) {}
    void SetHDR(float, float, float) {}
    void SetTextureTarget(RenderTargetType, _TEXTURE_TARGET, Texture*) {}

    HALRenderTarget* GetHAL() const { return m_hal.get(); }

private:
    std::unique_ptr<HALRenderTarget> m_hal;
};
