// The audio back end's streams.
//
// A stream's file is a header and then blocks, each holding a stretch of the left channel followed by the same stretch
// of the right. Each channel has a voice that loops over a ring of two halves. Whenever the voices cross into one half,
// the next block is read into the other.

#include "host/audio/AX.h"
#include "host/audio/MIX.h"
#include "host/os/OSThread.h"
#include "host/storage/DVD.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/HALAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRDiscError.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/storage/ZR_FP.h"
#include "platform/util/Align.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr uint32_t kHeaderSize = 0x60;
constexpr uint32_t kBlockSize = 0x20000;
constexpr uint32_t kHalfSize = kBlockSize / 2;
constexpr uint32_t kRingNibbles = 2 * 2 * kHalfSize;
constexpr uint32_t kFirstAddress = host::adpcm::AddressOfSample(0);
constexpr uint32_t kReadAlignment = 32;
constexpr int32_t kReadPriority = 0;

enum Channel { kLeft, kRight, kChannelCount };

using State = _AudioStream::State;

}  // namespace

/// The console's part of a stream, from each start to the stop that follows.
struct _WiiStreamBuffer {
    ~_WiiStreamBuffer()
    {
        DVDClose(&file);
        ForEachVoice(MIXReleaseChannel);
        ForEachVoice(AXFreeVoice);
    }

    template <class... Parameters, class... Arguments>
    void ForEachVoice(void (*call)(AXVoice*, Parameters...), const Arguments&... arguments) const
    {
        for (AXVoice* voice : voices) {
            if (voice)
                call(voice, arguments...);
        }
    }

    bool LastBlockPosted() const { return readOffset == file.length; }

    char fileName[140] = {};
    DVDFileInfo file;
    FileData readBuffer{*g_App->mainHeap, kBlockSize};
    FileData rings[kChannelCount] = {{*g_App->mainHeap, 2 * kHalfSize}, {*g_App->mainHeap, 2 * kHalfSize}};
    AXVoice* voices[kChannelCount] = {};

    uint32_t readOffset = 0;  ///< How much of the file has been asked for.
    uint32_t readSize = 0;    ///< Of the latest read.
    uint32_t readIndex = 0;   ///< The ring half that it is meant for.
    bool readPending = false;
    bool headerRead = false;

    uint32_t ringHalf = 0;             ///< The half for which the other has been refilled.
    uint32_t address = kFirstAddress;  ///< Where the left voice was last seen.
    uint64_t nibblesPlayed = kFirstAddress;
    uint64_t nibblesStored = 0;
};

