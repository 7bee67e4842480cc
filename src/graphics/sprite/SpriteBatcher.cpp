/*
 * Turns sprites into triangles in a render list and draws them in batches. Add writes a sprite's
 * vertices at once and counts it in a run; Flush draws the runs, which cover the slots from
 * m_drawn to m_written. A frame goes Begin, Add for each sprite, a last Flush, then FlipFrame. The
 * batch points at its sprites, so they must stay alive and in place until the flush.
 */
#include "graphics/sprite/SpriteBatcher.h"

#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "platform/core/ZRApp.h"

namespace {

constexpr uint32_t kTrianglesPerSprite = 2;
// Indexes into Sprite::Corners: two triangles that share the diagonal from top left to bottom
// right.
constexpr int kTriangleCorners[] = {0, 1, 2, 2, 3, 0};
constexpr uint32_t kVerticesPerSprite = std::size(kTriangleCorners);

}  // namespace

SpriteBatcher::SpriteBatcher(uint32_t capacity, bool is3D) : m_is3D(is3D)
{
    if (capacity == 0)
        return;
    for (RenderListInfo& list : m_lists)
        g_App->render->RenderListCreate(&list, capacity * kTrianglesPerSprite);
    m_batch.reserve(capacity);
}

SpriteBatcher::~SpriteBatcher()
{
    for (RenderListInfo& list : m_lists) {
        if (list.buffer)
            g_App->render->RenderListDestroy(&list);
    }
}

void SpriteBatcher::Begin(_RenderTargetContext* target)
{
    m_target = target;
    m_drawn = 0;
    m_written = 0;
}

void SpriteBatcher::Add(const Sprite& sprite)
{
    RenderListInfo& list = m_lists[m_frame];
    // m_written runs on through all of a frame's batches. With room for 12 vertices, the third
    // sprite would need 18 and is dropped before it can close the open batch.
    if (!m_target || (m_written + 1) * kVerticesPerSprite > list.vertexCapacity)
        return;

    const Sprite* before = m_batch.empty() ? nullptr : m_batch.back().first;
    if (before && (before->texture != sprite.texture || before->wrapMode != sprite.wrapMode))
        Flush();

    if (m_batch.empty())
        g_App->render->RenderListBegin(&list);
    if (m_batch.empty() || before->renderContext != sprite.renderContext)
        m_batch.push_back({&sprite, 0});
    ++m_batch.back().count;
    WriteVertices(sprite, m_written++);
}

void SpriteBatcher::WriteVertices(const Sprite& sprite, uint32_t slot)
{
    RenderListInfo& list = m_lists[m_frame];
    uint32_t vertex = slot * kVerticesPerSprite;
    for (const int index : kTriangleCorners) {
        const SpriteCorner& corner = sprite.corners[index];
        // Flipping the lowest bit pairs 0 with 1 and 2 with 3, the two ends of a vertical side.
        // With y 10 at the top and 30 at the bottom, a 3D top corner is written at 30.
        const SpriteCorner& aboveOrBelow = sprite.corners[index ^ 1];
        list.SetPosition(vertex, {corner.position.x, (m_is3D ? aboveOrBelow : corner).position.y, corner.position.z});
        list.SetColor(vertex, corner.color);
        list.SetTexCoords(vertex++, corner.texCoord);
    }
}

void SpriteBatcher::Flush()
{
    if (m_batch.empty())
        return;

    ZRRender& render = *g_App->render;
    RenderListInfo& list = m_lists[m_frame];
    const Sprite& first = *m_batch.front().first;

    render.SetCurrentContext(first.renderContext);
    // With 3 sprites drawn and 5 written, the batch is 4 triangles from triangle 6 on.
    render.RenderListEnd(&list, m_drawn * kTrianglesPerSprite, (m_written - m_drawn) * kTrianglesPerSprite);
    render.SetCurrentTextureFilter(_TEXTURE_FILTER::Linear);
    render.ClearCurrentL2W();
    render.SetCurrentTexture(first.texture);
    render.SetCurrentTextureWrapMode(first.wrapMode);

    g_App->renderTarget->SetCurrentContext(m_target);
    g_App->renderTarget->BeginFrame();
    for (const Run& run : m_batch) {
        render.SetCurrentContext(run.first->renderContext);
        // A change of material starts no new run. In 3D the batch's first sprite decides for all
        // runs, in 2D each run's own first.
        render.SetCurrentMaterial(m_is3D ? first.material : run.first->material);
        render.RenderListRender(&list, run.count * kTrianglesPerSprite, m_drawn * kTrianglesPerSprite);
        m_drawn += run.count;
    }
    g_App->renderTarget->EndFrame();
    m_batch.clear();
}
