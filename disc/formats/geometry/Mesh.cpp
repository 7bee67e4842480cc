/*
 * Builds basic shapes as indexed triangle strips and edits their vertices. Rectangle and Lathe
 * hand Grid a function for its vertices, and Box and Sphere are made from those two. Appended
 * geometry passes its indices through Join before its vertices are stored, because the vertex
 * count up to then is the base of the new indices. Edits reach all vertices present at the time,
 * so a shape is coloured, moved or bound before it is added to a larger mesh.
 */
#include "disc/formats/geometry/Mesh.h"

#include "platform/util/math/Math.h"

#include <algorithm>
#include <cmath>

namespace disc {
namespace {

float Fraction(int step, int steps)
{
    return static_cast<float>(step) / static_cast<float>(steps);
}

}  // namespace

Mesh Mesh::Rectangle(float width, float height)
{
    return Grid(1, 1, [&](int column, int row) {
        // Row 0 is the top edge, with y at height / 2 and a texture y of 0.
        const Vector2 at{Fraction(column, 1), Fraction(row, 1)};
        return Vertex{.position = {(at.x - 0.5f) * width, (0.5f - at.y) * height, 0.0f}, .texCoord = at};
    });
}

Mesh Mesh::Box(const Vector3& size)
{
    constexpr Vector3 x = Vector3::XAXIS, y = Vector3::YAXIS, z = Vector3::ZAXIS;
    constexpr struct {
        Vector3 up, out;
    } kFaces[] = {{y, z}, {y, x}, {y, -z}, {y, -x}, {-z, y}, {z, -y}};

    Mesh box;
    // Cross(up, out) is the face's right as seen from outside, so the matrix does not mirror; for
    // the front, y and z give x. The last row pushes the unit square half a unit outwards.
    for (const auto& [up, out] : kFaces)
        box.Add(
            Rectangle(1.0f, 1.0f).Transform({{{Cross(up, out), 0.0f}, {up, 0.0f}, {out, 0.0f}, {out * 0.5f, 1.0f}}}));
    return box.Scale(size);
}

Mesh Mesh::Sphere(float radius, int segments)
{
    // With at least two rings there is always one between the poles.
    const int rings = std::max(segments / 2, 2);
    std::vector<Vector2> profile;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle = Math::Pi * Fraction(ring, rings);
        profile.emplace_back(radius * std::sin(angle), radius * std::cos(angle));
    }
    // Replaces the normals that Lathe estimates from neighbouring points by exact ones. This works
    // only while the centre is at the origin.
    return Lathe(profile, segments).Edit([](Vertex& v) { v.normal = v.position.Normalized(); });
}

Mesh Mesh::Lathe(const std::vector<Vector2>& profile, int segments)
{
    // Fraction divides by this, so a profile needs at least two points.
    const int rows = static_cast<int>(profile.size()) - 1;
    return Grid(segments, rows, [&](int column, int row) {
        // The seam is at the back, so that the middle of the texture faces +z.
        const float angle = Math::TwoPi * (Fraction(column, segments) - 0.5f);
        const Vector3 out{std::sin(angle), 0.0f, std::cos(angle)};
        const Vector2 point = profile.at(row);
        // The direction from the previous point to the next, or from the point itself at either
        // end. Of a point given twice, the first copy sees only the stretch above and the second
        // only the one below, hence the crease. A wall straight down has (0, -1), which makes the
        // normal point outwards.
        const Vector2 along = profile[std::min(row + 1, rows)] - profile[std::max(row - 1, 0)];
        return Vertex{.position = out * point.x + Vector3::YAXIS * point.y,
                      .normal = (Vector3::YAXIS * along.x - out * along.y).Normalized(),
                      .texCoord = {Fraction(column, segments), Fraction(row, rows)}};
    });
}

Mesh Mesh::Grid(int columns, int rows, const std::function<Vertex(int, int)>& vertexAt)
{
    Mesh mesh;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column)
            mesh.m_vertices.push_back(vertexAt(column, row));
    }

    // Zigzags between a vertex and the one below it: two columns give 0, 3, 1, 4, 2, 5.
    std::vector<int> band;
    for (int column = 0; column <= columns; ++column)
        band.insert(band.end(), {column, column + columns + 1});
    for (int row = 0; row < rows; ++row)
        mesh.Join(band, row * (columns + 1));
    return mesh;
}

Mesh& Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    Join({0, 1, 2}, m_vertices.size());
    m_vertices.insert(m_vertices.end(), {a, b, c});
    return *this;
}

Mesh& Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    // The corners go round the quad counter-clockwise, but a strip needs the last two exchanged.
    Join({0, 1, 3, 2}, m_vertices.size());
    m_vertices.insert(m_vertices.end(), {a, b, c, d});
    return *this;
}

Mesh& Mesh::Add(const Mesh& other)
{
    Join(other.m_strip, m_vertices.size());
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    return *this;
}

void Mesh::Join(const std::vector<int>& strip, size_t base)
{
    const int offset = static_cast<int>(base);
    if (!m_strip.empty() && !strip.empty()) {
        // Every other triangle of a strip is wound the other way, so the new one has to start at an even place.
        m_strip.push_back(m_strip.back());
        // At least one copy of the new first index is needed for the link. After 4 indices the
        // repeat makes 5 and one copy 6; after 3 it makes 4 and two copies 6.
        m_strip.insert(m_strip.end(), 2 - m_strip.size() % 2, strip.front() + offset);
    }
    for (const int index : strip)
        m_strip.push_back(index + offset);
}

Mesh& Mesh::Edit(const std::function<void(Vertex&)>& change)
{
    std::for_each(m_vertices.begin(), m_vertices.end(), change);
    return *this;
}

Mesh& Mesh::Transform(const Matrix4& matrix)
{
    // The cofactors keep a normal at right angles to its face, also when the axes are scaled unevenly.
    const Vector3 &x = matrix.Axis(0), &y = matrix.Axis(1), &z = matrix.Axis(2);
    // With the factors (2, 1, 1), a normal along (1, 1, 0) comes out along (1, 2, 0).
    return Edit([&](Vertex& v) {
        v.position = matrix.TransformPoint(v.position);
        v.normal = (Cross(y, z) * v.normal.x + Cross(z, x) * v.normal.y + Cross(x, y) * v.normal.z).Normalized();
    });
}

Mesh& Mesh::Scale(const Vector3& factors)
{
    Matrix4 matrix = Matrix4::MIDENTITY;
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis][axis] = factors[axis];
    return Transform(matrix);
}

Mesh& Mesh::Turn(const Vector3& axis, float degrees)
{
    const Vector3 unit = axis.Normalized();
    const float sine = std::sin(degrees * Math::m_Deg2Rad);
    const float cosine = std::cos(degrees * Math::m_Deg2Rad);

    Matrix4 matrix = Matrix4::MIDENTITY;
    for (int row = 0; row < 3; ++row) {
        const Vector3 v = matrix.Axis(row);
        // Rodrigues' rotation formula, applied to each axis in turn. A turn of 90 degrees about y
        // takes z to x.
        matrix.Axis(row) = v * cosine + Cross(unit, v) * sine + unit * (Dot(unit, v) * (1.0f - cosine));
    }
    return Transform(matrix);
}

Mesh& Mesh::Tint(Color color)
{
    return Edit([&](Vertex& v) { v.color = color; });
}

Mesh& Mesh::BindTo(int bone)
{
    // Replaces any earlier bones by this one, at full weight.
    return Edit([&](Vertex& v) { v.bones = {{static_cast<uint8_t>(bone)}}; });
}

}  // namespace disc
