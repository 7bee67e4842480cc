#pragma once

#include "graphics/render/RenderListInfo.h"
#include "graphics/sprite/Sprite.h"

#include <vector>

struct _RenderTargetContext;

/// Draws the sprites of one dimension of a list, in batches of neighbours that share a texture and a wrap mode.
class SpriteBatcher {
public:
    /// Lays its vertex buffers out for the current render context. 3D sprites are mirrored, since y points up there.
    SpriteBatcher(uint32_t capacity, bool is3D);
    SpriteBatcher(const SpriteBatcher&) = delete;
    SpriteBatcher& operator=(const SpriteBatcher&) = delete;
    ~SpriteBatcher();

    /// Starts a frame. Nothing is drawn without a target.
    void Begin(_RenderTargetContext* target);

    /// Draws the open batch first if the sprite cannot join it. Sprites beyond the capacity are dropped.
    void Add(const Sprite& sprite);

    /// Draws the open batch.
    void Flush();

    void FlipFrame() { m_frame = 1 - m_frame; }
    uint32_t GetDrawnCount() const { return m_drawn; }

private:
    /// Sprites of a batch that also share their render context. They are drawn with the first one's material.
    struct Run {
        const Sprite* first;
        uint32_t count;
    };

    void WriteVertices(const Sprite& sprite, uint32_t slot);

    bool m_is3D;
    std::array<RenderListInfo, 2> m_lists;
    int m_frame = 0;
    _RenderTargetContext* m_target = nullptr;
    uint32_t m_drawn = 0;
    uint32_t m_written = 0;
    std::vector<Run> m_batch;
};