namespace {

template <Channel channel>
void OnVoiceDropped(void* voice)
{
    static_cast<_WiiStreamBuffer*>(AXGetVoiceContext(static_cast<AXVoice*>(voice)))->voices[channel] = nullptr;
}

constexpr AXDropCallback AXCallbackL = OnVoiceDropped<kLeft>;
constexpr AXDropCallback AXCallbackR = OnVoiceDropped<kRight>;

bool Reject(const _WiiStreamBuffer& buffer, const char* reason)
{
    ReportBadFile(buffer.fileName, reason);
    return false;
}

/// Opens the stream's file and acquires its voices.
bool InitStreamBuffer(_AudioStream& stream, const char* root)
{
    _WiiStreamBuffer& buffer = *stream.buffer;
    std::snprintf(buffer.fileName, sizeof buffer.fileName, "%s.adp", stream.file.Text());
    char path[512];
    ZRFileIO::CreatePath(path, root, kStreamFolder, buffer.fileName);
    const int32_t entry = DVDConvertPathToEntrynum(path);
    if (entry == -1 || !DVDFastOpen(entry, &buffer.file))
        return Reject(buffer, "it is not on the disc");
    if (buffer.file.length < kHeaderSize + kChannelCount * host::adpcm::kFrameBytes)
        return Reject(buffer, "it ends before its first sample");
    if (!buffer.readBuffer || !buffer.rings[kLeft] || !buffer.rings[kRight])
        return Reject(buffer, "there is no memory to play it");
    buffer.file.userData = &stream;

    const OSInterruptMask mask;
    buffer.voices[kLeft] = AXAcquireVoice(AX_PRIORITY_NODROP, AXCallbackL, &buffer);
    buffer.voices[kRight] = AXAcquireVoice(AX_PRIORITY_NODROP, AXCallbackR, &buffer);
    return buffer.voices[kLeft] && buffer.voices[kRight];
}

/// Fills a half of each ring with its share of the block, which may be short or empty, and then with silence.
void StoreBlock(_WiiStreamBuffer& buffer, uint32_t half, uint32_t size)
{
    const std::span block = buffer.readBuffer.Bytes().first(size);
    const std::span<const uint8_t> shares[] = {block.first(size / 2), block.subspan(size / 2)};
    for (const Channel channel : {kLeft, kRight}) {
        uint8_t* start = buffer.rings[channel].Data() + half * kHalfSize;
        std::fill(std::copy(shares[channel].begin(), shares[channel].end(), start), start + kHalfSize, uint8_t{0});
    }
    buffer.nibblesStored += 2 * shares[kLeft].size();
}

/// Asks for the next `size` bytes of the file, or for what is left. Past its end the ring half falls silent instead.
void PostDVDRead(_WiiStreamBuffer& buffer, uint32_t half, uint32_t size, DVDCallback callback)
{
    if (buffer.LastBlockPosted())
        return StoreBlock(buffer, half, 0);
    buffer.readIndex = half;
    buffer.readSize = std::min(size, buffer.file.length - buffer.readOffset);
    buffer.readPending = true;
    DVDReadAsyncPrio(&buffer.file, buffer.readBuffer.Data(),
                     static_cast<int32_t>(AlignUp(buffer.readSize, kReadAlignment)),
                     static_cast<int32_t>(buffer.readOffset), callback, kReadPriority);
    buffer.readOffset += buffer.readSize;
}

/// Sets the voices up to decode their rings as the header says. False if it is damaged.
bool ReadHeader(_WiiStreamBuffer& buffer)
{
    ByteReader in(buffer.readBuffer.Data(), kHeaderSize);
    in.Seek(0x04);
    const uint32_t nibblesInChannel = in.U32();
    const uint32_t sampleRate = in.U32();
    AXVoiceAdpcm adpcm;
    in.Seek(0x1C);
    for (int16_t& coefficient : adpcm.coefficients)
        coefficient = in.I16();
    in.Seek(0x40);
    adpcm.history = {in.I16(), in.I16()};
    if (!IsPlayableRate(sampleRate))
        return Reject(buffer, "it has an impossible sample rate");

    // The file's length decides what is played, whatever the header counts.
    if (nibblesInChannel / 2 > (buffer.file.length - kHeaderSize) / kChannelCount)
        ReportBadFile(buffer.fileName, "it is shorter than its header says");

    buffer.ForEachVoice(AXSetVoiceAdpcm, adpcm);
    buffer.ForEachVoice(AXSetVoiceSrc, static_cast<uint32_t>(uint64_t{AX_UNIT_RATIO} * sampleRate / host::kSampleRate));
    buffer.ForEachVoice(AXSetVoiceSrcType, AXSrcType::Linear);
    buffer.ForEachVoice(AXSetVoiceType, AXVoiceType::Stream);
    for (const Channel channel : {kLeft, kRight}) {
        if (AXVoice* voice = buffer.voices[channel])
            AXSetVoiceAddr(voice, {buffer.rings[channel].Data(), true, kFirstAddress, kRingNibbles - 1, kFirstAddress});
    }
    buffer.headerRead = true;
    return true;
}

/// Silences the stream and leaves it for the service's next update to remove or restart.
void Halt(_AudioStream& stream)
{
    stream.state = State::Stopped;
    stream.startPending = false;
    if (!stream.loop)
        stream.name.Clear();
    stream.buffer->ForEachVoice(MIXSetInput, MIX_SILENT);
    stream.buffer->ForEachVoice(AXSetVoiceState, AXVoiceState::Stopped);
}

/// The same for a file that would fail again.
void HaltForGood(_AudioStream& stream)
{
    stream.loop = false;
    Halt(stream);
}

/// Whether the voices have played all of the file, having noted how far they are.
bool TrackProgress(_WiiStreamBuffer& buffer)
{
    const uint32_t address = AXGetVoiceCurrentAddr(buffer.voices[kLeft]);
    buffer.nibblesPlayed += (address - std::exchange(buffer.address, address)) % kRingNibbles;
    return buffer.LastBlockPosted() && !buffer.readPending && buffer.nibblesPlayed >= buffer.nibblesStored;
}

bool IsDiscTrouble(int32_t status)
{
    return status == DVD_STATE_NO_DISK || status == DVD_STATE_COVER_OPEN || status == DVD_STATE_WRONG_DISK ||
           status == DVD_STATE_FATAL_ERROR || status == DVD_STATE_RETRY;
}

}  // namespace

