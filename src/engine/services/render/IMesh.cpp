/*
 * Gives a mesh its contents, either a render list that the caller fills or geometry that is
 * already loaded, and the style it is drawn in. A list is made by `createNewMesh` and filled
 * between `lockVertexBuffer` and `unlockVertexBuffer`, and the last unlock works out the primitive
 * count and the box. `IMeshMan::getMesh` binds loaded geometry instead. Both begin with
 * `unbindMesh`, so a mesh holds one kind of content at a time.
 */
#include "engine/services/render/IMesh.h"

#include "engine/core/containers/AllocHooks.h"
#include "engine/services/render/GGuiMan.h"
#include "engine/services/render/GRenderMan.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/RenderListInfo.h"
#include "graphics/render/ZRRender.h"
#include "platform/core/ZRApp.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace {

using enum GRenderMode;

// What `option` means depends on the kind: component flags for `Triangles`, a mode number for
// `OfRenderMode`, and nothing for the others. An empty result makes `createNewMesh` fail.
std::optional<SDrawStyle> StyleOf(IMeshKind kind, uint32_t option)
{
    switch (kind) {
    case IMeshKind::Lines:
        return SDrawStyle{Lines, GMaterial::PreLitNoShadow};
    case IMeshKind::Triangles:
        if (!(option & kWithNormal))
            return SDrawStyle{ColorsTextured, GMaterial::PreLit};
        return SDrawStyle{option & kWithTexCoords ? NormalsTextured : Normals, GMaterial::VertexLit,
                          GLighting::Character};
    case IMeshKind::OfRenderMode:
        // A negative number passed as the option wraps to a huge one and is refused here too.
        if (option >= GRenderMan::kModeCount)
            break;
        return SDrawStyle{static_cast<GRenderMode>(option), GMaterial::PreLitNoShadow};
    case IMeshKind::Particles:
        return SDrawStyle{Additive, GMaterial::PreLitNoShadow};
    case IMeshKind::Gui:
        return SDrawStyle{Static, GMaterial::PreLitNoShadow};
    }
    return std::nullopt;
}

}  // namespace

void IMesh::unbindMesh()
{
    // Without the application there is no renderer to call, and just the record's memory is
    // released.
    if (m_list && g_App) {
        // The GUI manager has to drop the list while it still exists.
        if (m_gui)
            g_guiMan.RemoveMesh(*m_list);
        g_App->render->RenderListDestroy(m_list);
    }
    Free_Helper(m_list);
    // Constructing a new mesh in place puts the fields back to their starting values, so callers
    // set style and flags after this call, never before.
    new (this) IMesh;
}

// Ask again at each use: the serial is compared every time, and the result turns null once that
// set is unloaded.
Geo* IMesh::GetGeo() const
{
    // Global and spawned objects outlive the scene whose geometry they may show.
    return m_geo && g_App->geoMgr->IsLoaded(m_geoSetSerial) ? m_geo : nullptr;
}

RenderContext* IMesh::Context() const
{
    return m_gui ? GGuiMan::GetContext(GGuiMan::Blend::Alpha) : GRenderMan::GetContext(m_style.mode);
}

bool IMesh::createNewMesh(IMeshKind kind, int32_t primitives, uint32_t option)
{
    // The old contents go even if the creation then fails.
    unbindMesh();
    const std::optional<SDrawStyle> style = StyleOf(kind, option);
    void* record = g_App && style && primitives > 0 ? Malloc_Helper(sizeof(RenderListInfo)) : nullptr;
    if (!record)
        return false;

    m_list = new (record) RenderListInfo;
    m_style = *style;
    m_gui = kind == IMeshKind::Gui;
    // `RenderListCreate` is given no vertex layout, so the context of this mesh's style must be
    // current. `Context` reads `m_style` and `m_gui`, which are therefore set first.
    g_App->render->SetCurrentContext(Context());
    if (!g_App->render->RenderListCreate(m_list, primitives))
        unbindMesh();
    return IsDynamic();
}

void IMesh::resetDynamicMesh()
{
    if (!m_list)
        return;
    m_primitiveCount = m_vertexCount = 0;
    // Locks left open are closed with no vertices, which gives 0 primitives and leaves the box to
    // the line below.
    while (m_lockCount > 0)
        unlockVertexBuffer();
    m_box = {Vector3::ZERO, Vector3::ZERO};
}

void IMesh::lockVertexBuffer()
{
    if (!m_list)
        return;
    ++m_lockCount;
    g_App->render->RenderListBegin(m_list);
}

void IMesh::unlockVertexBuffer(bool computeBox)
{
    // Locks nest: after two locks the first unlock only counts down, and the second closes the
    // list with its own `computeBox`. An unlock too many does nothing.
    if (m_lockCount > 0 && --m_lockCount == 0)
        CloseList(computeBox);
}

