// How items are collected. GRenderManDrawing.cpp has how they are drawn.

#include "engine/services/render/GRenderMan.h"

#include "graphics/geometry/Geo.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Math3D.h"

#include <cstring>
#include <utility>

namespace {

using enum GRenderMode;

constexpr int32_t kMatrixCapacity = 1024;
// StartScene puts the identity at this place, and all items without a world matrix share it.
constexpr int32_t kIdentity = 0;

template <class List>
void Reserve(List& list, int32_t capacity)
{
    if (list.GetMaxCount() < capacity)
        list.Create(capacity);
}

bool IsForGeometry(GRenderMode mode)
{
    // The test goes by the enumerators' order, so a mode inserted between these two would count as
    // one for geometries.
    return mode >= Static && mode <= SkinnedGlow;
}

bool IsForPrimitives(GRenderMode mode)
{
    return (mode >= Normals && mode <= Lines) || mode == SortedNormalsTextured || mode == SortedColorsTextured;
}

// Relies on the sorted modes following SortedStatic in the order of the plain ones: mode 1 becomes
// the one right after SortedStatic. Only modes below RigidGlow may be passed.
GRenderMode SortedCounterpart(GRenderMode mode)
{
    return static_cast<GRenderMode>(static_cast<int32_t>(SortedStatic) + static_cast<int32_t>(mode));
}

/// A part without textures is coloured by the first number that its file keeps with a texture. Loading gives every
/// part a texture, so this shows only in parts made otherwise.
Color ColorOf(const SubGeo& part, Color given)
{
    return part.GetTextureCount() > 0
               ? given
               : Color::FromPacked(static_cast<uint32_t>(Saturate<int32_t>(part.GetTextureData(0, 0))));
}

/// Scripts can store any number in the two indices.
SDrawStyle Drawable(SDrawStyle style)
{
    // Material and lighting are used as indices into the buckets, so a number out of range must be
    // replaced before AddOpaque sees it.
    if (style.material < GMaterial::PreLit || style.material > GMaterial::VertexLitShadow)
        style.material = GMaterial::NonLit;
    if (style.lighting < GLighting::None || style.lighting > GLighting::Character)
        style.lighting = GLighting::None;
    return style;
}

}  // namespace

void GRenderMan::InitEnvironmentDefaults(bool flagTwo, bool flagOne, int32_t shadowQuality, Color clearColor)
{
    m_iCamera_RenderTargetFlags = (flagTwo ? 2u : 0u) | (flagOne ? 1u : 0u);
    m_iShadow_Quality = shadowQuality;
    m_defaultClearColor = clearColor;
}

void GRenderMan::AllocateLists(const Capacities& capacities)
{
    Reserve(m_opaque, capacities.opaque);
    Reserve(m_sorted, capacities.sorted);
    Reserve(m_sortKeys, capacities.sorted);
    Reserve(m_matrices, kMatrixCapacity);
}

void GRenderMan::FreeLists()
{
    m_opaque.Destroy();
    m_sorted.Destroy();
    m_sortKeys.Destroy();
    m_matrices.Destroy();
    m_lights.FreeLists();
    m_casters.FreeLists();
}

void GRenderMan::StartScene(const GFrustum& frustum)
{
    m_nearPlane = frustum.GetPlane(GFrustum::kNear);
    m_opaque.Clear();
    // The buckets point at items of the list just emptied, so the two have to be cleared together.
    std::memset(m_buckets, 0, sizeof m_buckets);
    m_sorted.Clear();
    m_sortKeys.Clear();
    m_lights.Clear();
    m_casters.Clear();
    m_matrices.Clear();
    m_matrices.Append(Matrix4::MIDENTITY);
}

void GRenderMan::EndScene()
{
    // Farthest first. Only the small keys are moved, and the items stay where they are: distances
    // 3, 8 and 5 of items 0, 1 and 2 give the order 1, 2, 0.
    m_sortKeys.q_sort_dec(0, m_sortKeys.GetCount() - 1);
}

int32_t GRenderMan::AllocateM16(const Matrix4* world)
{
    // Without the identity at its place, as before the first StartScene, a matrix stored now would
    // take place 0 and be shared by items that have none. Such items are refused instead.
    if (m_matrices.IsEmpty())
        return -1;
    if (!world)
        return kIdentity;
    return m_matrices.Append(*world) ? m_matrices.GetCount() - 1 : -1;
}

float GRenderMan::DistanceOf(const BBox& box, const Matrix4* world) const
{
    // The plane is in world space. A box with a matrix is in the model's space and has to be
    // measured through it, while one without is compared directly.
    const auto& [normal, d] = m_nearPlane;
    return world ? Math3D::BoxPlaneDistance(box.GetMin(), box.GetMax(), *world, normal, d)
                 : Math3D::AABoxPlaneDistance(box.GetMin(), box.GetMax(), normal, d);
}

