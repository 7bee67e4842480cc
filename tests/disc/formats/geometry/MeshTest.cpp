#include "disc/formats/geometry/Mesh.h"

#include "tests/support/MathMatchers.h"

namespace {

using disc::Mesh;

/// The volume that a strip encloses, which is negative for faces that are wound the wrong way.
float VolumeOf(const Mesh& mesh)
{
    float volume = 0.0f;
    for (size_t i = 0; i + 2 < mesh.Strip().size(); ++i) {
        const disc::Vertex& a = mesh.Vertices()[mesh.Strip()[i + i % 2]];
        const disc::Vertex& b = mesh.Vertices()[mesh.Strip()[i + 1 - i % 2]];
        const disc::Vertex& c = mesh.Vertices()[mesh.Strip()[i + 2]];
        const Vector3 outwards = Cross(b.position - a.position, c.position - a.position);
        EXPECT_GE(Dot(outwards, a.normal), -1e-6f) << "a normal points inwards at " << i;
        volume += Dot(a.position, outwards) / 6;
    }
    return volume;
}

TEST(Mesh, ShapesAreClosedAndFaceOutwardsHoweverTheyAreJoined)
{
    EXPECT_NEAR(VolumeOf(Mesh::Box({2, 3, 4}).Turn({1, 2, 3}, 40).Move({1, 1, 1})), 24.0f, 1e-3f);
    EXPECT_NEAR(VolumeOf(Mesh::Sphere(1, 96).Scale({1, 2, 3})), 25.13f, 0.1f);
    EXPECT_NEAR(VolumeOf(Mesh::Lathe({{0, 3}, {1, 0}, {1, 0}, {0, 0}}, 96)), 3.14f, 0.01f);

    // A triangle leaves the strip at an odd length. In the plane z = 0 these two add no volume.
    const disc::Vertex a{{0, 0, 0}}, b{{1, 0, 0}}, c{{1, 1, 0}}, d{{0, 1, 0}};
    EXPECT_NEAR(
        VolumeOf(Mesh().AddTriangle(a, b, c).AddQuad(a, b, c, d).AddTriangle(a, c, d).Add(Mesh::Box({1, 1, 1}))), 1.0f,
        1e-4f);
}

TEST(Mesh, NormalsFollowATurnAndAnUnevenScale)
{
    const disc::Vertex vertex = Mesh::Rectangle(2, 2).Turn(Vector3::YAXIS, 45).Scale({3, 1, 4}).Vertices()[0];
    EXPECT_THAT(vertex.position, IsAt(-2.1213f, 1, 2.8284f));
    EXPECT_THAT(vertex.normal, IsAt(0.8f, 0, 0.6f));
}

}  // namespace
