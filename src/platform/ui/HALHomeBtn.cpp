/*
 * Wraps the console's Home menu library. Init loads the files once, and they must stay in memory
 * because Start hands the library views of them and not copies. A run goes from Start through one
 * Update a frame until that returns false, which has already cleaned up the input and the menu's
 * sound. The audio fades lie around a run: the game's sound callbacks are taken away in Start and
 * come back in FadeAudioIn, or from the caller if it skips the fade.
 */
#include "platform/ui/HALHomeBtn.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/render/hal/HALRender.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/graphics/GX.h"
#include "host/home/HBM.h"
#include "host/mtx/Mtx.h"
#include "host/os/OSSystem.h"
#include "host/os/SC.h"
#include "platform/audio/HALAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/HALInputMgr.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/Report.h"

#include <utility>

namespace {

constexpr const char* kIconSet = "HomeBtn";
// 524288 bytes, held only from Start to the end of the run.
constexpr uint32_t kSoundMemorySize = 512 << 10;

// Half extents around a centre at the origin: the view is 456 units high and 608 wide, or 832 wide
// on a 16:9 screen.
constexpr float kHalfHeight = 228.0f;
constexpr float kHalfWidth = 304.0f;
constexpr float kWideHalfWidth = 416.0f;
constexpr float kDepth = 500.0f;

/// The menu belongs to the console, so it speaks the console's language and not the game's.
const char* LayoutFileName()
{
    // Indexed by the console's language number, so the order matters: 1 picks homeBtn_ENG.arc, and
    // 7 or more falls back to the first name.
    constexpr const char* kNames[] = {"homeBtn.arc",     "homeBtn_ENG.arc", "homeBtn_GER.arc", "homeBtn_FRA.arc",
                                      "homeBtn_SPA.arc", "homeBtn_ITA.arc", "homeBtn_NED.arc"};
    const auto language = static_cast<size_t>(SCGetLanguage());
    return kNames[language < std::size(kNames) ? language : 0];
}

/// A damaged file is reported but kept: the menu uses as much of it as is whole.
bool Load(FileData& data, const char* name, bool (*isWhole)(std::span<const uint8_t>) = nullptr)
{
    data = FileReader(kDiscDevice, "DATA_WII/HOMEBTN", name).ReadAll(g_App->secondHeap);
    // The text files are loaded without a checker, so for them only a failed read counts.
    if (data && isWhole && !isWhole(data.Bytes()))
        ReportBadFile(name, "it is damaged or cut short");
    return static_cast<bool>(data);
}

void SetUpCamera()
{
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GXPosMtx::Matrix1);

    const bool wide = g_App->display->IsAspect16x9();
    const float halfWidth = wide ? kWideHalfWidth : kHalfWidth;
    Mtx44 projection;
    // Top and bottom stay the same in both formats; a wide screen shows more at the sides and does
    // not stretch the picture.
    C_MTXOrtho(projection, kHalfHeight, -kHalfHeight, -halfWidth, halfWidth, 0.0f, kDepth);
    GXSetProjection(projection, GXProjectionType::Orthographic);
    HBMSetAdjustFlag(wide);
}

void DrawMenu()
{
    const GXCullMode cullMode = GXGetCullMode();
    // Culling is off just for the menu's own drawing, and the caller's mode is put back
    // afterwards.
    GXSetCullMode(GXCullMode::None);
    HBMDraw();
    GXSetCullMode(cullMode);
    // The library draws with GX directly, so the renderer's vertex format and alpha writes are set
    // again before anything else draws.
    HALRender::SetVertexFormat();
    GXSetAlphaUpdate(true);
}

// Gives the library the input manager's own sample for a channel, not a copy, or null when no
// controller is there.
const KPADStatus* NewestSample(int32_t channel)
{
    KPADStatus& sample = g_App->inputManager->GetHAL()->GetSample(static_cast<uint32_t>(channel));
    WPADDevice device;
    const WPADResult result = WPADProbe(channel, &device);
    // While the channel is busy the stored sample is emptied in place, so that old buttons do not
    // count as still held. Device and error survive, so the controller still appears connected.
    if (result == WPADResult::Busy) {
        KPADStatus blank;
        blank.device = sample.device;
        blank.error = sample.error;
        sample = blank;
    }
    return result == WPADResult::NoController ? nullptr : &sample;
}

}  // namespace

bool HALHomeBtn::Init()
{
    // Comes before the loads because HALUI borrows this focus even when files are missing.
    g_App->inputManager->CreateNewFocus(kFocusName);
    // The chain stops at the first failure and whatever follows stays empty. The icon comes before
    // the sounds, so a missing sound file does not cost it.
    return Load(m_layout, LayoutFileName(), HBMIsLayoutWhole) &&
           Load(m_speakerSounds, "SpeakerSe.arc", HBMAreSpeakerSoundsWhole) && Load(m_messages, "home.csv") &&
           Load(m_configuration, "config.txt") && LoadBanIcon() &&
           Load(m_sounds, "HomeButtonSe.brsar", HBMAreSoundsWhole);
}

bool HALHomeBtn::LoadBanIcon()
{
    constexpr float kSize = 56.0f;
    TextureSet* set = g_App->textureMgr->LoadTextureSet(kDiscDevice, kIconSet, "homeban");
    m_banIcon = set ? g_App->render2D->GetSpriteList()->Add("BanHome", 0, kSize, kSize, kSpriteCentred) : nullptr;
    if (!m_banIcon)
        return false;
    set->Pin();
    m_banIcon->SetPosition(50.0f, 60.0f, 0.0f);
    m_banIcon->SetTexture(set->GetTexture("homeban"));
    // Hidden until HALUI shows it, after a press of Home while the menu is forbidden.
    m_banIcon->visible = false;
    return true;
}

