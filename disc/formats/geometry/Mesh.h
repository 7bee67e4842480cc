#pragma once

#include "graphics/Color.h"
#include "platform/util/math/Matrix4.h"

#include <functional>
#include <vector>

namespace disc {

struct BoneWeight {
    uint8_t bone = 0;
    float weight = 1.0f;
};

struct Vertex {
    Vector3 position{};
    Vector3 normal = Vector3::ZAXIS;
    Color color = Color::White;
    Vector2 texCoord{};
    std::vector<BoneWeight> bones;  ///< Up to four. The first alone turns the normal.
};

/// Builds the one triangle strip of a part of a model. Faces are counter-clockwise as seen from outside.
///
///     Mesh figure = Mesh::Sphere(0.3f).Move({0, 1.6f, 0}).BindTo(head);
///     figure.Add(Mesh::Box({0.5f, 1.2f, 0.3f}).Move({0, 0.7f, 0}).Tint(Color::Red).BindTo(body));
class Mesh {
public:
    /// The shapes are centred on the origin, and each face shows the whole texture upright. This one faces +z.
    static Mesh Rectangle(float width, float height);
    static Mesh Box(const Vector3& size);
    static Mesh Sphere(float radius, int segments = 24);

    /// A smooth solid of revolution about the y axis. The profile is (radius, y) from the top down, and a point that is
    /// given twice makes a crease.
    static Mesh Lathe(const std::vector<Vector2>& profile, int segments = 24);

    /// A grid of cells. `vertexAt` is asked for the columns 0 to `columns` from the left and the rows 0 to `rows` from
    /// the top, as seen from outside.
    static Mesh Grid(int columns, int rows, const std::function<Vertex(int column, int row)>& vertexAt);

    Mesh& AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    Mesh& AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    Mesh& Add(const Mesh& other);

    /// These change every vertex that has been added so far. A matrix must not mirror.
    Mesh& Edit(const std::function<void(Vertex&)>& change);
    Mesh& Transform(const Matrix4& matrix);
    Mesh& Move(const Vector3& offset) { return Transform(Matrix4::Translation(offset)); }
    Mesh& Scale(const Vector3& factors);
    Mesh& Turn(const Vector3& axis, float degrees);
    Mesh& Tint(Color color);
    Mesh& BindTo(int bone);

    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Strip() const { return m_strip; }

private:
    /// Joins a strip on through triangles without area. Its indices count from vertex `base`.
    void Join(const std::vector<int>& strip, size_t base);

    std::vector<Vertex> m_vertices;
    std::vector<int> m_strip;
};

}  // namespace disc
