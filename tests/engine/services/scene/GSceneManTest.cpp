/*
 * Runs the scene manager on small discs made for the purpose, from reading the scene table and
 * scene files to changing scenes a hundred times. Files written by hand fix the layout, and the
 * same bytes are then damaged at chosen offsets to see each check refuse them. Other tests follow
 * what a loaded scene holds on to: one of four slots, shared texture and geometry sets, sprites
 * and the modifiers of its placements. TestWorld carries out the loads and changes, while the
 * state looked at is mostly that of gSceneMan and g_App.
 */
#include "engine/services/scene/GSceneMan.h"

#include "disc/formats/PakWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "engine/core/loading/GLoadScene.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRSystem.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/engine/TestWorld.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace disc::scene;
using disc::ByteWriter;
using disc::StaticScene;

StaticScene Hall(const std::string& name, const std::vector<std::string>& sets)
{
    return {.name = name,
            .textureSets = sets,
            .geoSets = sets,
            .bounds = {{-500, -500, -500}, {500, 500, 500}},
            .rooms = {{"hall", {{.modifierID = 7}, {.modifierID = 8}}}}};
}

/// Two rooms, of which the second has the one placement.
disc::Bytes SceneByHand()
{
    ByteWriter out;
    out.F32(-1).F32(-2).F32(-3).F32(1).F32(4).F32(5).F32(6).F32(1).String("A");
    out.PadTo(64).String("props").PadTo(192).String("props");
    out.PadTo(448).U32(1).U32(1).U32(0).U32(2).U32(1);
    out.PadTo(480).String("outside").PadTo(512).U32(0).U32(1).U32(0).U32(0);
    out.PadTo(536).String("hall").PadTo(568).U32(1).U32(1).U32(0).U32(1);
    // The matrix diagonal is 20 bytes apart, one row and one column further each time; its fourth
    // 1 ends the translation row at 640.
    for (const size_t diagonal : {592, 612, 632})
        out.PadTo(diagonal).F32(1);
    out.PadTo(640).F32(7).F32(8).F32(9).F32(1);
    out.F32(6).F32(7).F32(8).F32(1).F32(8).F32(9).F32(10).F32(1);
    // The word 0x01000003 packs two things: the low byte is the render mode, 3, and the top byte
    // the flag set in the crate of the test below.
    return out.U32(0).U32(0).U32(0x01000003).U32(5).U32(2).U32(-1).PadTo(720).Data();
}

// After two words, the second being the number of scenes, come names of 32 bytes each: the
// starting scene at 8 and the table's entries at 40 and 72.
disc::Bytes TableByHand()
{
    return ByteWriter().U32(0).U32(2).String("A").PadTo(40).String("GLOBAL").PadTo(72).String("A").PadTo(104).Data();
}

TEST(SceneMan, ReadsFilesLaidOutByHand)
{
    const disc::Placement crate{0, 0, Matrix4::Translation({7, 8, 9}), {{6, 7, 8}, {8, 9, 10}}, 3, 5, 2, -1, true};
    const StaticScene scene{"A", {"props"}, {"props"}, {}, {{-1, -2, -3}, {4, 5, 6}}, {{"outside"}, {"hall", {crate}}}};
    // The writers must agree with the hand-made bytes first; only then does loading what they
    // write show that the engine reads this layout.
    ASSERT_EQ(WriteStaticScene(scene, 1), SceneByHand());
    ASSERT_EQ(disc::WriteSceneTable({"GLOBAL", "A"}, "A"), TableByHand());

    const TestWorld world({{"GLOBAL"}, scene});
    const GSceneStorage& slot = *gSceneMan.getActiveScene();
    EXPECT_STREQ(g_pWorldRoot->GetName(), "World_A");
    EXPECT_STREQ(slot.info.GetName(), "A");
    // A corner of the bounds, which counts as inside.
    EXPECT_TRUE(slot.octree.PointInTree({4, -2, 6}));
    ASSERT_EQ(slot.info.rooms.size(), 2u);
    EXPECT_TRUE(slot.info.rooms[0].placements.empty());
    ASSERT_EQ(slot.info.rooms[1].placements.size(), 1u);

    const SPlacement& read = slot.info.rooms[1].placements[0];
    EXPECT_EQ(read.matrix, crate.matrix);
    EXPECT_EQ(read.bounds.GetMax(), Vector(8, 9, 10, 1));
    EXPECT_EQ(std::tuple(read.style.mode, read.style.material, read.style.lighting),
              std::tuple(GRenderMode{3}, GMaterial{5}, GLighting{2}));
    EXPECT_EQ(slot.GetGeo(read), g_App->geoMgr->GetGeo("props"));
}

