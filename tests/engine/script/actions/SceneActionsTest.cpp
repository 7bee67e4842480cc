/*
 * Checks the actions that load and change scenes, bring in extra asset sets and set the
 * background. A script only asks for a change of scene, and the next frame carries it out, so
 * After runs the code, makes sure the World is still the same and then steps once. Asset sets are
 * followed through the texture and geometry managers, to see who may unload them and what becomes
 * of models and sprites that use them. The last test feeds odd parameters to four whole families
 * of actions.
 */
#include "disc/formats/geometry/GeoSetWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/formats/scene/Vocabulary.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/render/GGuiMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRLoadScrn.h"
#include "tests/engine/script/actions/RunActions.h"
#include "tests/support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;

// The world offers the scenes A, B and C beside GLOBAL. A is the active one at the start and
// brings its own sets named "props".
struct SceneActions : testing::Test {
    /// The World's script after the next frame.
    std::string After(const Code& code)
    {
        RunActions(world, code);
        EXPECT_STREQ(g_pWorldRoot->GetName(), "World_Actions") << "nothing changes while a script runs";
        world.Step();
        return g_pWorldRoot->GetName();
    }

    TestWorld world{{{"GLOBAL"}, {"A", {"props"}, {"props"}}, {"B"}, {"C"}}};
};

TEST_F(SceneActions, ChangeTheWorldInTheNextFrame)
{
    // Both requests leave A active and the World's script in place; B is merely loaded beside it.
    EXPECT_EQ(After({Do("LOAD_SCENE", "B", 0), Do("LOAD_SCENE", "b", 1), Do("END_SCENE")}), "World_Actions");
    EXPECT_NE(gSceneMan.getLoadedScene(2), nullptr);
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "A");

    const std::string tooLong(58, 'x');
    // Of several changes asked for in one script the last usable one wins. The name of 58
    // characters is too long and does not displace C.
    EXPECT_EQ(After({Do("CHANGE_SCENE", "B"), Do("CHANGE_SCENE", "C"), Do("CHANGE_SCENE", tooLong)}), "World_C");
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "C");
    // Changing to C also drops B, which had been loaded but never activated.
    EXPECT_EQ(gSceneMan.getLoadedScene(2), nullptr);

    EXPECT_EQ(After({Do("LOAD_SCENE", "A", 1)}), "World_A");
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "A");
}

TEST_F(SceneActions, ExtraSetsOutlastScenesAndNeverTakeTheirSets)
{
    // Counts the managers that know the set: 2 if both its textures and its geometry are loaded, 0
    // if neither is.
    const auto loaded = [](const char* name) {
        return (g_App->textureMgr->FindSet(name) != nullptr) + (g_App->geoMgr->FindSet(name) != nullptr);
    };
    WriteAssetSets(world.data, "extra");

    // The sets belong to the active scene, so the action for extra data must leave them alone.
    After({Do("UNLOAD_EXTRA_DATA", "props", "props")});
    EXPECT_EQ(loaded("props"), 2);
    // The sets are asked for twice, but a single unload of each must be enough to remove them
    // below.
    After({Do("LOAD_EXTRA_DATA", "extra", "extra"), Do("LOAD_EXTRA_DATA", "extra", "extra"), Do("CHANGE_SCENE", "B")});
    EXPECT_EQ(loaded("extra"), 2);

    const SubGeo& model = *g_App->geoMgr->GetGeo("extra")->GetSubGeoAtIndex(0);
    EXPECT_EQ(model.GetTexture(0), g_App->textureMgr->GetTexture("extra"));
    // The empty second name leaves the geometry loaded, so the model can still be read. Its
    // texture has to become the null texture, as the old one is gone.
    After({Do("UNLOAD_EXTRA_DATA", "extra", "")});
    EXPECT_EQ(model.GetTexture(0), g_NullTexture);
    After({Do("UNLOAD_EXTRA_DATA", "extra", "extra")});
    EXPECT_EQ(loaded("extra"), 0);
}