void IMesh::CloseList(bool computeBox)
{
    if (computeBox && m_vertexCount > 0) {
        // Without this the box could only grow, and would still enclose vertices from an earlier
        // fill.
        m_box.Reset();
        for (int32_t vertex = 0; vertex < m_vertexCount; ++vertex)
            m_box.ExpandIfNeeded(m_list->GetPosition(vertex));
    }
    const auto corners = static_cast<int32_t>(m_list->vertexCapacity / m_list->primitiveCapacity);
    // With 3 corners, 9 vertices make 3 primitives. At 7 the last triangle is incomplete and the
    // former count stands.
    if (m_vertexCount % corners == 0)
        m_primitiveCount = m_vertexCount / corners;
    g_App->render->RenderListEnd(m_list);
}

// The result tells whether the layout has the last of the requested components, in the order
// normal, colour, texture coordinates. The slot is used up even when that is false.
bool IMesh::addVertex(const IVertex& vertex, uint32_t components)
{
    // Unlocked there is no buffer, and past the capacity the write would overrun it.
    if (m_lockCount == 0 || std::cmp_equal(m_vertexCount, m_list->vertexCapacity))
        return false;
    const uint32_t slot = m_vertexCount++;
    const VertexLayout& layout = m_list->layout;
    bool lastWritten = true;
    if (components & kWithPosition)
        m_list->SetPosition(slot, vertex.position);
    if (components & kWithNormal) {
        m_list->SetNormal(slot, vertex.normal);
        lastWritten = layout.normal != 0;
    }
    if (components & kWithColor) {
        m_list->SetColor(slot, vertex.color);
        lastWritten = layout.color != 0;
    }
    if (components & kWithTexCoords) {
        m_list->SetTexCoords(slot, vertex.texCoords);
        lastWritten = layout.texCoords != 0;
    }
    return lastWritten;
}

bool IMesh::addVertexsPCU(std::span<const IVertex> vertices)
{
    if (m_lockCount == 0 || vertices.empty())
        return false;

    // Particles come through here by the thousand. Unlike the record, a copy need not be read again after each write.
    // Unlocked there is no buffer, and what goes past the capacity would overrun it: it is left out.
    RenderListInfo list = *m_list;
    uint32_t slot = m_vertexCount;
    // Both ways of adding stop at the capacity, so the subtraction cannot wrap. With room for 100
    // and 98 used, 2 of 5 vertices are written and the result is false.
    const size_t fitting = std::min<size_t>(vertices.size(), list.vertexCapacity - slot);
    for (const IVertex& vertex : vertices.first(fitting)) {
        list.SetPosition(slot, vertex.position);
        list.SetColor(slot, vertex.color);
        list.SetTexCoords(slot++, vertex.texCoords);
    }
    m_vertexCount = static_cast<int32_t>(slot);
    return fitting == vertices.size() && list.layout.texCoords != 0;
}

void IMesh::setMaterialColor(Color color, float value)
{
    m_style.color = color;
    m_style.colorValue = value;
    m_materialColorSet = true;
}

void IMesh::setMaterialColor(float r, float g, float b, float a, float value)
{
    setMaterialColor(ColorFromFloats(r, g, b, a), value);
}

void IMesh::setGlow(bool on)
{
    constexpr struct {
        GRenderMode plain;
        GRenderMode glowing;
    } kCounterparts[] = {{Rigid, RigidGlow}, {Static, RigidGlow}, {Skinned, SkinnedGlow}, {Blended, Additive}};

    // The first match wins, so `Static` turns into `RigidGlow` but comes back as `Rigid`. A mode
    // without a counterpart stays as it is.
    for (const auto& [plain, glowing] : kCounterparts) {
        if (m_style.mode == (on ? plain : glowing)) {
            m_style.mode = on ? glowing : plain;
            return;
        }
    }
}

// Reading clears the flag, so it is reported once for each time it is set.
bool IMesh::TakeWidgetFlag()
{
    return std::exchange(m_widget, false);
}

bool IMeshMan::getMesh(std::string_view name, IMesh& mesh) const
{
    // An empty name leaves the mesh as it was, whereas a failed lookup by index leaves it unbound.
    if (name.empty())
        return false;
    int32_t set;
    int32_t index;
    g_App->geoMgr->GetGeo(name, &set, &index);
    return getMesh(set, index, mesh);
}

bool IMeshMan::getMesh(int32_t set, int32_t index, IMesh& mesh) const
{
    mesh.unbindMesh();
    const GeoSet* geoSet = g_App->geoMgr->GetSet(set);
    Geo* geo = geoSet ? geoSet->GetGeoByIndex(index) : nullptr;
    if (!geo)
        return false;
    mesh.m_geo = geo;
    // `GetGeo` uses this serial to tell whether the pointer is still good.
    mesh.m_geoSetSerial = geoSet->serial;
    mesh.m_style.mode = Rigid;
    mesh.m_box = geo->GetBBox();
    return true;
}
