#include "platform/movie/thp/THPPlayback.h"

#include "host/audio/AI.h"
#include "host/graphics/GXCommands.h"
#include "host/os/OSMemory.h"
#include "host/video/VI.h"
#include "platform/movie/thp/THPPipeline.h"
#include "platform/util/Saturate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using host::StereoSample;
using SoundBlock = std::array<StereoSample, host::kAudioFrameSamples>;

// Fields in a hundred seconds.
constexpr int64_t kPalFields = 5000;
constexpr int64_t kNtscFields = 5994;

/// The pictures wait when they are this many frames ahead of the sound.
constexpr int64_t kMostLead = 2;

constexpr int32_t kGainShift = 15;  // a gain of 1 << 15 passes a sample as it is

/// The movie's volume on the scale of VolumeTable. It stays at full while nothing asks for a ramp.
struct Volume {
    float current = kTHPFullVolume;
    float target = kTHPFullVolume;
    float step = 0.0f;  ///< Added for each sample pair of the ramp.
    int32_t rampCount = 0;

    /// Takes one sample pair's step of the ramp, and answers the gain for that pair.
    int32_t NextGain()
    {
        if (rampCount > 0) {
            --rampCount;
            current += step;
        } else {
            current = target;
        }
        return VolumeTable[std::clamp(static_cast<int32_t>(current), 0, static_cast<int32_t>(kTHPFullVolume))];
    }
};

/// A movie between Prepare and Stop.
struct Performance {
    Performance(THPFile& file, THPBuffers& buffers, const THPProgramme& programme) : pipeline(file, buffers, programme)
    {}

    THPPipeline pipeline;
    THPState state = THPState::Prepared;
    int64_t retraceCount = -1;  ///< The first picture is taken at 0, and the sound starts at 1, when that shows.
    int64_t framesDue = 0;
    THPTextureSet* picture = nullptr;
    THPAudioBuffer* sound = nullptr;

    /// Pictures that have left the screen, but that the hardware may still be reading.
    MessageQueue<THPTextureSet, THPBuffers::kTextureCount> usedTextureSetQueue;
};

/// A movie between Open and Close.
struct Player {
    THPFile file;
    bool inMemory = false;
    Volume volume;
    std::optional<THPBuffers> buffers;
    std::optional<Performance> performance;
};

/// What lasts from Init to Quit.
struct SoundOutput {
    THPAudioSystem audioSystem = THPAudioSystem::Player;
    AIDCallback oldCallback = nullptr;
    SoundBlock blocks[2] = {};
    size_t blockIndex = 0;
    SoundBlock libraryBlock = {};  ///< The audio library's output, which follows one block late.
};

std::optional<SoundOutput> g_output;
std::optional<Player> ActivePlayer;
VIRetraceCallback OldVIPostCallback = nullptr;

Performance* CurrentPerformance()
{
    return ActivePlayer && ActivePlayer->performance ? &*ActivePlayer->performance : nullptr;
}

bool IsStopped()
{
    return ActivePlayer && !ActivePlayer->performance;
}

/// An interlaced movie changes its picture before its own first field, and a progressive one at any.
bool IsProperField(const THPVideoInfo& video)
{
    if (video.videoType & kTHPOddFieldFirst)
        return VIGetNextField() == 0;
    return !(video.videoType & kTHPEvenFieldFirst) || VIGetNextField() == 1;
}

bool ProperTimingForGettingNextFrame(const THPFile& file, Performance& show)
{
    if (file.Video().videoType & (kTHPOddFieldFirst | kTHPEvenFieldFirst))
        return IsProperField(file.Video());

    // In double, 29.97 would come out as 2996 frames in a hundred seconds.
    const int64_t frames = Saturate(100.0f * file.Header().frameRate);
    const int64_t due = show.retraceCount * frames / (VIGetTvFormat() == VITvFormat::Pal ? kPalFields : kNtscFields);
    return std::exchange(show.framesDue, due) != due;
}

/// False if it was a picture's turn and none was ready.
bool TakePicture(const THPFile& file, Performance& show)
{
    const int64_t newest = int64_t{show.pipeline.PicturesTaken()} - 1;
    if (file.Audio() && newest - show.pipeline.SoundsTaken() >= kMostLead)
        return true;
    THPTextureSet* picture = show.pipeline.TakePicture();
    if (picture && show.picture)
        show.usedTextureSetQueue.Send(show.picture);
    if (picture)
        show.picture = picture;
    return picture != nullptr;
}

