#pragma once

#include "graphics/render/RenderTargetContext.h"

/// Turns render targets into viewports, fog and copies out of the frame buffer. See ZRRenderTarget.
class HALRenderTarget {
public:
    bool CreateContext(_RenderTargetContext& context, const RenderTargetSettings& settings);
    void DestroyContext(_RenderTargetContext& context);

    /// Sets a texture target's texels to zero in memory, leaving the frame buffer as it is.
    void ClearTexture(_RenderTargetContext& context);

    _RenderTargetContext* GetCurrentContext() const { return m_current; }
    _RenderTargetContext* SetCurrentContext(_RenderTargetContext* context);

    void BeginFrame();
    void EndFrame();

    /// Has the next EndFrame copy the middle of the picture into "fbtex".
    void MarkFrameBufferUsed() { m_frameBufferUsed = true; }

private:
    _RenderTargetContext* m_current = nullptr;
    bool m_frameBufferUsed = false;
};