void HALHomeBtn::Shutdown()
{
    // The library has to let go of the sound memory and the files before the assignment at the end
    // frees them.
    DeleteSound();
    HBMDelete();
    g_App->inputManager->DeleteFocus(kFocusName);
    g_App->textureMgr->UnloadTextureSet(kIconSet);
    *this = {};
}

void HALHomeBtn::Start()
{
    // Exit leaves the library's menu in place, so the one from the previous run is removed here.
    HBMDelete();
    // The wide adjustment is 416 / 304, about 1.37.
    HBMCreate({.layout = m_layout.Bytes(),
               .speakerSounds = m_speakerSounds.Bytes(),
               .wideAdjust = kWideHalfWidth / kHalfWidth});
    HBMInit();

    // The game's audio and input callbacks are silenced before the library sets up its own sound.
    g_App->audio->GetHAL()->ClearCallback();
    g_App->inputManager->GetHAL()->TurnOffCallbacks();
    m_soundMemory = FileData(*g_App->secondHeap, kSoundMemorySize);
    HBMCreateMemorySound(m_sounds.Bytes(), {m_soundMemory.Data(), m_soundMemory.Size()});

    for (uint32_t pad = 0; pad < kPadCount; ++pad)
        g_App->inputManager->SetPointerSamplingOn(pad, true);
}

bool HALHomeBtn::Update()
{
    SetUpCamera();
    WatchResetButton();
    const HBMSelection choice = HBMCalc({NewestSample(0), NewestSample(1), NewestSample(2), NewestSample(3)});
    // Neither choice returns to the game. Quit relies on OSReturnToMenu not coming back, since the
    // restart follows it directly.
    if (choice == HBMSelection::Quit || choice == HBMSelection::Restart) {
        HBMStartBlackOut();
        if (choice == HBMSelection::Quit)
            OSReturnToMenu();
        OSRestart(0);
    }

    // Also in the last frame, for which the game has not been drawn.
    HBMUpdateSound();
    DrawMenu();
    if (choice == HBMSelection::None)
        return true;

    Exit();
    // Drops the presses made in the menu, so that the one that closed it does not also act in the
    // game.
    if (ZRInput* focus = g_App->inputManager->GetCurrentInput())
        focus->ClearAllInputs();
    g_App->inputManager->Update();
    return false;
}

void HALHomeBtn::WatchResetButton()
{
    const bool down = OSGetResetButtonState();
    // Acts when the button is let go, not when it goes down: for the states down, down, up, the
    // screen blacks out on the third call.
    if (std::exchange(m_resetWasDown, down) && !down)
        HBMStartBlackOut();
}

void HALHomeBtn::Exit()
{
    ZRInputManager& input = *g_App->inputManager;
    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        input.SetPointerSamplingOn(pad, false);
        // Asks for a fresh look at the extension of each active remote, which the player may have
        // changed during the menu.
        if (input.pads[pad].active && input.GetDevice(pad) == PadDevice::Remote)
            input.pads[pad].extensionCheck = true;
    }
    // Pads beyond the number in use are dropped: with two in use, those from index 2 up.
    for (uint32_t pad = input.GetNumberJoypadsInUse(); pad < kPadCount; ++pad)
        input.DisconnectPad(static_cast<int32_t>(pad));
    DeleteSound();
}

void HALHomeBtn::DeleteSound()
{
    // Must precede the release below, because the library's sound lives in that memory.
    HBMDeleteSound();
    m_soundMemory = {};
}

void HALHomeBtn::FadeAudioOut(float seconds)
{
    m_fadeEnd = g_App->timer->GetTimeInSeconds() + seconds;
    m_fadingOut = true;
    g_App->audio->FadeOutCategoryAllBanks(nullptr, seconds, ZRAudio::kDefaultVolume);
}

void HALHomeBtn::FadeAudioIn(float seconds)
{
    m_fadeEnd = g_App->timer->GetTimeInSeconds() + seconds;
    m_fadingOut = false;

    ZRAudio& audio = *g_App->audio;
    // Undoes what Start and the end of the fade-out took away, in this order: callbacks and
    // effects work again before streams and sound effects are resumed and faded in.
    audio.GetHAL()->RestoreCallback();
    g_App->inputManager->GetHAL()->RestoreCallbacks();
    audio.GetHAL()->InitEffects();
    audio.PauseAllStreams(false);
    audio.PauseAllSFX(false);
    audio.FadeInCategoryAllBanks(nullptr, seconds, ZRAudio::kDefaultVolume);
}

bool HALHomeBtn::FadeAudioUpdate()
{
    // A fade of 0.3 seconds begun at 10.0 gives false until about 10.3.
    if (g_App->timer->GetTimeInSeconds() <= m_fadeEnd)
        return false;
    // Pausing waits until the fade has run out, or the sound would be cut off. Calling again after
    // true would repeat these steps, so HALUI leaves its fading state at once.
    if (m_fadingOut) {
        g_App->audio->PauseAllStreams(true);
        g_App->audio->PauseAllSFX(true);
        g_App->audio->GetHAL()->ShutdownEffects();
    }
    return true;
}
