/*
 * Runs the engine with drawing and reads finished frames back as pictures. Play updates and draws,
 * Shoot also reads the last frame, and ShootLists draws without an update, so that what a test
 * submitted by hand is shown as it stands.
 */
#include "tests/support/engine/TestStage.h"

#include "disc/formats/picture/TextureSetWriter.h"
#include "engine/services/render/GRenderGame.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/storage/Device.h"

using ::disc::scene::Scene;

TestStage::TestStage() : TestScene(kPal)
{
    LoadMainFont();
    RunFrame();  // which leaves the frame buffer black
}

TestStage::TestStage(const Scene& scene) : TestStage()
{
    Load(scene);
}

TestStage::~TestStage()
{
    // The engine stops before the geometry and fonts that its scenes use are released. All of it
    // precedes the base destructor, which counts the blocks left on the main heap.
    Stop();
    g_App->geoMgr->Shutdown();
    g_App->font->UnloadAll();
}

disc::scene::Object& TestStage::AddCamera(Scene& scene)
{
    return scene.Add("camera").At(0, 0, 32).With("Camera", {{"cFov", 45.0f}});
}

void TestStage::LoadModels(const std::vector<::disc::Model>& models,
                           const std::vector<::disc::EncodedTexture>& textures, const std::string& name)
{
    data.Write("textures/" + name + ".tex", ::disc::WriteTextureSet(textures));
    data.Write("geos/" + name + ".gse", ::disc::WriteGeoSet(models));
    EXPECT_TRUE(g_App->textureMgr->LoadTextureSet(kDiscDevice, name.c_str(), name.c_str()));
    EXPECT_TRUE(g_App->geoMgr->LoadGeoSet(kDiscDevice, name.c_str(), name.c_str()));
}

void TestStage::Play(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Drawing comes last, so a picture shows the state after its own frame's updates.
        Step();
        GUpdateRenderGame(kFrame);
        Draw();
    }
}

host::Picture TestStage::Shoot(int frames)
{
    // With zero frames nothing is drawn, and the picture is that of the frame finished before.
    Play(frames);
    return host::ReadFinishedFrame();
}

host::Picture TestStage::ShootLists()
{
    Draw();
    return host::ReadFinishedFrame();
}

void TestStage::Draw()
{
    g_App->display->BeginFrame();
    GRenderGame();
    g_App->spriteListMgr->RenderSpriteLists();
    g_App->display->EndFrame();
}
