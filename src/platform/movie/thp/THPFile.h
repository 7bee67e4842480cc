#pragma once

#include "host/storage/DVD.h"
#include "platform/storage/Device.h"

#include <optional>
#include <span>

constexpr uint32_t kTHPOddFieldFirst = 0x1;
constexpr uint32_t kTHPEvenFieldFirst = 0x2;

struct THPVideoInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t videoType = 0;  ///< One of the two field orders, or 0 for a progressive movie.
};

struct THPAudioInfo {
    uint32_t channels = 0;
    uint32_t frequency = 0;
    uint32_t samples = 0;
    uint32_t tracks = 0;
};

struct THPHeader {
    uint32_t largestFrame = 0;  ///< In bytes.
    uint32_t mostSamples = 0;   ///< Of one frame's sound.
    float frameRate = 0.0f;
    uint32_t frameCount = 0;
    uint32_t firstFrameSize = 0;
    uint32_t dataSize = 0;
    uint32_t componentsOffset = 0;
    uint32_t frameTableOffset = 0;  ///< 0 if the movie has no table of its frames' ends.
    uint32_t dataOffset = 0;
};

/// Where a frame lies in the file.
struct THPFramePlace {
    uint32_t offset = 0;
    uint32_t size = 0;
};

/// A frame that has been read and checked.
struct THPFrame {
    uint32_t nextSize = 0;
    std::span<const uint8_t> picture;
    std::span<const uint8_t> sound;  ///< One track's; empty in a silent movie.
};

/// An open movie file. Whatever fails has been reported, and leaves the file failed.
class THPFile {
public:
    THPFile() = default;
    THPFile(const THPFile&) = delete;
    THPFile& operator=(const THPFile&) = delete;
    ~THPFile() { DVDClose(&m_file); }

    bool Open(const char* path);

    const THPHeader& Header() const { return m_header; }
    const THPVideoInfo& Video() const { return m_video; }
    const std::optional<THPAudioInfo>& Audio() const { return m_audio; }

    /// Any frame but the first needs the frame table.
    std::optional<THPFramePlace> FindFrame(uint32_t frame);

    /// Blocks the calling thread until the bytes are there.
    bool Read(std::span<uint8_t> buffer, uint32_t offset);

    /// Makes a Read on another thread come back false, without failing the file.
    void CancelRead() { DVDCancel(&m_file); }

    std::optional<THPFrame> ParseFrame(std::span<const uint8_t> bytes, uint32_t track);

    /// Always false.
    bool Fail(const char* reason);
    bool HasFailed() const { return m_failed; }
    void ClearFailure() { m_failed = false; }

private:
    enum class Component : uint8_t { Video, Audio };
    static constexpr size_t kMaxComponents = 16;

    bool ReadHeader();
    bool ReadComponents();
    bool IsPlayable();

    char m_path[kMaxPath] = {};
    DVDFileInfo m_file;
    THPHeader m_header;
    uint32_t m_componentCount = 0;
    Component m_components[kMaxComponents] = {};
    THPVideoInfo m_video;
    std::optional<THPAudioInfo> m_audio;
    bool m_failed = false;
};
