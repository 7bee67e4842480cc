/*
 * Exercises the mesh handle and the debug shapes built on it. Creating a mesh binds the handle and
 * fixes its mode and its room; vertices are then written between lock and unlock, and the last
 * unlock turns them into a count of primitives and, if asked, a bounding box. The other tests
 * cover binding by name, the cube and sphere that several users share by counting them, and the
 * line set's limit.
 */
#include "engine/services/render/IMesh.h"

#include "engine/services/IMidLayer.h"
#include "engine/services/render/GPolyShapes.h"
#include "graphics/render/RenderListInfo.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/CardStage.h"

namespace {

using enum GRenderMode;

TEST(MeshHandle, EachKindStartsInItsModeAndGlowsInItsCounterpart)
{
    const struct {
        IMeshKind kind;
        uint32_t option;
        GRenderMode mode, glowing, plain;
    } cases[] = {
        {IMeshKind::Lines, 0, Lines, Lines, Lines},
        {IMeshKind::Triangles, 7, ColorsTextured, ColorsTextured, ColorsTextured},
        {IMeshKind::Triangles, 9, Normals, Normals, Normals},
        {IMeshKind::Triangles, 11, NormalsTextured, NormalsTextured, NormalsTextured},
        {IMeshKind::Particles, 7, Additive, Additive, Blended},
        {IMeshKind::OfRenderMode, 0, Static, RigidGlow, Rigid},
        {IMeshKind::OfRenderMode, 2, Skinned, SkinnedGlow, Skinned},
    };
    TestEngine engine;
    IMesh mesh;
    for (const auto& c : cases) {
        ASSERT_TRUE(mesh.createNewMesh(c.kind, 4, c.option));
        EXPECT_EQ(mesh.getMeshSpec().mode, c.mode);
        mesh.setGlow(true);
        EXPECT_EQ(mesh.getMeshSpec().mode, c.glowing);
        mesh.setGlow(false);
        // Switching the glow off does not restore the first mode: additive particles end up
        // blended, and a static mesh ends up rigid. The order of the three checks therefore
        // matters.
        EXPECT_EQ(mesh.getMeshSpec().mode, c.plain);
    }

    EXPECT_FALSE(mesh.createNewMesh(IMeshKind::Triangles, 0, 9));
    EXPECT_FALSE(mesh.createNewMesh(IMeshKind{3}, 10));
    EXPECT_FALSE(mesh.createNewMesh(IMeshKind::OfRenderMode, 10, 16));
    // At three vertices for each particle, this count would overflow 32 bits.
    EXPECT_FALSE(mesh.createNewMesh(IMeshKind::Particles, INT32_MAX));
    // The last case above had left the handle bound, so a failed creation also lets go of the
    // earlier mesh.
    EXPECT_FALSE(mesh.IsBound());
}

TEST(MeshHandle, TheLastUnlockCountsWholePrimitivesAndAFullMeshTakesNoMore)
{
    TestEngine engine;
    IMesh mesh;
    mesh.createNewMesh(IMeshKind::Particles, 3);
    const IVertex triangle[] = {{{1, 2, 3}}, {{-4, 5, 6}}, {{2, 3, 9}}};
    EXPECT_FALSE(mesh.addVertexsPCU(triangle)) << "not locked";

    mesh.lockVertexBuffer();
    // Locks nest: the first unlock below still counts nothing, and only the second turns the 6
    // vertices into 2 primitives.
    mesh.lockVertexBuffer();
    mesh.addVertexsPCU(triangle);
    mesh.addVertexsPCU(triangle);
    mesh.unlockVertexBuffer();
    EXPECT_EQ(mesh.getNumberOfPrimitives(), 0);
    mesh.unlockVertexBuffer(true);
    EXPECT_EQ(mesh.getNumberOfPrimitives(), 2);
    EXPECT_THAT(mesh.GetBBox().GetMin(), IsAt(-4, 2, 3));
    EXPECT_THAT(mesh.GetBBox().GetMax(), IsAt(2, 5, 9));

    mesh.lockVertexBuffer();
    mesh.addVertex(triangle[0], kWithPCU);
    mesh.unlockVertexBuffer();
    // The seventh vertex stays in the buffer but completes no triangle: 7 / 3 gives 2.
    EXPECT_EQ(mesh.getNumberOfPrimitives(), 2);

    mesh.lockVertexBuffer();
    EXPECT_FALSE(mesh.addVertexsPCU(triangle));
    // Room for 3 primitives is room for 9 vertices. Of the three offered to the 7 already there,
    // two still go in, and the call fails because of the third.
    EXPECT_EQ(mesh.getNumberOfVertices(), 9);
    mesh.resetDynamicMesh();
    EXPECT_EQ(mesh.getNumberOfVertices() + mesh.getNumberOfPrimitives(), 0);
    EXPECT_FALSE(mesh.addVertexsPCU(triangle)) << "no longer locked";

    EXPECT_FALSE(mesh.IsMaterialColorSet());
    mesh.setMaterialColor(1, 0.5f, 0, 1, 1);
    // Red is in the highest byte and alpha in the lowest. Half of 255 is 127.5, which is cut to
    // 0x7F and not rounded up.
    EXPECT_EQ(mesh.getMeshSpec().color.Packed(), 0xFF7F00FFu);
    EXPECT_TRUE(mesh.IsMaterialColorSet());
    mesh.createNewMesh(IMeshKind::Particles, 3);
    EXPECT_FALSE(mesh.IsMaterialColorSet());
    mesh.setMaterialColor(Color::White, 0.5f);
    EXPECT_TRUE(mesh.IsMaterialColorSet()) << "even the colour that it starts with";
}

TEST(MeshHandle, AnUnlockTooManyIsIgnoredAndWhatTheListLacksIsLeftOut)
{
    TestEngine engine;
    IMesh mesh;
    ASSERT_TRUE(mesh.createNewMesh(IMeshKind::Triangles, 1, kWithPosition | kWithNormal));
    // If this took the lock count below zero, the lock that follows would only bring it back to
    // zero and the vertices would be refused.
    mesh.unlockVertexBuffer();
    mesh.lockVertexBuffer();
    const IVertex triangle[] = {{{1, 2, 3}, {}, {7, 8}, Color::Red},
                                {{4, 5, 6}, {}, {7, 8}, Color::Red},
                                {{-1, -2, -3}, {}, {7, 8}, Color::Red}};
    mesh.addVertexsPCU(triangle);
    mesh.unlockVertexBuffer(true);
    EXPECT_EQ(mesh.getNumberOfPrimitives(), 1);
    // Colour and texture coordinates have no place in this mesh. Writing them anyway must not
    // spill over the positions, and the vertices still count.
    EXPECT_THAT(mesh.getMeshInfo()->GetPosition(0), IsAt(1, 2, 3)) << "a colour or texture coordinates on it";
    EXPECT_THAT(mesh.GetBBox().GetMax(), IsAt(4, 5, 6));
}

TEST(MeshHandle, AWriteAnswersWhetherItsLastComponentWasThere)
{
    // A lit mesh without a texture has normals, and neither colours nor texture coordinates; particles have those two.
    TestEngine engine;
    IMesh lit, particles;
    ASSERT_TRUE(lit.createNewMesh(IMeshKind::Triangles, 4, kWithPosition | kWithNormal));
    ASSERT_TRUE(particles.createNewMesh(IMeshKind::Particles, 4));
    lit.lockVertexBuffer();
    particles.lockVertexBuffer();
    const IVertex vertex{{1, 2, 3}, {0, 0, 1}, {7, 8}, Color::Red};

    const struct {
        uint32_t components;
        bool written;
    } cases[] = {
        {kWithPosition, true},
        {kWithPosition | kWithNormal, true},
        {kWithPosition | kWithTexCoords, false},
        {kWithNormal | kWithColor, false},
        {kWithColor | kWithNormal, false},
        {kWithPosition | kWithTexCoords | kWithNormal, false},
        {kWithPosition | kWithColor, false},
    };
    // The answer is about the last component in the order of writing, where the normal comes
    // before colour and texture coordinates. The order in which the flags are combined plays no
    // part. Seven writes here and one below fit into the 12 vertices, so a full mesh is never the
    // reason for a refusal.
    for (const auto& c : cases)
        EXPECT_EQ(lit.addVertex(vertex, c.components), c.written) << c.components;

    // The missing normal does not matter, as the texture coordinates are written after it; in the
    // next line the normal is the last and the answer is no.
    EXPECT_TRUE(particles.addVertex(vertex, kWithPosition | kWithTexCoords | kWithNormal));
    EXPECT_FALSE(particles.addVertex(vertex, kWithPosition | kWithNormal));
    EXPECT_FALSE(lit.addVertexsPCU(std::span(&vertex, 1)));
    EXPECT_TRUE(particles.addVertexsPCU(std::span(&vertex, 1)));
    EXPECT_FALSE(particles.addVertexsPCU({}));
}

TEST(MeshHandle, BindsByNameAndLetsGoForOneThatIsUnknown)
{
    CardStage stage;
    const IMeshMan& meshes = IMidLayer::connectToMeshMan();
    IMesh mesh;
    ASSERT_TRUE(meshes.getMesh("red", mesh));
    EXPECT_THAT(mesh.GetBBox().GetMax(), IsAt(2, 2, 0));
    EXPECT_FALSE(meshes.getMesh("", mesh));
    // An empty name fails without touching the handle, whereas an unknown one, below, unbinds it.
    EXPECT_TRUE(mesh.IsBound());
    EXPECT_FALSE(meshes.getMesh("purple", mesh));
    EXPECT_FALSE(mesh.IsBound());
    EXPECT_FALSE(meshes.getMesh(0, 99, mesh));
}

TEST(DebugShapes, AreClosedFaceOutwardsAndLastAsLongAsTheirUsers)
{
    const struct {
        IMesh* (*acquire)(int32_t);
        void (*release)();
        int triangles;
        float volume, tolerance;
    } shapes[] = {
        {GPoly_Cube::allocMesh, GPoly_Cube::releaseMesh, 12, 1.0f, 1e-5f},
        {GPoly_Sphere::allocMesh, GPoly_Sphere::releaseMesh, 420, 4.19f, 0.2f},
    };
    TestEngine engine;
    for (const auto& shape : shapes) {
        // A release without a user must not push the count below zero, or the first acquire would
        // not count.
        shape.release();
        // The second round shows that a shape is built anew after its last user has gone.
        for (int round = 0; round < 2; ++round) {
            const IMesh* mesh = shape.acquire(0);
            EXPECT_EQ(shape.acquire(7), mesh);
            // Two users were counted, so the mesh has to survive this first release.
            shape.release();
            ASSERT_EQ(mesh->getNumberOfPrimitives(), shape.triangles);

            float volume = 0.0f;
            const RenderListInfo& list = *mesh->getMeshInfo();
            // Sums the signed volumes of the tetrahedra between the origin and each triangle. A
            // face wound the wrong way would take its share off instead of adding it, so only a
            // closed shape facing outwards reaches the expected volume. The sphere's 4.19 is that
            // of radius 1, with a wide tolerance because flat faces enclose a little less.
            for (int first = 0; first < mesh->getNumberOfVertices(); first += 3)
                volume +=
                    Dot(list.GetPosition(first), Cross(list.GetPosition(first + 1), list.GetPosition(first + 2))) / 6;
            EXPECT_NEAR(volume, shape.volume, shape.tolerance);

            shape.release();
            // The handle is still read after the last release, so only its binding may go, not the
            // object itself.
            EXPECT_FALSE(mesh->IsBound());
        }
    }
    GPoly_Cylinder::releaseMesh();  // which nothing builds
}

TEST(DebugShapes, ALineSetTakesAsManyLinesAsItHasRoomFor)
{
    TestEngine engine;
    GPoly_LineSet lines;
    // Without a mesh there is no room at all, so the line is refused.
    EXPECT_FALSE(lines.addLine(Vector3::ZERO, Vector3::XAXIS, Color::Red));
    lines.createNewMesh(IMeshKind::Lines, 1);
    EXPECT_TRUE(lines.addLine(Vector3::ZERO, Vector3::XAXIS, Color::Red));
    EXPECT_FALSE(lines.addLine(Vector3::ZERO, Vector3::YAXIS, Color::Red));
    EXPECT_EQ(lines.getNumberOfPrimitives(), 1);
}

}  // namespace
