#include "host/audio/Recorder.h"

#include "host/Device.h"
#include "host/Echo.h"
#include "host/OutputFile.h"
#include "host/audio/SoundOutput.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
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

/// The sizes of a recording whose file cannot be gone back to, such as a pipe: as large as they can be, which readers
/// take for "to the end of the stream".
constexpr uint32_t kStreamedBytes = 0xFFFFFFFF;

struct Recording {
    std::optional<OutputFile> file;
    bool streamed = false;  ///< The header is written once, at the start.
    int64_t start = 0;
    int64_t end = 0;  ///< The position of the next sample to be written.
    int error = 0;    ///< The first write's that failed.
} g_recording;

/// Drops what was recorded, for ending the session skips every destructor.
[[noreturn]] void FailToRecord(OutputFile&& file, int error)
{
    const std::string path = Echo(file.Path());
    OutputFile{std::move(file)};
    Fail("cannot record to %s: %s", path.c_str(), std::strerror(error));
}

void Append(std::span<const StereoSample> samples)
{
    const size_t written = g_recording.error ? 0
                                             : std::fwrite(samples.data(), sizeof(StereoSample), samples.size(),
                                                           g_recording.file->Stream());
    if (written < samples.size() && g_recording.error == 0)
        g_recording.error = errno != 0 ? errno : EIO;
    g_recording.end += std::ssize(samples);
}

void PadTo(int64_t position)
{
    const StereoSample silence;
    while (g_recording.end < position && g_recording.error == 0)
        Append({&silence, 1});
}

/// Completes the file of the recording under way, if any. Answers why it could not be written whole, or nothing.
std::string FinishRecording()
{
    if (!g_recording.file)
        return {};
    PadTo(SoundPosition());
    Recording recording = std::exchange(g_recording, {});
    const std::string failure = "cannot record to " + Echo(recording.file->Path()) + ": ";
    if (recording.error != 0)
        return failure + std::strerror(recording.error);
    if (recording.streamed)
        return recording.file->Commit() ? std::string() : failure + std::strerror(errno);

    WavHeader header;
    header.dataBytes = static_cast<uint32_t>((recording.end - recording.start) * sizeof(StereoSample));
    header.riffBytes = header.dataBytes + sizeof header - offsetof(WavHeader, wave);
    std::FILE* stream = recording.file->Stream();
    const bool rewound = std::fseek(stream, 0, SEEK_SET) == 0;
    const bool whole = rewound && std::fwrite(&header, sizeof header, 1, stream) == 1 && recording.file->Commit();
    return whole ? std::string() : failure + std::strerror(errno);
}

void StopRecordingAtTheEnd()
{
    if (const std::string failure = FinishRecording(); !failure.empty())
        FailAtStop("%s", failure.c_str());
}

}  // namespace

void StartRecording(std::string_view path)
{
    StopRecording();
    OutputFile file{std::string(path)};
    const bool streamed = file && lseek(fileno(file.Stream()), 0, SEEK_CUR) < 0 && errno == ESPIPE;
    WavHeader header;
    if (streamed)
        header.riffBytes = header.dataBytes = kStreamedBytes;
    if (!file || std::fwrite(&header, sizeof header, 1, file.Stream()) != 1)
        FailToRecord(std::move(file), errno);

    const int64_t now = SoundPosition();
    g_recording = {.file = std::move(file), .streamed = streamed, .start = now, .end = now};
    Attach({.stop = StopRecordingAtTheEnd});
}

void StopRecording()
{
    if (const std::string failure = FinishRecording(); !failure.empty())
        Fail("%s", failure.c_str());
}

void RecordSound(std::span<const StereoSample> samples, int64_t position)
{
    if (!g_recording.file)
        return;
    PadTo(position);
    const int64_t tooEarly = g_recording.end - position;
    if (tooEarly < std::ssize(samples))
        Append(samples.subspan(tooEarly));
    if (g_recording.error != 0) {
        Recording failed = std::exchange(g_recording, {});
        FailToRecord(std::move(*failed.file), failed.error);
    }
}

}  // namespace host
