#include "engine/services/render/GSplinePatch.h"

#include "engine/services/ITextureMan.h"
#include "tests/support/engine/CardStage.h"

#include <bit>

namespace {

/// Rows of 0 to 3 along x, points of 0 to 3 along y, with two bumps.
GSplinePatch Bumpy()
{
    GSplinePatch patch;
    for (int i = 0; i < 16; ++i)
        patch.points[i] = {static_cast<float>(i / 4), static_cast<float>(i % 4),
                           i == 5    ? 2.0f
                           : i == 10 ? -1.0f
                                     : 0.0f,
                           1.0f};
    return patch;
}

testing::AssertionResult HasBits(const Vector3& v, uint32_t x, uint32_t y, uint32_t z)
{
    const uint32_t actual[] = {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                               std::bit_cast<uint32_t>(v.z)};
    if (actual[0] == x && actual[1] == y && actual[2] == z)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << actual[0] << " " << actual[1] << " " << actual[2];
}

TEST(SplinePatch, BlendsFromTheFirstPointsTermToTheLastsToTheBit)
{
    const Vector3 points[] = {{1, 0, 0}, {2, 0, 0}, {7, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(GSplinePatch::Bernstein(1, points), points[0]);
    EXPECT_EQ(GSplinePatch::Bernstein(0, points), points[3]);

    // 0.008 + 0.192 + 2.688 + 1.536 in single precision, the terms taken as x x x, 3 x x (1 - x), 3 x (1 - x) (1 - x)
    // and (1 - x) (1 - x) (1 - x). Summed from the last term, it would end one bit lower.
    EXPECT_EQ(std::bit_cast<uint32_t>(GSplinePatch::Bernstein(0.2f, points).x), 0x408d9169u);
}

TEST(SplinePatch, TakesTheSlopeAlongTheRowsOnTheCurveThroughTheColumns)
{
    // At t = 0.75, s = 0.5: the slope along the rows is Bernstein(s + 0.01, R) - Bernstein(s, R), R being the four
    // columns' points at t; across them Bernstein(t + 0.01, Q) - Bernstein(t, Q), Q being the rows' points at s. Taken
    // from the rows' points at s + 0.01 instead, the normal would differ in the last bits of each coordinate.
    EXPECT_TRUE(HasBits(Bumpy().NormalAt({0.75f, 0.5f}), 0x3d06b8c1u, 0xbe712d18u, 0xbf78a7e5u));
}

TEST(SplinePatch, WithoutCellsIsNeitherBuiltNorDrawn)
{
    CardStage stage;
    stage.Load(stage.scene);
    IMesh mesh;
    ASSERT_TRUE(mesh.createNewMesh(IMeshKind::Triangles, 2, kWithPosition | kWithTexCoords | kWithNormal));
    const GSplinePatch patch = Bumpy();

    IRenderingList& list = stage.StartList();
    bool dirty = true;
    EXPECT_FALSE(list.AddRenderingObject_Patch(patch, 0, mesh, Matrix4::MIDENTITY, {}, 1, 1, 1, 1, dirty));
    EXPECT_TRUE(dirty);
    EXPECT_TRUE(list.AddRenderingObject_Patch(patch, 1, mesh, Matrix4::MIDENTITY, {}, 1, 1, 1, 1, dirty));
    EXPECT_FALSE(dirty);
    EXPECT_EQ(mesh.getNumberOfVertices(), 6);

    // The mesh that is built stays, but a patch whose cells are gone is not drawn with it.
    IRenderingList& next = stage.StartList();
    EXPECT_FALSE(next.AddRenderingObject_Patch(patch, 0, mesh, Matrix4::MIDENTITY, {}, 1, 1, 1, 1, dirty));
    EXPECT_TRUE(next.GetMainRenderMan().IsEmpty());
}

TEST(SplinePatch, FillingTheMeshHasItUseTheLocalLight)
{
    CardStage stage;
    stage.Load(stage.scene);
    IMesh mesh;
    ASSERT_TRUE(mesh.createNewMesh(IMeshKind::Triangles, 2, kWithPosition | kWithTexCoords | kWithNormal));
    bool dirty = false;
    IRenderingList& list = stage.StartList();
    ASSERT_TRUE(list.AddRenderingObject_Patch(Bumpy(), 1, mesh, Matrix4::MIDENTITY, {}, 1, 1, 1, 1, dirty));
    EXPECT_FALSE(mesh.UsesLocalLight()) << "a mesh built before keeps its own light";

    dirty = true;
    ASSERT_TRUE(list.AddRenderingObject_Patch(Bumpy(), 1, mesh, Matrix4::MIDENTITY, {}, 1, 1, 1, 1, dirty));
    EXPECT_TRUE(mesh.UsesLocalLight());
}

}  // namespace
