/*
 * Forwards movie requests to one HALFmv and remembers whether it is playing. Init creates that
 * object, so it has to come before Play and GetCancel.
 */
#include "platform/movie/ZRFmv.h"

#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/movie/HALFmv.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/String.h"

// Defined here because unique_ptr needs the complete HALFmv to delete it, and the header only
// declares that class.
ZRFmv::ZRFmv() = default;
ZRFmv::~ZRFmv() = default;

void ZRFmv::Init()
{
    m_hal = std::make_unique<HALFmv>();
    m_playing = false;
}

void ZRFmv::Play(const char* device, const char* file, bool cancellable)
{
    const _Device* source = g_App->fileIO->FindDevice(device);
    if (m_playing || !source)
        return;
    g_App->audio->StopAllSFX();
    g_App->audio->EndAllStreams();
    m_playing = m_hal->Play(*source, file, cancellable);
}

void ZRFmv::Update()
{
    if (m_playing)
        m_playing = !m_hal->Update();
}

void ZRFmv::Stop()
{
    if (m_playing)
        m_hal->Stop();
    m_playing = false;
}

bool ZRFmv::GetCancel() const
{
    return m_hal->IsCancellable();
}

void ZRFmv::GetFilenameForSystem(const char* name, std::span<char> out)
{
    String::Copy(out, name);
    // The extension starts on the copied name's terminator: INTRO becomes INTRO.THP.
    String::Copy(out.subspan(String::Strlen(out.data())), HALFmv::kExtension);
}
