#include "host/audio/Recorder.h"

#include "host/Device.h"
#include "host/audio/SoundOutput.h"
#include "host/os/OSSystem.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace host {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV is little-endian, and is written as it lies in memory");

struct WavHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    uint32_t riffBytes = 0;
    char wave[4] = {'W', 'A', 'V', 'E'};
    char format[4] = {'f', 'm', 't', ' '};
    uint32_t formatBytes = 16;
    uint16_t encoding = 1;  // PCM
    uint16_t channels = 2;
    uint32_t sampleRate = kSampleRate;
    uint32_t bytesPerSecond = kSampleRate * sizeof(StereoSample);
    uint16_t bytesPerPair = sizeof(StereoSample);
    uint16_t bitsPerSample = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    uint32_t dataBytes = 0;
};

struct Recording {
    std::FILE* file = nullptr;
    int64_t start = 0;
    int64_t end = 0;  ///< The position of the next sample to be written.
} g_recording;

void Append(std::span<const StereoSample> samples)
{
    std::fwrite(samples.data(), sizeof(StereoSample), samples.size(), g_recording.file);
    g_recording.end += std::ssize(samples);
}

void PadTo(int64_t position)
{
    const StereoSample silence;
    while (g_recording.end < position)
        Append({&silence, 1});
}

}  // namespace

void StartRecording(std::string_view path)
{
    StopRecording();
    std::FILE* file = std::fopen(std::string(path).c_str(), "wb");
    if (!file)
        Fail("cannot record to %.*s: %s", static_cast<int>(path.size()), path.data(), std::strerror(errno));

    const WavHeader header;
    std::fwrite(&header, sizeof header, 1, file);
    const int64_t now = SoundPosition();
    g_recording = {file, now, now};
    Attach({.stop = StopRecording});
}

void StopRecording()
{
    if (!g_recording.file)
        return;
    PadTo(SoundPosition());
    const auto [file, start, end] = std::exchange(g_recording, {});

    WavHeader header;
    header.dataBytes = static_cast<uint32_t>((end - start) * sizeof(StereoSample));
    header.riffBytes = header.dataBytes + sizeof header - offsetof(WavHeader, wave);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(&header, sizeof header, 1, file);
    const bool failed = std::ferror(file);
    if (std::fclose(file) != 0 || failed)
        OSReport("The recording of the sound could not be written whole.\n");
}

void RecordSound(std::span<const StereoSample> samples, int64_t position)
{
    if (!g_recording.file)
        return;
    PadTo(position);
    const int64_t tooEarly = g_recording.end - position;
    if (tooEarly < std::ssize(samples))
        Append(samples.subspan(tooEarly));
}

}  // namespace host