void GRenderMan::AddRenderableItem(Geo& geo, const Matrix4* world, const SDrawStyle& style, const SGeoExtras& extras)
{
    // One matrix serves all parts of the geometry. A mode of the wrong kind takes no place in the
    // pool.
    const int32_t matrix = IsForGeometry(style.mode) ? AllocateM16(world) : -1;
    if (matrix < 0)
        return;

    for (SubGeo& part : geo.GetSubGeos()) {
        SRenderableItem item{Drawable(style), matrix, part.GetTexture(0), &part, extras.bones, extras.scroll};
        item.style.color = ColorOf(part, style.color);
        const bool first = &part == geo.GetSubGeoAtIndex(0);
        // The override only decides about blending, and the part is still drawn with its own
        // texture. An override that holds null keeps the first part unblended, even if its own
        // texture has alpha. Modes from RigidGlow on are not switched.
        const Texture* decisive = first ? extras.firstTexture.value_or(item.texture) : item.texture;
        if (decisive && decisive->HasAlphaChannel() && style.mode < RigidGlow)
            item.style.mode = SortedCounterpart(style.mode);

        const bool added = item.style.mode >= SortedStatic
                               ? AddSorted(item, DistanceOf(extras.box ? *extras.box : part.GetBBox(), world))
                               : AddOpaque(item);
        // With no room left, this part and those after it are skipped, and they cast no shadow.
        // Parts added before it stay.
        if (!added)
            return;
        if (style.castShadow)
            m_casters.Add(item.style.mode, part, extras.bones, *m_matrices.GetAt(matrix));
    }
}

void GRenderMan::AddRenderableItem_PrimList(const RenderListInfo& list, int32_t primitives, const Matrix4* world,
                                            Texture* texture, const SDrawStyle& style)
{
    if (style.mode >= SortedStatic)
        return _AddRenderableItem_ZSort_PrimList(list, primitives, world, texture, style);
    if (const std::optional<SRenderableItem> item = PrimListItem(list, primitives, world, texture, style))
        AddOpaque(*item);
}

void GRenderMan::_AddRenderableItem_ZSort_PrimList(const RenderListInfo& list, int32_t primitives, const Matrix4* world,
                                                   Texture* texture, const SDrawStyle& style)
{
    // There is no box to measure, so the matrix's position stands for the whole list. Without a
    // matrix the key is 0, which puts the list behind none that lies beyond the near plane: it is
    // drawn after them.
    if (const std::optional<SRenderableItem> item = PrimListItem(list, primitives, world, texture, style))
        AddSorted(*item, world ? m_nearPlane.DistanceTo(world->Position()) : 0.0f);
}

std::optional<GRenderMan::SRenderableItem> GRenderMan::PrimListItem(const RenderListInfo& list, int32_t primitives,
                                                                    const Matrix4* world, Texture* texture,
                                                                    const SDrawStyle& style)
{
    const int32_t matrix = primitives > 0 && IsForPrimitives(style.mode) ? AllocateM16(world) : -1;
    if (matrix < 0)
        return std::nullopt;
    // The item keeps the list's address and not its contents, so the list must last until the
    // drawing.
    return SRenderableItem{
        .style = Drawable(style), .matrix = matrix, .texture = texture, .list = &list, .primitives = primitives};
}

bool GRenderMan::AddOpaque(const SRenderableItem& item)
{
    // The buckets point into the list, so it must not grow.
    if (m_opaque.IsFull())
        return false;
    SRenderableItem* added = m_opaque.Append(item);

    const SDrawStyle& style = item.style;
    SRenderableItem** group =
        &m_buckets[static_cast<int>(style.mode)][static_cast<int>(style.lighting)][static_cast<int>(style.material)];
    // Ends at the group with this texture, or at the empty link where a new group is to be hung:
    // the bucket itself or the last group's nextGroup. Textures are compared by address, and items
    // without one form a group too. Items A, B and C of one texture, added in that order, end up
    // as A, C, B.
    while (*group && (*group)->texture != item.texture)
        group = &(*group)->nextGroup;

    // Where depths are equal, scenes rely on this order: a group's first item, then the others newest first.
    if (*group)
        added->nextInGroup = std::exchange((*group)->nextInGroup, added);
    else
        *group = added;
    return true;
}

bool GRenderMan::AddSorted(const SRenderableItem& item, float distance)
{
    // The item goes in first, so that the count less one is its place: the third item gets key
    // index 2. If it finds no room, no key is added that would point at another item.
    return m_sorted.Append(item) && m_sortKeys.Append({distance, m_sorted.GetCount() - 1});
}
