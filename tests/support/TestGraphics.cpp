/*
 * Starts the display and drawing services for a test and shuts them down one by one. A frame runs
 * the caller's drawing first, then the text, then the sprite lists, and Shoot reads the picture
 * back once the frame has ended. Textures and fonts reach the services as files on the temporary
 * disc.
 */
#include "tests/support/TestGraphics.h"

#include "app/Drawing.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/storage/Device.h"
#include "tests/support/Playthrough.h"

#include <filesystem>

const host::Settings TestGraphics::kPal{.tv = host::TvStandard::Pal};

TestGraphics::TestGraphics(host::Settings settings) : TestApp(std::move(settings))
{
    StartDisplay(*g_App);
    g_App->display->SetBackgroundColour(0, 0, 0, 255);
    StartDrawingServices(*g_App);
    // Text goes into the 2D layer's sprite list, so RunFrame renders the font before it renders
    // the lists.
    g_App->font->SetSpriteList(g_App->render2D->GetSpriteList());
}

TestGraphics::~TestGraphics()
{
    // The font goes first, as it holds the 2D layer's sprite list. All this precedes the base
    // destructor, which closes the modules and the memory.
    g_App->font->Shutdown();
    g_App->spriteListMgr->Shutdown();
    g_App->render2D->Shutdown();
    g_App->textureMgr->Shutdown();
    g_App->renderTarget->Shutdown();
    g_App->render->Shutdown();
    g_App->geoMgr->Shutdown();
}

void TestGraphics::RunFrame(const std::function<void()>& draw)
{
    g_App->display->BeginFrame();
    // An empty function is skipped, because calling one would throw std::bad_function_call.
    if (draw)
        draw();
    g_App->font->Render(true);
    g_App->spriteListMgr->RenderSpriteLists();
    g_App->display->EndFrame();
}

host::Picture TestGraphics::Shoot(const std::function<void()>& draw)
{
    RunFrame(draw);
    return host::ReadFinishedFrame();
}

Texture* TestGraphics::LoadTexture(const ::disc::EncodedTexture& texture)
{
    const char* name = texture.name.c_str();
    data.Write("textures/" + texture.name + ".tex", ::disc::WriteTextureSet({texture}));
    const TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, name, name);
    // The set was written with this one texture, so it is at index 0. A set that does not load
    // gives null.
    return set ? set->GetTexture(0) : nullptr;
}

Sprite* TestGraphics::AddSprite(const Vector3& position, const Vector2& size, Texture* texture, Color color)
{
    Sprite* sprite = g_App->render2D->GetSpriteList()->Add("test", 0, size.x, size.y);
    if (sprite) {
        sprite->SetPosition(position);
        sprite->SetTexture(texture);
        sprite->SetColorAll(color);
    }
    return sprite;
}

void TestGraphics::LoadMainFont()
{
    CopyFromSampleDisc("fonts/mainfont.fnt");
    StartText(*g_App);
}

void TestGraphics::CopyFromSampleDisc(std::string_view path)
{
    const std::filesystem::path copy = data.PathOf(path);
    std::filesystem::create_directories(copy.parent_path());
    // copy_file throws if the target exists, so a test can copy a given path only once to its
    // disc.
    std::filesystem::copy_file(::disc::DiscFolder(SampleDiscFolder()).PathOf(path), copy);
}
