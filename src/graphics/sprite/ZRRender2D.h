#pragma once

#include <cstdint>
#include <memory>

class SpriteList;
struct _RenderTargetContext;

/// The 2D layer: a sprite list over the whole picture, with its origin at the top left and depths from 0 to 1000.
class ZRRender2D {
public:
    ZRRender2D();
    ~ZRRender2D();

    /// Needs the display and the render, render-target and sprite-list services. The last of them owns the list.
    bool Init(float virtualWidth, float virtualHeight, uint32_t max2D, uint32_t max3D);
    bool Shutdown();

    SpriteList* GetSpriteList() const { return m_spriteList; }

    /// The layer's size in its own units, whatever the video mode.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    SpriteList* m_spriteList = nullptr;
    std::unique_ptr<_RenderTargetContext> m_renderTarget;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