bool HALAudio::PlayStream(_AudioStream* stream)
{
    const char* root = g_App->fileIO->GetRootPath(m_device.Text());
    stream->buffer = new _WiiStreamBuffer;
    if (!root || !InitStreamBuffer(*stream, root)) {
        StopStream(stream);
        return false;
    }

    stream->startPending = true;
    stream->mixerPan = stream->mixerSpan = MIX_CENTRE;
    if (stream->is3D)
        Calculate3DStream(stream);
    stream->buffer->ForEachVoice(MIXInitChannel, MIXChannel{.pan = stream->mixerPan, .span = stream->mixerSpan});
    PostDVDRead(*stream->buffer, 0, kHeaderSize, DVDCallback);
    return true;
}

void HALAudio::DVDCallback(int32_t result, DVDFileInfo* info)
{
    _AudioStream& stream = *static_cast<_AudioStream*>(info->userData);
    _WiiStreamBuffer& buffer = *stream.buffer;
    buffer.readPending = false;

    if (result == DVD_RESULT_FATAL_ERROR) {
        stream.discError = true;
        HaltForGood(stream);
    } else if (result < 0) {
        Halt(stream);
    } else if (buffer.headerRead) {
        StoreBlock(buffer, buffer.readIndex, buffer.readSize);
        if (stream.startPending) {
            PostDVDRead(buffer, 1, kBlockSize, DVDCallback);
            g_App->audio->GetHAL()->WiiPlay(&stream);
        }
    } else if (ReadHeader(buffer)) {
        PostDVDRead(buffer, 0, kBlockSize, DVDCallback);
    } else {
        HaltForGood(stream);
    }
}

void HALAudio::WiiPlay(_AudioStream* stream)
{
    const float level = stream->wet ? 1.0f : 0.0f;
    SetStreamWetDry(stream, level, level);
    stream->buffer->ForEachVoice(MIXSetInput, MixerLevel(stream->wet ? kMasterLevel : stream->volume));

    stream->startPending = false;
    stream->state = stream->pauseRequested ? State::Paused : State::Playing;
    if (!stream->pauseRequested)
        stream->buffer->ForEachVoice(AXSetVoiceState, AXVoiceState::Running);
}