void AdvanceField(const THPFile& file, Performance& show)
{
    bool starved = false;
    if (show.retraceCount >= 0) {
        ++show.retraceCount;
        starved = ProperTimingForGettingNextFrame(file, show) && !TakePicture(file, show);
    } else if (IsProperField(file.Video())) {
        show.retraceCount = 0;
        starved = !TakePicture(file, show);
    }

    const bool ended = file.Audio() ? show.pipeline.IsSoundExhausted() && !show.sound
                                    : starved && show.picture && show.pipeline.IsFinal(show.picture->frameNumber);
    if (ended)
        show.state = THPState::Played;
}

void PlayControl(uint32_t retraceCount)
{
    if (OldVIPostCallback)
        OldVIPostCallback(retraceCount);
    Performance* show = CurrentPerformance();
    if (!show || show->state != THPState::Playing)
        return;
    if (ActivePlayer->file.HasFailed())
        show->state = THPState::Error;
    else
        AdvanceField(ActivePlayer->file, *show);
}

int16_t AddClipped(int16_t source, int16_t movie, int32_t gain)
{
    return static_cast<int16_t>(std::clamp(source + (movie * gain >> kGainShift), INT16_MIN, INT16_MAX));
}

/// Adds the movie's sound at its volume. It never waits: what has not been decoded in time is left out.
void MixAudio(std::span<StereoSample> out)
{
    Performance* show = CurrentPerformance();
    if (!show || show->state != THPState::Playing || show->retraceCount < 1)
        return;
    while (!out.empty()) {
        if (!show->sound)
            show->sound = show->pipeline.TakeSound();
        if (!show->sound)
            return;

        std::span<const StereoSample>& in = show->sound->unplayed;
        const size_t count = std::min(out.size(), in.size());
        for (size_t i = 0; i < count; ++i) {
            const int32_t gain = ActivePlayer->volume.NextGain();
            out[i] = {AddClipped(out[i].left, in[i].left, gain), AddClipped(out[i].right, in[i].right, gain)};
        }
        out = out.subspan(count);
        in = in.subspan(count);
        if (in.empty())
            show->pipeline.ReturnSound(std::exchange(show->sound, nullptr));
    }
}

void THPAudioMixCallback()
{
    SoundOutput& output = *g_output;
    output.blockIndex ^= 1;
    SoundBlock& block = output.blocks[output.blockIndex];
    block = output.libraryBlock;
    if (output.audioSystem == THPAudioSystem::AudioLibrary) {
        output.oldCallback();
        std::copy_n(static_cast<const StereoSample*>(AIGetDMAStartAddr()), block.size(), output.libraryBlock.begin());
    }
    MixAudio(block);
    AIInitDMA(block.data(), sizeof block);
}

}  // namespace

constexpr std::array<uint16_t, 128> VolumeTable = [] {
    std::array<uint16_t, 128> gains{};
    const int64_t full = static_cast<int64_t>(kTHPFullVolume) * static_cast<int64_t>(kTHPFullVolume);
    for (size_t volume = 0; volume < gains.size(); ++volume)
        gains[volume] = static_cast<uint16_t>((int64_t{1} << kGainShift) * int64_t(volume * volume) / full);
    return gains;
}();

bool THPPlayerInit(THPAudioSystem audioSystem)
{
    // A second start would take the player's own callback for the one that it replaced, and the sound would then
    // call itself without end.
    if (g_output)
        return false;
    // A movie that still plays goes on with its player: its threads and the retrace use it.
    if (!CurrentPerformance())
        ActivePlayer.reset();
    LCEnable();
    if (!THPInit())
        return false;
    const OSInterruptMask mask;
    const AIDCallback oldCallback = AIRegisterDMACallback(THPAudioMixCallback);
    if (!oldCallback && audioSystem == THPAudioSystem::AudioLibrary) {
        AIRegisterDMACallback(nullptr);
        return false;
    }
    g_output = {.audioSystem = audioSystem, .oldCallback = oldCallback};
    if (audioSystem == THPAudioSystem::Player) {
        AIInitDMA(g_output->blocks[0].data(), sizeof(SoundBlock));
        AIStartDMA();
    }
    return true;
}

