/*
 * Draws a loading frame on request, with a splash picture and a disc whose texture changes each
 * time. Init loads the textures and adds two hidden sprites to the 2D layer's list, Update shows
 * them for the length of one frame, and Shutdown deletes them and unloads the set. A null m_splash
 * means that the screen is off.
 */
#include "platform/ui/ZRLoadScrn.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/storage/Device.h"
#include "platform/util/LocalisedText.h"

#include <utility>

namespace {

constexpr const char* kSetName = "LoadScrn";
constexpr LocalisedText kFiles = {"Load_Eng", "Load_Fre", "Load_Ger", "Load_Spa", "Load_Ita", "Load_Dut"};
constexpr const char* kDiscFrames[] = {"disc1", "disc2", "disc3", "disc4"};

constexpr uint32_t kSpriteClass = 0x7777;
constexpr float kDiscSize = 64.0f;
constexpr int kDiscMargin = 32;
constexpr int kRetracesPerFrame = 2;

}  // namespace

void ZRLoadScrn::Init()
{
    const char* file = kFiles.In(g_App->system->GetLanguage());
    TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, kSetName, file);
    // A set that failed to load leaves the frames null, which the test of the first frame below
    // catches.
    for (size_t i = 0; set && i < m_discFrames.size(); ++i)
        m_discFrames[i] = set->FindTexture(kDiscFrames[i]);
    const Texture* disc = m_discFrames[0];
    if (!disc)
        return;
    set->Pin();

    // Both lie at depth 0, where the newer sprite is drawn first.
    const int32_t width = g_App->render2D->GetWidth();
    const int32_t height = g_App->render2D->GetHeight();
    SpriteList& list = *g_App->render2D->GetSpriteList();
    // Added before the splash so that it is drawn after it. In the other order the splash would
    // cover the disc.
    m_disc = list.Add("LoadDisc", kSpriteClass, kDiscSize, kDiscSize);
    m_splash = list.Add("LoadSpl", kSpriteClass, static_cast<float>(width), static_cast<float>(height));
    if (!m_splash)
        return Shutdown();

    m_splash->SetPosition(0.0f, 0.0f, 0.0f);
    m_splash->SetTexture(set->FindTexture("splash"));
    // On a layer of 640 by 480, a disc picture of 64 by 64 goes to 544, 384.
    m_disc->SetPosition(static_cast<float>(width - disc->GetWidth() - kDiscMargin),
                        static_cast<float>(height - disc->GetHeight() - kDiscMargin), 0.0f);
    m_disc->SetTexture(m_discFrames[0]);
    Show(false);
}

void ZRLoadScrn::Shutdown()
{
    for (Sprite** sprite : {&m_disc, &m_splash}) {
        // Clearing the pointer along with the sprite keeps Update off afterwards and lets Shutdown
        // run again without a second delete.
        if (*sprite)
            g_App->render2D->GetSpriteList()->Delete(std::exchange(*sprite, nullptr));
    }
    m_discFrames = {};
    g_App->textureMgr->UnloadTextureSet(kSetName);
}

void ZRLoadScrn::Update()
{
    if (!m_splash)
        return;

    // Moves on before drawing, so the first frame after Init shows index 1. Index 3 is followed by
    // 0.
    m_frame = (m_frame + 1) % m_discFrames.size();
    m_disc->SetTexture(m_discFrames[m_frame]);

    Show(true);
    g_App->display->BeginFrame();
    g_App->debugOut->Update();
    g_App->font->Render(true);
    g_App->spriteListMgr->RenderSpriteLists();
    g_App->display->EndFrame();
    // The sprites stay in the layer's shared list, so left visible they would be drawn in the next
    // frame of anyone who renders it.
    Show(false);

    for (int i = 0; i < kRetracesPerFrame; ++i)
        g_App->display->WaitForRetrace();
}

void ZRLoadScrn::Show(bool visible)
{
    m_splash->visible = visible;
    m_disc->visible = visible;
}