TEST(SceneMan, RefusesDamagedAndMissingFiles)
{
    TestWorld world({{"GLOBAL"}, Hall("A", {"props"})});
    // Loading a scene that is already loaded succeeds at once, so "A" has to be unloaded here and
    // after each attempt, or the damaged file would not be read.
    gSceneMan.unloadAllButGlobal();

    const DamagedFile scene{world, "scenes/A.scn", SceneByHand(), [] {
                                const bool loaded = gSceneMan.loadScene(1, true);
                                EXPECT_EQ(gSceneMan.getActiveScene() != nullptr, loaded);
                                gSceneMan.unloadAllButGlobal();
                                return loaded;
                            }};
    const char* const unknownStyle = "a placement has an unknown render mode, material or lighting";
    // Words are big-endian, so a patch at the last byte of a word sets a small number: 451 turns
    // the first count into 9, more than the 128 bytes up to 192 can hold at 16 a name. 527 gives
    // the first room a placement, making two where the scene states one. 0xFF at 700 is the top
    // byte of the material and makes it negative.
    scene.ExpectRefused({{32, disc::Bytes(32, 'x'), "a name has no end"},
                         {32, {'B'}, "it names another scene, or none"},
                         {32, {0}, "it names another scene, or none"},
                         {64, disc::Bytes(16, 'x'), "a name has no end"},
                         {451, {9}, "it lists too many sets or fonts"},
                         {571, {0}, "a room has the wrong index"},
                         {527, {1}, "the rooms have more placements than the scene"},
                         {691, {8}, "a placement has no geometry set"},
                         {699, {5}, unknownStyle},
                         {700, {0xFF}, unknownStyle},
                         {703, {10}, unknownStyle},
                         {707, {3}, unknownStyle}});
    scene.ExpectTruncationsRefused(720);
    // Corrupted data may load or be refused; what must hold either way is the check in the
    // callback above, that a scene is active exactly when it loaded.
    scene.ExpectCorruptionSurvived(460, 720);

    gSceneMan.shutdown();
    const DamagedFile table{world, "scenes/SceneDB.smf", TableByHand(), [] {
                                const bool loaded = gSceneMan.loadSceneTable("SceneDB.smf");
                                // A table that is refused must leave no entries behind, not even
                                // those read before the damage.
                                EXPECT_TRUE(loaded || gSceneMan.findScene("GLOBAL") < 0);
                                gSceneMan.shutdown();
                                return loaded;
                            }};
    table.ExpectTruncationsRefused(104);
    table.ExpectCorruptionSurvived(0, 104);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(gSceneMan.loadSceneTable("none.smf"));
    // The table is sound but names a scene with no files. The change still goes through, reporting
    // the scene file and then the script file, and leaves no active tree.
    world.data.Write("scenes/SceneDB.smf", disc::WriteSceneTable({"Lost"}, "Lost"));
    EXPECT_TRUE(gSceneMan.loadSceneTable("SceneDB.smf"));
    world.Change("Lost");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::ContainsRegex("NONE.SMF.*LOST.SCN.*WORLD_LOST.BLO"));
    EXPECT_EQ(gSceneMan.getActiveOcttree(), nullptr);
}

TEST(SceneMan, KeepsFourScenesThatShareTheirSets)
{
    const TestWorld world({{"GLOBAL"}, Hall("A", {"props"}), Hall("B", {"own", "props"}), {"C"}, {"D"}});
    EXPECT_FALSE(gSceneMan.loadScene(-1, true));
    EXPECT_FALSE(gSceneMan.loadScene(5, true));
    EXPECT_FALSE(gSceneMan.setActiveScene("B"));
    // "B" is loaded without being activated, and asking again with true does not activate it
    // either. "C" takes the fourth slot after GLOBAL, "A" and "B", so "D" finds none free.
    EXPECT_TRUE(gSceneMan.loadScene(2, false));
    EXPECT_TRUE(gSceneMan.loadScene(2, true));
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "A") << "a scene that is loaded already is not activated";
    EXPECT_TRUE(gSceneMan.loadScene(3, true));
    EXPECT_FALSE(gSceneMan.loadScene(4, true));
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "C");

    EXPECT_EQ(g_App->textureMgr->FindSet("props")->referenceCount, 2);
    // Both "A" and "B" count as users of "props", so it outlives "B", while "own" goes with its
    // only user. The slot set free is what lets "D" load afterwards.
    gSceneMan.unloadScene(*gSceneMan.getLoadedScene(2));
    EXPECT_TRUE(g_App->textureMgr->FindSet("props") && g_App->geoMgr->FindSet("props"));
    EXPECT_FALSE(g_App->textureMgr->FindSet("own") || g_App->geoMgr->FindSet("own"));
    EXPECT_TRUE(gSceneMan.loadScene(4, false));
}