TEST_F(SceneActions, AnEmptyNameIsLookedUpAndLoadedLikeAnyOther)
{
    // No lookup finds the empty name, but unloading walks the sets.
    using namespace disc;
    // With an empty name only the folder and the extension remain of the path.
    world.data.Write("textures/.tex", WriteTextureSet({EncodeTexture("blank", Image(8, 8, Color::White))}));
    world.data.Write("geos/.gse", WriteGeoSet({{"blank", {{Mesh::Box({1, 1, 1}), "blank"}}}}));
    After({Do("LOAD_EXTRA_DATA", "", "")});
    EXPECT_NE(g_App->textureMgr->GetTexture("blank"), nullptr);
    EXPECT_NE(g_App->geoMgr->GetGeo("blank"), nullptr);
    After({Do("UNLOAD_EXTRA_DATA", "", "")});
    EXPECT_EQ(g_App->textureMgr->GetTexture("blank"), nullptr);
    EXPECT_EQ(g_App->geoMgr->GetGeo("blank"), nullptr);
}

TEST_F(SceneActions, TheLoadScreenDrawsNoSpriteOfASetThatHasJustBeenUnloaded)
{
    WriteAssetSets(world.data, "extra");
    Scene scene("World_Swap");
    // The load follows the unload within one script, so the load screen can be drawn while the
    // quad added below still refers to the unloaded texture.
    scene.Script("swap", {Do("UNLOAD_EXTRA_DATA", "extra", ""), Do("LOAD_EXTRA_DATA", "extra", "")});
    world.Load(scene);
    world.CopyFromSampleDisc("textures/Load_Eng.tex");
    g_App->loadScreen->Init();
    g_App->fileIO->keepLoadScreenAlive = true;

    const TextureSet* extra = g_App->textureMgr->LoadTextureSet(kDiscDevice, "extra", "extra");
    // Puts a texture of the extra set on screen, so a sprite depends on the set when the script
    // unloads it.
    g_guiMan.AddQuad("quad", {}, 0, extra->GetTexture(0), GGuiMan::Blend::Alpha, false);
    TestScene::Execute("swap");
    // If the quad were still drawn, the count would be higher than 2.
    EXPECT_EQ(g_App->render2D->GetSpriteList()->GetDrawn2D(), 2u) << "the splash and the disc";
    EXPECT_EQ(g_App->textureMgr->FindSet("LoadScrn")->referenceCount, 1) << "its own set is pinned";
    g_App->loadScreen->Shutdown();
}

TEST_F(SceneActions, NeitherAScriptNorASceneUnloadsTheSetOfAService)
{
    for (const char* name : {"g_TexSet", "SingleFiles", "MemCard"}) {
        const TextureSet* set = g_App->textureMgr->FindSet(name);
        ASSERT_NE(set, nullptr) << name;
        // Scene B now lists the service's own set among its textures, so leaving B would release
        // the set if it counted as the scene's.
        world.data.Write("scenes/B.scn", WriteStaticScene(disc::StaticScene{"B", {name}}, 2));
        world.Change("B");
        After({Do("CHANGE_SCENE", "C")});
        After({Do("UNLOAD_EXTRA_DATA", name, "")});
        // Comparing the pointer also rules out that the set was unloaded and then loaded again.
        EXPECT_EQ(g_App->textureMgr->FindSet(name), set) << name;
    }
}

TEST_F(SceneActions, TheBackgroundTakesTheLowBytes)
{
    // Only the lowest byte of each component counts: 300 - 256 = 44.
    After({Do("SET_BACKGROUND_COLOR", 300, 20, 90, 255)});
    world.RunFrame();
    EXPECT_TRUE(IsNearRgb(world.Shoot().At(320, 240), {44, 20, 90, 255}));
}

TEST_F(SceneActions, NoServiceActionMindsAbsentOrMistypedParameters)
{
    Code code;
    // Every action is added once without parameters and then five times with the same odd value in
    // six places. All of them end up in a single script.
    for (const GActionTable& family : {g_inputActions, g_audioActions, g_saveActions, g_sceneActions}) {
        for (const auto& [keyword, handler] : family) {
            EXPECT_NE(FindKeyword(keyword), nullptr) << keyword;
            code.push_back(Unchecked(keyword));
            for (const Value& odd : {Value("what"), Value(INT32_MAX), Value(INT32_MIN), Value(-1), Value(kMe)})
                code.push_back(Unchecked(keyword, odd, odd, odd, odd, odd, odd));
        }
    }
    RunActions(world, code);
    // Gives requests that wait for the next frame time to be carried out. No result is compared;
    // the test passes if everything runs to the end.
    world.Live(5);
}

}  // namespace
