#pragma once

#include "graphics/sprite/Sprite.h"

#include <list>

class SpriteBatcher;
struct Matrix3;
struct _RenderTargetContext;

enum SpriteSortFlags : uint32_t { kSortOnZ = 0x1, kSortOnAlpha = 0x2 };

/// A fixed pool of sprites, of which those in use are drawn every frame until they are deleted.
///
/// A new sprite goes to the front, and so is drawn first. Neighbours that share a texture and a wrap mode are drawn
/// together. Every way of adding gives null when the pool is used up, and keeps 7 characters of the name.
class SpriteList {
public:
    /// The two capacities make one pool, but neither dimension draws more than its own.
    SpriteList(std::string_view name, _RenderTargetContext* renderTarget, uint32_t max2D, uint32_t max3D);
    ~SpriteList();

    const char* GetName() const { return m_name; }
    void SetName(std::string_view name);

    /// An opaque white sprite that shows the whole of its texture. Its place and its texture are whatever its last
    /// user left: set both.
    Sprite* Add(std::string_view name, uint32_t spriteClass, float width, float height, uint32_t flags = 0);

    /// A sprite with the given corners, all moved to that depth.
    Sprite* Add(std::string_view name, uint32_t spriteClass, const Sprite::Corners& corners, float depth,
                Texture* texture, Material* material, RenderContext* renderContext, _TEXTURE_WRAP_MODE wrapMode);

    /// A sprite that draws the first primitives of a render list, which must outlive it.
    Sprite* AddMesh(std::string_view name, uint32_t spriteClass, const Matrix3& transform, RenderListInfo* renderList,
                    uint32_t primitiveCount, RenderContext* renderContext, Material* material, float depth,
                    Texture* texture);

    /// False when the sprite is not in use in this list.
    bool Delete(const Sprite* sprite);

    /// The first sprite of that name, or all of that class. False only when no sprite at all is in use.
    bool Delete(std::string_view name);
    bool DeleteClass(uint32_t spriteClass);

    /// All that draw this render list.
    void DeleteMesh(const RenderListInfo& renderList);

    /// The deepest first, or the most transparent. Equals keep their order.
    void SortOnZ();
    void SortOnAlphaAverage();

    /// Sorts as the sort flags ask. Nothing else does, drawing included.
    void Sort();

    void Render();

    /// Moves on to the other set of vertex buffers, since the hardware may still be reading this frame's.
    void FlipFrame();

    /// The sprites in use, in drawing order.
    const std::list<Sprite>& GetSprites() const { return m_active; }

    /// How many the latest Render drew, meshes aside.
    uint32_t GetDrawn2D() const;
    uint32_t GetDrawn3D() const;

    RenderContext* GetRenderContext() const { return m_renderContext.get(); }
    _RenderTargetContext* Get2DRenderTarget() const { return m_target2D; }
    _RenderTargetContext* Get3DRenderTarget() const { return m_target3D; }

    /// 3D sprites are not drawn without one.
    void Set3DRenderTarget(_RenderTargetContext* target) { m_target3D = target; }

    bool enabled = true;  ///< Whether the service draws the list.
    uint32_t sortFlags = kSortOnZ;

private:
    Sprite* Take(std::string_view name, uint32_t spriteClass, uint32_t flags);
    bool Release(std::list<Sprite>::const_iterator sprite);

    char m_name[16] = {};
    _RenderTargetContext* m_target2D;
    _RenderTargetContext* m_target3D = nullptr;
    std::unique_ptr<RenderContext> m_renderContext;
    std::unique_ptr<SpriteBatcher> m_batcher2D;
    std::unique_ptr<SpriteBatcher> m_batcher3D;

    // Sprites are spliced from the one to the other, so they never move and nothing is allocated.
    std::list<Sprite> m_free;
    std::list<Sprite> m_active;
};
