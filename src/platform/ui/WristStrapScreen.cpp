/*
 * Shows the strap reminder in a blocking loop that draws its own frames. Show loads the texture
 * set for the language and aspect ratio, Run puts one full-screen sprite through a fade in, the
 * pictures and a fade out, and the set is unloaded again. Each wait goes through RunFrame, which
 * also keeps the system and the file I/O serviced. The acknowledgement and the count of second
 * pictures belong to the caller and are updated through references.
 */
#include "platform/ui/WristStrapScreen.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/LocalisedText.h"
#include "platform/util/Saturate.h"

#include <string>
#include <utility>

namespace {

constexpr LocalisedText kSetNames{"WEU_Eng", "WEU_Fre", "WEU_Ger", "WEU_Spa", "WEU_Ita", "WEU_Dut"};
constexpr uint32_t kSpriteClass = 0x8200;
constexpr int kRounds = 2;

// In seconds.
constexpr double kFadeTime = 0.5;
constexpr double kPictureTime = 5.0;
// Must stay below kPictureTime, or the first picture would end before any button is read.
constexpr double kReadingTime = 2.0;

double Now()
{
    return g_App->timer->GetTimeInSeconds();
}

}  // namespace

void WristStrapScreen::Show(Language language, bool withSecondPicture)
{
    const bool wide = g_App->display->IsAspect16x9();
    const std::string name = std::string(kSetNames.In(language)) + (wide ? "_16x9" : "");
    TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, name.c_str(), name.c_str());
    if (!set)
        return;

    // Without its pictures the screen is skipped, and the set stays loaded.
    Texture* first = set->GetTexture(wide ? "wrista16" : "wrista");
    Texture* second = withSecondPicture ? set->GetTexture(wide ? "wristb16" : "wristb") : nullptr;
    if (!first || (withSecondPicture && !second))
        return;
    Run(first, second);
    g_App->textureMgr->UnloadTextureSet(name);
}

void WristStrapScreen::Run(Texture* first, Texture* second)
{
    const ZRRender2D& layer = *g_App->render2D;
    m_sprite = layer.GetSpriteList()->Add("Strap", kSpriteClass, static_cast<float>(layer.GetWidth()),
                                          static_cast<float>(layer.GetHeight()));
    // Without a sprite nothing is shown, but Show still unloads the set.
    if (!m_sprite)
        return;
    m_sprite->SetTexture(first);
    m_sprite->SetPosition(0.0f, 0.0f, 0.0f);
    m_sprite->SetColorAll(Color::Black);

    // The count of second pictures shown lives as long as the program, so a later screen shows each picture once.
    Fade(true);
    // From a count of 0 the order is first, second, first, second: the count goes to 1, then to 2,
    // and the loop ends. From 2 it is first, second. A button ends the sequence at any picture,
    // and a second picture cut short is not counted.
    if (ShowPicture(first, kReadingTime) && second) {
        while (ShowPicture(second, 0.0) && ++m_secondPicturesShown < kRounds && ShowPicture(first, 0.0)) {
        }
    }
    Fade(false);
    m_sprite->SetColorAll(Color::Black);
    layer.GetSpriteList()->Delete(m_sprite);
}

void WristStrapScreen::Fade(bool in)
{
    const double start = Now();
    for (double elapsed = 0.0; elapsed < kFadeTime; elapsed = Now() - start) {
        // After 0.1 seconds the level is 255 * 0.2 = 51, so a fade in draws at 51 and a fade out
        // at 204.
        const double level = UINT8_MAX * (elapsed / kFadeTime);
        RunFrame(Saturate<uint8_t>(in ? level : UINT8_MAX - level));
    }
}

/// False when a button ended it.
bool WristStrapScreen::ShowPicture(Texture* picture, double deafSeconds)
{
    m_sprite->SetTexture(picture);
    const double start = Now();
    for (double elapsed = 0.0; elapsed < kPictureTime; elapsed = Now() - start) {
        // The time is tested first, so that during the deaf seconds the input is not even updated
        // and the reminder does not count as acknowledged.
        if (elapsed >= deafSeconds && IsButtonPressed())
            return false;
        RunFrame(UINT8_MAX);
    }
    return true;
}

bool WristStrapScreen::IsButtonPressed()
{
    // Set on the first reading, whether or not a button is down.
    m_acknowledged = true;
    g_App->inputManager->Update(true);

    // The first reading has everything that was pressed too early.
    ZRInput* focus = g_App->inputManager->GetCurrentInput();
    // The exchange answers false once in the life of this object, which drops the first reading.
    // Later pictures listen from their first frame.
    return std::exchange(m_listening, true) && focus && focus->GetEdge(0, kAnyButton);
}

void WristStrapScreen::RunFrame(uint8_t brightness)
{
    m_sprite->SetColorAll(brightness, brightness, brightness, UINT8_MAX);
    g_App->display->BeginFrame();
    g_App->spriteListMgr->RenderSpriteLists();
    g_App->debugOut->Update();
    g_App->display->EndFrame();
    g_App->fileIO->Update(1);
    g_App->system->Update();
}
