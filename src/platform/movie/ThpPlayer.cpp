/*
 * Drives the THP player library through one movie: Play initialises it and has Start open the
 * file, allocate memory and begin, Update draws one picture per call, and Stop takes everything
 * down again. They share m_done, which is true whenever there is nothing to take down.
 */
#include "platform/movie/ThpPlayer.h"

#include "graphics/display/HALDisplay.h"
#include "graphics/display/ZRDisplay.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/movie/thp/THPPlayback.h"
#include "platform/storage/ZRFileIO.h"

#include <utility>

namespace {

const GXRenderModeObj& RenderMode()
{
    return g_App->display->GetHAL()->GetRenderMode();
}

/// A picture that is larger than the screen is cropped evenly.
THPRect Centred(const THPVideoInfo& video)
{
    // The cast keeps the subtraction signed: a 720-pixel picture on a 640-pixel screen gives (640
    // - 720) / 2 = -40, not a huge unsigned margin.
    const auto margin = [](int32_t screen, uint32_t picture) { return (screen - static_cast<int32_t>(picture)) / 2; };
    return {margin(RenderMode().fbWidth, video.width), margin(RenderMode().efbHeight, video.height), video.width,
            video.height};
}

bool IsCancelPressed()
{
    ZRInput* input = g_App->inputManager->GetDefaultInput();
    return input && (input->GetEdge(kAnyPad, kButtonA) || input->GetEdge(kAnyPad, kButtonPlus));
}

}  // namespace

bool ThpPlayer::Play(const _Device& device, const char* file, bool cancellable)
{
    m_cancellable = cancellable;
    if (!THPPlayerInit(THPAudioSystem::AudioLibrary))
        return false;
    // Cleared before Start, because Stop does nothing while it is set and a movie that got halfway
    // would stay open.
    m_done = false;

    char path[kMaxPath];
    ZRFileIO::CreatePath(path, device.rootedPath, kMovieFolder, file);
    if (!Start(path))
        Stop();
    return !m_done;
}

bool ThpPlayer::Start(const char* path)
{
    THPVideoInfo video;
    if (!THPPlayerOpen(path, false) || !THPPlayerGetVideoInfo(&video))
        return false;
    m_rect = Centred(video);
    m_buffer = HeapArray<uint8_t>(g_App->secondHeap, THPPlayerCalcNeedMemory());
    return THPPlayerSetBuffer(m_buffer.data()) && THPPlayerPrepare(0, false, 0) && THPPlayerPlay();
}

bool ThpPlayer::Update()
{
    THPPlayerDrawCurrentFrame(RenderMode(), m_rect);
    THPPlayerDrawDone();
    if (THPPlayerGetState() != THPState::Playing || (m_cancellable && IsCancelPressed()))
        Stop();
    return m_done;
}

void ThpPlayer::Stop()
{
    if (std::exchange(m_done, true))
        return;
    THPPlayerStop();
    THPPlayerClose();
    THPPlayerQuit();
    // Released last, because the player works in this memory until it has been closed.
    m_buffer = {};
}
