/*
 * Marks a wall with decals, steps time, and then reads single pixels of a rendered picture or the
 * system's own list of decals. The Wall fixture shows the scene in its constructor, so the object
 * can be looked up by name straight afterwards. An attribute set after that is taken up by a later
 * update, so a Step stands between such a change and its check.
 */
#include "engine/objects/effects/GDecalSystem.h"

#include "disc/formats/picture/TargaWriter.h"
#include "graphics/render/RenderListInfo.h"
#include "tests/support/engine/EffectStage.h"

#include <cmath>

namespace {

using namespace disc::scene;

struct Wall : EffectStage {
    explicit Wall(const Properties& values)
    {
        scene.Add("marks").With("DecalSystem", values).Set("dclSize", 4.0f);
        Show();
    }

    static GFn_DecalSystem Marks() { return GFn_DecalSystem(Obj("marks")); }
    static bool Mark() { return Marks().AddDecal(Vector3::ZERO, Vector3::XAXIS, Vector3::YAXIS); }
};

TEST(DecalSystem, ADecalStaysForItsLifeAndThenFadesAway)
{
    Wall wall({{"dclMaxD", 1}});
    ASSERT_TRUE(wall.Mark());
    EXPECT_FALSE(wall.Mark());

    wall.Step(14.5f);
    const host::Picture fresh = wall.Shoot();
    EXPECT_TRUE(IsNearRgb(wall.At(fresh, 1.8f, 1.8f), {255, 255, 255}));
    EXPECT_TRUE(IsNearRgb(wall.At(fresh, 2.2f, 0), {0, 0, 0}));

    // Four more seconds leave the brightness at 134 of 255, a little over half. After a further
    // 4.4 seconds the decal still counts, and the next 0.1 removes it.
    wall.Step(0.5f, 8);
    EXPECT_TRUE(IsNearRgb(wall.At(wall.Shoot(), 0, 0), {134, 134, 134}));
    wall.Step(4.4f);
    EXPECT_EQ(wall.Marks().Data().decals.GetCount(), 1);
    wall.Step(0.1f);
    EXPECT_EQ(wall.Marks().Data().decals.GetCount(), 0);
}

TEST(DecalSystem, OnlyAFadeThatReachesZeroRemovesADecal)
{
    // Comparisons with NaN are false, so an alpha that has turned into NaN is not found to have
    // reached zero. The decal then stays in the list, though nothing of it shows.
    Wall wall({{"dclMaxD", 1}, {"dclFaSp", std::nanf("")}});
    wall.Mark();
    (*wall.Marks().Data().decals.begin()).alpha = -1.0f;
    wall.Step(14.5f);
    EXPECT_EQ(wall.Marks().Data().decals.GetCount(), 1) << "while it lives";

    wall.Step(1.0f, 3);
    EXPECT_EQ(wall.Marks().Data().decals.GetCount(), 1) << "a fade speed that is not a number";
    EXPECT_TRUE(IsNearRgb(wall.At(wall.Shoot(), 0, 0), {0, 0, 0}));
}

TEST(DecalSystem, ASheetPlaysOnceAndStaysOnItsLastFrame)
{
    Wall wall({{"dclMaxD", 1}, {"dclTex", "sheet"}, {"dclFrms", 4}, {"dclWdth", 0.5f}, {"dclFrht", 0.25f}});
    wall.Mark();
    // A page turns every 0.2 seconds. The first picture already follows a turn, so it shows frame
    // 1, and from the third picture on frame 3, the last of four, remains.
    for (const GXColor cell : {GXColor{0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 255, 0}, {255, 255, 0}}) {
        wall.Step(0.2f);
        EXPECT_TRUE(IsNearRgb(wall.At(wall.Shoot(), 0, 0), cell));
    }
}

TEST(DecalSystem, ItsTextureNameHoldsMoreThanAParticleSystemsDoes)
{
    constexpr std::string_view kName = "scorch_marks_of_the_left_hand_wall_04";  // 37 characters
    Wall wall({{"dclMaxD", 1}});
    wall.data.Write("textures/" + std::string(kName) + ".tga", disc::WriteTarga(disc::Image(4, 4, Color::Red)));
    wall.Mark();
    wall.Obj("marks").SetAttrib("dclTex", kName);
    wall.Step();
    EXPECT_TRUE(IsNearRgb(wall.At(wall.Shoot(), 0, 0), {255, 0, 0}));
}

TEST(DecalSystem, WhileDisabledItIsUnseenAndChangesWait)
{
    Wall wall({{"dclMaxD", 5}});
    const GDecalSystem& system = wall.Marks().Data();
    wall.Mark();
    wall.Obj("marks").SetAttrib("dclEnab", 0);
    wall.Obj("marks").SetAttrib("dclMaxD", 0);
    wall.Step(100.0f);
    EXPECT_TRUE(IsNearRgb(wall.At(wall.Shoot(), 0, 0), {0, 0, 0}));
    EXPECT_EQ(system.decals.GetCount(), 1);

    wall.Obj("marks").SetAttrib("dclEnab", 1);
    wall.Step();
    EXPECT_EQ(system.decals.GetCount(), 0);
    // The 0 asked for while disabled turns into room for 2, and the mesh holds two triangles for
    // each: 2 * 2 = 4.
    EXPECT_EQ(system.decals.GetMaxCount(), 2);
    EXPECT_EQ(system.mesh.getMeshInfo()->primitiveCapacity, 4u);
}

TEST(DecalSystem, DestroyReleasesTheMeshAndTheDecals)
{
    Wall wall({{"dclMaxD", 3}});
    wall.Mark();
    const GFn_DecalSystem marks = wall.Marks();
    // The handle is taken before the callback runs, because its data is read again afterwards.
    GDecalSystem::m_callbacks.Destroy(marks.Object(), marks.DataSet());
    EXPECT_FALSE(marks.Data().mesh.IsBound());
    EXPECT_EQ(marks.Data().decals.GetCount(), 0);
    EXPECT_EQ(marks.Data().decals.GetMaxCount(), 0);
}

}  // namespace
