/*
 * Runs a pool of sprites as two linked lists. Adding splices a node to the front of m_active and
 * deleting splices it back into m_free, so a sprite keeps its address, but a deleted one may be
 * handed out again. Render walks m_active in order, draws meshes at once and passes the visible
 * others to the 2D or the 3D batcher. Fields that an adding method does not set hold the last
 * user's values.
 */
#include "graphics/sprite/SpriteList.h"

#include "graphics/render/ZRRender.h"
#include "graphics/sprite/SpriteBatcher.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/util/String.h"
#include "platform/util/math/Matrix3.h"

#include <algorithm>

namespace {

// In the order of Sprite::Corner: top left, bottom left, bottom right, top right.
constexpr Vector2 kWholeTexture[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

void DrawMesh(const Sprite& sprite)
{
    ZRRender& render = *g_App->render;
    render.SetCurrentL2W(sprite.mesh.transform);
    render.SetCurrentContext(sprite.renderContext);
    render.SetCurrentMaterial(sprite.material);
    render.SetCurrentTexture(sprite.texture);
    render.RenderListRender(sprite.mesh.renderList, sprite.mesh.primitiveCount);
}

}  // namespace

SpriteList::SpriteList(std::string_view name, _RenderTargetContext* renderTarget, uint32_t max2D, uint32_t max3D)
    : m_target2D(renderTarget), m_renderContext(std::make_unique<RenderContext>()), m_free(max2D + max3D)
{
    SetName(name);
    g_App->render->CreateContext(m_renderContext.get(), {.type = RenderType::Triangles,
                                                         .function = RenderFunc::Indexed,
                                                         .vertexFormat = kVertexColor | kVertexTexCoords,
                                                         .blend = BlendType::Alpha});
    // The batchers lay their buffers out for the current context, so it must be set before they
    // are made.
    g_App->render->SetCurrentContext(m_renderContext.get());
    m_batcher2D = std::make_unique<SpriteBatcher>(max2D, false);
    m_batcher3D = std::make_unique<SpriteBatcher>(max3D, true);
}

SpriteList::~SpriteList()
{
    // Members are destroyed after this body, in reverse order, so the context's storage outlasts
    // both batchers.
    g_App->render->DestroyContext(m_renderContext.get());
}

void SpriteList::SetName(std::string_view name)
{
    String::Copy(m_name, name);
}

Sprite* SpriteList::Take(std::string_view name, uint32_t spriteClass, uint32_t flags)
{
    if (m_free.empty())
        return nullptr;
    // Released sprites join the far end of m_free, so the one unused longest is taken first.
    m_active.splice(m_active.begin(), m_free, m_free.begin());

    Sprite& sprite = m_active.front();
    String::Copy(sprite.name, name);
    sprite.spriteClass = spriteClass;
    sprite.flags = flags;
    sprite.visible = true;
    sprite.rotation = Vector3::ZERO;
    sprite.scale = Sprite::kUnscaled;
    return &sprite;
}

Sprite* SpriteList::Add(std::string_view name, uint32_t spriteClass, float width, float height, uint32_t flags)
{
    Sprite* sprite = Take(name, spriteClass, flags);
    if (!sprite)
        return nullptr;

    // Set directly, since SetWidth and SetHeight would lay the corners out at the last user's
    // position. The caller's SetPosition does it.
    sprite->width = width;
    sprite->height = height;
    for (size_t i = 0; i < sprite->corners.size(); ++i)
        sprite->corners[i].texCoord = kWholeTexture[i];
    sprite->SetColorAll(Color::White);
    sprite->material = g_App->spriteListMgr->GetDefaultMaterial();
    sprite->renderContext = m_renderContext.get();
    sprite->wrapMode = _TEXTURE_WRAP_MODE::Clamp;
    return sprite;
}

Sprite* SpriteList::Add(std::string_view name, uint32_t spriteClass, const Sprite::Corners& corners, float depth,
                        Texture* texture, Material* material, RenderContext* renderContext, _TEXTURE_WRAP_MODE wrapMode)
{
    Sprite* sprite = Take(name, spriteClass, kSpriteOwnCorners);
    if (!sprite)
        return nullptr;

    // Sorting reads position.z and drawing reads the corners' z, so both get the depth.
    sprite->position.z = depth;
    sprite->corners = corners;
    for (SpriteCorner& corner : sprite->corners)
        corner.position.z = depth;
    sprite->SetTexture(texture);
    sprite->material = material;
    sprite->renderContext = renderContext;
    sprite->wrapMode = wrapMode;
    return sprite;
}

Sprite* SpriteList::AddMesh(std::string_view name, uint32_t spriteClass, const Matrix3& transform,
                            RenderListInfo* renderList, uint32_t primitiveCount, RenderContext* renderContext,
                            Material* material, float depth, Texture* texture)
{
    Sprite* sprite = Take(name, spriteClass, kSpriteMesh);
    if (!sprite)
        return nullptr;

    sprite->position.z = depth;
    sprite->mesh = {Matrix4::MIDENTITY, renderList, primitiveCount};
    // The first two parts go into axes 0 and 1 and the third into the position; axis 2 stays that
    // of the identity.
    sprite->mesh.transform.Axis(0) = transform[0];
    sprite->mesh.transform.Axis(1) = transform[1];
    sprite->mesh.transform.Position() = transform[2];
    sprite->SetTexture(texture);
    sprite->material = material;
    sprite->renderContext = renderContext;
    return sprite;
}

bool SpriteList::Release(std::list<Sprite>::const_iterator sprite)
{
    // The end means that the search found nothing, and it must not be spliced.
    if (sprite == m_active.end())
        return false;
    m_free.splice(m_free.end(), m_active, sprite);
    return true;
}

bool SpriteList::Delete(const Sprite* sprite)
{
    // Compares addresses without reading the sprite, so null or a sprite of another list just
    // gives false.
    return Release(std::find_if(m_active.begin(), m_active.end(), [&](const Sprite& s) { return &s == sprite; }));
}

bool SpriteList::Delete(std::string_view name)
{
    // Read first, since the release below may empty the list.
    const bool anyInUse = !m_active.empty();
    Release(std::find_if(m_active.begin(), m_active.end(), [&](const Sprite& s) { return s.name == name; }));
    return anyInUse;
}

bool SpriteList::DeleteClass(uint32_t spriteClass)
{
    const bool anyInUse = !m_active.empty();
    for (auto next = m_active.begin(); next != m_active.end();) {
        // The iterator steps on before the release, because afterwards the node's neighbours are
        // those of the free list.
        if (const auto sprite = next++; sprite->spriteClass == spriteClass)
            Release(sprite);
    }
    return anyInUse;
}

void SpriteList::DeleteMesh(const RenderListInfo& renderList)
{
    for (auto next = m_active.begin(); next != m_active.end();) {
        // The flag is tested too, because a reused node can still hold the mesh of an earlier
        // user.
        if (const auto sprite = next++; (sprite->flags & kSpriteMesh) && sprite->mesh.renderList == &renderList)
            Release(sprite);
    }
}

void SpriteList::SortOnZ()
{
    // Scenes rely on equal depths drawing newest first, which a list's stable sort leaves them to do.
    m_active.sort([](const Sprite& a, const Sprite& b) { return a.position.z > b.position.z; });
}

void SpriteList::SortOnAlphaAverage()
{
    // The top left corner's alpha stands for the whole sprite: 64 there draws before 255.
    m_active.sort([](const Sprite& a, const Sprite& b) { return a.corners[0].color.a < b.corners[0].color.a; });
}

void SpriteList::Sort()
{
    // With both flags set, depth wins.
    if (sortFlags & kSortOnZ)
        SortOnZ();
    else if (sortFlags & kSortOnAlpha)
        SortOnAlphaAverage();
}

void SpriteList::Render()
{
    // Begin also clears the counts, so a list that is not rendered keeps those of its last Render.
    m_batcher2D->Begin(m_target2D);
    m_batcher3D->Begin(m_target3D);
    for (const Sprite& sprite : m_active) {
        // A mesh does not wait for the open batch, so deeper sprites can cover it. Scenes are made with that in mind.
        if (sprite.flags & kSpriteMesh)
            DrawMesh(sprite);
        else if (sprite.visible)
            (sprite.flags & kSprite3D ? m_batcher3D : m_batcher2D)->Add(sprite);
    }
    // Draws what is still open. The 2D and 3D batches fill side by side, and here the 2D one goes
    // first.
    m_batcher2D->Flush();
    m_batcher3D->Flush();
}

void SpriteList::FlipFrame()
{
    // Belongs between two Renders, when both batches are empty: a batch must be written to and
    // drawn from the same buffers.
    m_batcher2D->FlipFrame();
    m_batcher3D->FlipFrame();
}

uint32_t SpriteList::GetDrawn2D() const
{
    return m_batcher2D->GetDrawnCount();
}

uint32_t SpriteList::GetDrawn3D() const
{
    return m_batcher3D->GetDrawnCount();
}