void THPPlayerQuit()
{
    if (!g_output)
        return;
    LCDisable();
    const OSInterruptMask mask;
    AIRegisterDMACallback(g_output->oldCallback);
    // Left running, the transfers would go on reading the blocks of the player, which are freed here.
    if (!g_output->oldCallback)
        AIStopDMA();
    g_output.reset();
}

bool THPPlayerOpen(const char* path, bool inMemory)
{
    if (!g_output || ActivePlayer)
        return false;
    ActivePlayer.emplace().inMemory = inMemory;
    if (!ActivePlayer->file.Open(path))
        ActivePlayer.reset();
    return ActivePlayer.has_value();
}

bool THPPlayerClose()
{
    if (!IsStopped())
        return false;
    ActivePlayer.reset();
    return true;
}

size_t THPPlayerCalcNeedMemory()
{
    return ActivePlayer ? THPBuffers().Carve(ActivePlayer->file, ActivePlayer->inMemory, nullptr) : 0;
}

bool THPPlayerSetBuffer(uint8_t* buffer)
{
    if (!IsStopped())
        return false;
    if (!buffer)
        return ActivePlayer->file.Fail("there is not enough memory to play it");
    ActivePlayer->buffers.emplace().Carve(ActivePlayer->file, ActivePlayer->inMemory, buffer);
    return true;
}

bool THPPlayerPrepare(uint32_t frame, bool loop, uint32_t audioTrack)
{
    if (!IsStopped() || !ActivePlayer->buffers)
        return false;
    Player& player = *ActivePlayer;
    player.file.ClearFailure();
    const std::optional<THPFramePlace> place = player.file.FindFrame(frame);
    if (!place)
        return false;
    if (player.file.Audio() && audioTrack >= player.file.Audio()->tracks)
        return player.file.Fail("it lacks the sound track that was asked for");

    const THPProgramme programme{.firstFrame = frame, .firstPlace = *place, .audioTrack = audioTrack, .loop = loop};
    if (!player.performance.emplace(player.file, *player.buffers, programme).pipeline.Start()) {
        player.performance.reset();
        return false;
    }
    OldVIPostCallback = VISetPostRetraceCallback(PlayControl);
    return true;
}

bool THPPlayerPlay()
{
    if (THPPlayerGetState() != THPState::Prepared)
        return false;
    CurrentPerformance()->state = THPState::Playing;
    return true;
}

void THPPlayerStop()
{
    if (!CurrentPerformance())
        return;
    CurrentPerformance()->state = THPState::Stopped;
    VISetPostRetraceCallback(OldVIPostCallback);
    Volume& volume = ActivePlayer->volume;
    volume.current = volume.target;
    volume.rampCount = 0;
    ActivePlayer->performance.reset();
}

int32_t THPPlayerDrawCurrentFrame(const GXRenderModeObj& mode, const THPRect& rect)
{
    const Performance* show = CurrentPerformance();
    if (!show || !show->picture)
        return -1;
    const THPVideoInfo& video = ActivePlayer->file.Video();
    THPDrawPicture(mode, show->picture->planes, video.width, video.height, rect);
    return static_cast<int32_t>(show->pipeline.InMovie(show->picture->frameNumber));
}

void THPPlayerDrawDone()
{
    GXDrawDone();
    if (Performance* show = CurrentPerformance()) {
        while (THPTextureSet* used = show->usedTextureSetQueue.Poll())
            show->pipeline.ReturnPicture(used);
    }
}

bool THPPlayerGetVideoInfo(THPVideoInfo* info)
{
    if (ActivePlayer)
        *info = ActivePlayer->file.Video();
    return ActivePlayer.has_value();
}

bool THPPlayerGetAudioInfo(THPAudioInfo* info)
{
    if (ActivePlayer)
        *info = ActivePlayer->file.Audio().value_or(THPAudioInfo{});
    return ActivePlayer.has_value();
}

THPState THPPlayerGetState()
{
    return CurrentPerformance() ? CurrentPerformance()->state : THPState::Stopped;
}