void HALAudio::WiiFrameCallback()
{
    for (uint32_t i = 0; _AudioStream* stream = g_App->audio->GetStreamPtr(i); ++i) {
        if (stream->state != State::Playing)
            continue;
        _WiiStreamBuffer& buffer = *stream->buffer;
        if (!buffer.voices[kLeft] || TrackProgress(buffer)) {
            Halt(*stream);
            continue;
        }

        const uint32_t half = buffer.address / (kRingNibbles / 2);
        if (half != buffer.ringHalf && !buffer.readPending)
            PostDVDRead(buffer, std::exchange(buffer.ringHalf, half), kBlockSize, DVDCallback);
        buffer.ForEachVoice(MIXSetPan, stream->mixerPan);
        buffer.ForEachVoice(MIXSetSPan, stream->mixerSpan);
    }
}

bool HALAudio::IsStreamPlaying(_AudioStream* stream)
{
    // A stream that is still starting has nothing in its ring yet, so its read may wait for the disc to come back.
    // One that is under way is stopped instead, rather than left looping over what its ring holds.
    const int32_t status = DVDGetDriveStatus();
    const bool underWay =
        stream->state == State::Playing || stream->state == State::Restarting || stream->state == State::Paused;
    if (IsDiscTrouble(status) && !stream->discError && underWay && stream->buffer && stream->buffer->readPending)
        DVDCancel(&stream->buffer->file);

    const bool readFailed = std::exchange(stream->discError, false);
    if (readFailed)
        Reject(*stream->buffer, "it could not be read");
    if (readFailed || status == DVD_STATE_RETRY) {
        ZR_FP substitute{.status = FileStatus::Retry};
        g_App->discError->HandleError(substitute);
    }
    return stream->startPending || stream->state == State::Playing || stream->state == State::Paused;
}

void HALAudio::StopStream(_AudioStream* stream)
{
    if (!stream->buffer)
        return;
    const OSInterruptMask mask;
    DVDCancel(&stream->buffer->file);
    Halt(*stream);
    delete std::exchange(stream->buffer, nullptr);
}

bool HALAudio::EndStreamLoop(_AudioStream* stream)
{
    const bool hadVoice = stream->buffer && stream->buffer->voices[kLeft];
    StopStream(stream);
    if (!hadVoice)
        return false;
    stream->state = State::Restarting;
    stream->source.maxDistance = _Audio3D::kUnlimitedRange;
    return PlayStream(stream);
}

void HALAudio::PauseStream(_AudioStream* stream, bool pause)
{
    stream->pauseRequested = pause;
    stream->hold = AudioHold::None;
    if (stream->state != (pause ? State::Playing : State::Paused))
        return;
    stream->state = pause ? State::Paused : State::Playing;
    stream->buffer->ForEachVoice(AXSetVoiceState, pause ? AXVoiceState::Stopped : AXVoiceState::Running);
}

void HALAudio::PauseAllStreams(bool pause)
{
    for (uint32_t i = 0; _AudioStream* stream = g_App->audio->GetStreamPtr(i); ++i)
        PauseStream(stream, pause);
}

void HALAudio::SetStreamVolume(_AudioStream* stream, float volume)
{
    stream->volume = volume;
    if (stream->buffer)
        stream->buffer->ForEachVoice(MIXSetInput, MixerLevel(volume));
}

bool HALAudio::SetStreamWetDry(_AudioStream* stream, float wet, float dry)
{
    const _WiiStreamBuffer* buffer = stream->buffer;
    if (!buffer || !buffer->voices[kLeft] || !buffer->voices[kRight])
        return false;
    buffer->ForEachVoice(MIXSetAuxA, wet > 0.0f ? ReverbSend() : MIX_SILENT);
    if (m_effectType != EFFECTTYPE::None && dry <= 0.0f)
        buffer->ForEachVoice(MIXSetInput, MIX_SILENT);
    return true;
}

void HALAudio::Calculate3DStream(_AudioStream* stream)
{
    const _AudioBank_Category* category = g_App->audio->FindCategoryStream(stream->category.Text());
    const Placement heard = Place(stream->source, stream->baseVolume, category);
    SetStreamVolume(stream, heard.volume);
    stream->mixerPan = heard.pan;
    stream->mixerSpan = heard.span;
}