TEST(SceneMan, UnloadingASceneTakesAwayTheInterfaceSpritesOnly)
{
    const TestWorld world({{"GLOBAL"}, Hall("A", {"props"})});
    SpriteList& sprites = *g_App->render2D->GetSpriteList();
    // Empties the class beforehand, so that "gui" is its only sprite when the scene is unloaded.
    sprites.DeleteClass(0x9001);
    ASSERT_TRUE(sprites.Add("gui", 0x9001, 8, 8) && sprites.Add("other", 0x9002, 8, 8));

    gSceneMan.unloadScene(*gSceneMan.getActiveScene());
    std::vector<std::string> left;
    for (const Sprite& sprite : sprites.GetSprites())
        left.emplace_back(sprite.name);
    EXPECT_THAT(left, testing::Contains("other"));
    EXPECT_THAT(left, testing::Not(testing::Contains("gui")));
}

TEST(SceneMan, OnlyTheFrontEndAndGlobalHaveATextureArchiveForEachLanguage)
{
    const std::vector<StaticScene> scenes = {{"GLOBAL"}, {"A"}, {"FE", {"menu"}}, {"B", {"menu"}}};
    TestWorld world(scenes, {}, {.language = host::Language::German});
    g_App->system->SetLanguage();
    // The texture in each archive bears the archive's name, so finding it tells which one was
    // read. "FEge" is picked over "FE" and "FEen", but "B" is used although "Bge" is there.
    for (const std::string archive : {"FE", "FEge", "FEen", "B", "Bge"}) {
        const disc::Bytes set = disc::WriteTextureSet({EncodeTexture(archive, disc::Image(8, 8))});
        world.data.Write("textures/" + archive + ".pak", disc::WritePak({{"textures/menu.tex", set}}));
    }

    world.Change("FE");
    EXPECT_NE(g_App->textureMgr->GetTexture("menu", "FEge"), nullptr);
    world.Change("B");
    EXPECT_NE(g_App->textureMgr->GetTexture("menu", "B"), nullptr);
}

TEST(SceneMan, BindsPlacementsToTheModifiersOfAnyScope)
{
    Scene global("G_Start"), a("World_A");
    // Placements 7 and 8 look for an objID. "water" is found though it belongs to the global
    // scope; the object with 8 has no SceneMod, so that placement stays unbound.
    global.Add("water").With("SceneMod").Set("objID", 7);
    a.Add("no modifier").Set("objID", 8);
    const TestWorld world({{"GLOBAL"}, Hall("A", {"props"})}, {global, a});

    const auto& placements = gSceneMan.getActiveSceneInfo()->placements;
    EXPECT_EQ(placements[0].modifier.Get(), &TestWorld::Obj("water"));
    EXPECT_EQ(placements[1].modifier.Get(), nullptr);
}

TEST(SceneChanges, AHundredLeaveBothHeapsAsTheSecondDid)
{
    std::vector<Scene> scripts;
    for (const auto& [name, next] : {std::pair("A", "B"), std::pair("B", "A")}) {
        // The reference is good only until the next emplace_back, which may move the scripts.
        Scene& scene = scripts.emplace_back(GWorldScriptOf(name));
        scene.Add("camera").At(0, 0, 30).With("Camera");
        scene.Add("crate").At(0, 0, 0).With("Mesh", {{"mesh0", "props"}}).Var("age", 0.0f);
        scene.On("onLoad", {Set(Of("crate", "age"), 1.0f, 9.0f), After(9, {}), Do("CHANGE_SCENE", next)});
    }
    std::vector<StaticScene> scenes = {{"GLOBAL"}, Hall("A", {"props"}), Hall("B", {"own", "props"})};
    scenes[2].fonts = {"mainfont"};
    TestWorld world(scenes, scripts);
    world.CopyFromSampleDisc("fonts/mainfont.fnt");
    const auto freeMemory = [] {
        return std::pair(g_App->mainHeap->TotalMemoryFree(), g_App->secondHeap->TotalMemoryFree());
    };

    // Two changes lead from "A" to "B" and back, so both scenes have been entered before memory is
    // measured, and whatever a first visit sets up for good is already counted.
    world.Step(TestWorld::kFrame, 2);
    const auto afterTwo = freeMemory();
    std::set<int32_t> builds;
    for (int change = 3; change <= 100; ++change) {
        world.Step();
        ASSERT_STREQ(gSceneMan.getActiveSceneName(), change % 2 ? "B" : "A");
        // The insert fails on a repeated ID, so no two of these changes may give their trees the
        // same one.
        ASSERT_TRUE(builds.insert(gSceneMan.getActiveOcttree()->GetID()).second);
    }
    EXPECT_EQ(freeMemory(), afterTwo);
    EXPECT_NE(gSceneMan.getLoadedScene(0), nullptr);
}

}  // namespace
