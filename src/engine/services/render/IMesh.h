#pragma once

#include "engine/services/render/IVertex.h"
#include "engine/services/render/SDrawStyle.h"
#include "platform/util/math/BBox.h"

#include <span>
#include <string_view>

class Geo;
struct RenderContext;
struct RenderListInfo;

/// What a dynamic mesh is for, which decides its vertices and how it starts out being drawn.
enum class IMeshKind : int32_t {
    Lines = 1,         ///< Coloured.
    Triangles = 2,     ///< Opaque. The option is the IVertexComponents; with normals it is lit and has no colours.
    OfRenderMode = 6,  ///< The option is the GRenderMode.
    Particles = 7,     ///< Coloured, textured triangles. Additive until setGlow(false).
    Gui = 8,           ///< The same, for the 2D layer.
};

/// Something to draw: a geometry of a loaded set, or a dynamic mesh, whose owner writes the vertices. It may lie in a
/// record that moves.
class IMesh {
public:
    IMesh() = default;
    IMesh(const IMesh&) = delete;
    IMesh& operator=(const IMesh&) = delete;
    ~IMesh() { unbindMesh(); }

    /// Frees what it holds, and leaves it as new.
    void unbindMesh();
    bool IsBound() const { return IsDynamic() || GetGeo(); }
    bool IsDynamic() const { return m_list != nullptr; }
    /// Null unless it is bound to a geometry whose set is still loaded.
    Geo* GetGeo() const;
    /// A dynamic mesh's vertices.
    RenderListInfo* getMeshInfo() const { return m_list; }
    /// In the mesh's own space.
    const BBox& GetBBox() const { return m_box; }

    // Dynamic meshes

    /// Makes room for that many lines or triangles. False, and unbound, for none, for an unknown kind or without
    /// memory.
    bool createNewMesh(IMeshKind kind, int32_t primitives, uint32_t option = 0);
    /// Empties and unlocks it.
    void resetDynamicMesh();

    /// Vertices are added between these two. Locks nest, and the last unlock counts the primitives, unless the vertices
    /// do not make a whole number of them.
    void lockVertexBuffer();
    void unlockVertexBuffer(bool computeBox = false);

    /// A component that the mesh lacks is left out. Whether the last of the components asked for (in the order
    /// position, normal, colour, texture coordinates) was written; false when the mesh is full or is not locked.
    bool addVertex(const IVertex& vertex, uint32_t components);
    /// Position, colour and texture coordinates. Whether texture coordinates were written for the last vertex: false
    /// for none, for a mesh without them, and when the last did not fit.
    bool addVertexsPCU(std::span<const IVertex> vertices);

    int32_t getNumberOfPrimitives() const { return m_primitiveCount; }
    int32_t getNumberOfVertices() const { return m_vertexCount; }

    // How it is drawn. Binding resets all of this.

    const SDrawStyle& getMeshSpec() const { return m_style; }
    void setMaterialIndex(GMaterial material) { m_style.material = material; }
    void setLightingIndex(GLighting lighting) { m_style.lighting = lighting; }
    void setMaterialColor(Color color, float value);
    void setMaterialColor(float r, float g, float b, float a, float value);
    /// Whether a material colour was given since the mesh was bound.
    bool IsMaterialColorSet() const { return m_materialColorSet; }
    void forceWireframe(bool on) { m_style.wireframe = on; }
    void castShadow(bool on) { m_style.castShadow = on; }
    /// Switches to the additive counterpart of its render mode, if that has one, and back.
    void setGlow(bool on);

    /// A dynamic mesh then has the widget lighting, whatever its lighting index.
    void useLocalLight(bool on) { m_localLight = on; }
    bool UsesLocalLight() const { return m_localLight; }

    /// Has the next submission, and only that one, drawn after the rest of the camera's picture.
    void DrawAsWidget() { m_widget = true; }
    bool TakeWidgetFlag();

private:
    friend class IMeshMan;

    RenderContext* Context() const;
    void CloseList(bool computeBox);

    Geo* m_geo = nullptr;
    uint32_t m_geoSetSerial = 0;
    RenderListInfo* m_list = nullptr;  ///< On the main heap, where the frame's items can point at it.
    int32_t m_lockCount = 0;
    int32_t m_primitiveCount = 0;
    int32_t m_vertexCount = 0;
    BBox m_box{Vector3::ZERO, Vector3::ZERO};
    SDrawStyle m_style;
    bool m_gui = false;
    bool m_materialColorSet = false;
    bool m_localLight = false;
    bool m_widget = false;
};

/// Binds meshes to the geometries of the loaded sets. False, and the mesh is unbound, when there is no such geometry.
class IMeshMan {
public:
    /// From the earliest set that has the name. An empty name leaves the mesh as it is.
    bool getMesh(std::string_view name, IMesh& mesh) const;
    bool getMesh(int32_t set, int32_t index, IMesh& mesh) const;
};
