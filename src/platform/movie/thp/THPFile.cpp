/*
 * Reads a THP movie's header and component list, finds frames in it and splits a frame into its
 * picture and sound. Open has to succeed first, since the other steps use the offsets, counts and
 * component order that it stores. Problems with the file go through Fail, which marks it failed,
 * so that callers on any thread can just pass the false result on.
 */
#include "platform/movie/thp/THPFile.h"

#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <utility>

namespace {

constexpr uint32_t kVersion = 0x00011000;
constexpr int32_t kDiscPriority = 2;

// The parts before the frames are read in whole units of the disc's transfers, and the rest of a unit is left aside.
constexpr uint32_t kHeaderReadSize = 64;
constexpr uint32_t kInfoReadSize = 32;

// Twelve words, of which ReadHeader uses the first eleven.
constexpr uint32_t kHeaderSize = 48;
// A count, followed by 16 bytes of component types, whether or not all are used.
constexpr uint32_t kComponentListSize = 20;
constexpr uint32_t kVideoInfoSize = 12;
constexpr uint32_t kAudioInfoSize = 16;

constexpr uint32_t kLargestSide = 1024;  // of a texture
constexpr float kLowestRate = 1.0f;
constexpr float kHighestRate = 1000.0f;

}  // namespace

bool THPFile::Open(const char* path)
{
    String::Copy(m_path, path);
    if (!DVDOpen(path, &m_file))
        return Fail("there is no such file");
    return ReadHeader() && ReadComponents() && IsPlayable();
}

bool THPFile::ReadHeader()
{
    uint8_t bytes[kHeaderReadSize];
    if (!Read(bytes, 0))
        return false;
    ByteReader in(bytes, kHeaderSize);
    if (in.FixedString(4) != "THP" || in.U32() != kVersion)
        return Fail("it is not a movie of a known version");
    // Members in braces are initialised from left to right, so each call takes the next word of
    // the file. The order here is the file's order.
    m_header = {.largestFrame = in.U32(),
                .mostSamples = in.U32(),
                .frameRate = in.F32(),
                .frameCount = in.U32(),
                .firstFrameSize = in.U32(),
                .dataSize = in.U32(),
                .componentsOffset = in.U32(),
                .frameTableOffset = in.U32(),
                .dataOffset = in.U32()};
    return true;
}

bool THPFile::ReadComponents()
{
    uint8_t list[kInfoReadSize];
    if (!Read(list, m_header.componentsOffset))
        return false;
    ByteReader types(list, kComponentListSize);
    m_componentCount = types.U32();
    if (m_componentCount > kMaxComponents)
        return Fail("it has too many components");

    // The components' details follow the list back to back, so the offset advances by their true
    // size, not by the 32 bytes read. With the list at 48, a video component's details lie at 68
    // and those of an audio component after it at 80.
    uint32_t offset = m_header.componentsOffset + kComponentListSize;
    for (Component& component : std::span(m_components, m_componentCount)) {
        component = static_cast<Component>(types.U8());
        if (component != Component::Video && component != Component::Audio)
            return Fail("it has a component that is neither pictures nor sound");

        uint8_t bytes[kInfoReadSize];
        if (!Read(bytes, offset))
            return false;
        const uint32_t size = component == Component::Video ? kVideoInfoSize : kAudioInfoSize;
        offset += size;
        ByteReader in(bytes, size);
        if (component == Component::Video)
            m_video = {.width = in.U32(), .height = in.U32(), .videoType = in.U32()};
        else
            m_audio = {.channels = in.U32(), .frequency = in.U32(), .samples = in.U32(), .tracks = in.U32()};
    }
    return true;
}

// Also refuses a movie without a video component, whose width and height are still 0. Later code
// relies on this check when it divides by the frame count.
bool THPFile::IsPlayable()
{
    // The pictures are drawn as textures, whose sides have 1 to 1024 texels.
    const auto isSide = [](uint32_t side) { return side > 0 && side <= kLargestSide; };
    if (!isSide(m_video.width) || !isSide(m_video.height))
        return Fail("its pictures have a size that cannot be drawn");
    // Written as a negated range so that a rate that is not a number is refused too.
    if (m_header.frameCount == 0 || !(m_header.frameRate >= kLowestRate && m_header.frameRate <= kHighestRate))
        return Fail("it has no frames, or an impossible frame rate");
    return true;
}

// The table holds where each frame ends, counted from the start of the frame data, so a frame
// starts at the entry before its own. With ends of 100, 250 and 370, frame 2 starts at 250 and has
// 120 bytes. A frame out of range, or a missing table, gives no place but does not fail the file.
std::optional<THPFramePlace> THPFile::FindFrame(uint32_t frame)
{
    if (frame == 0)
        return THPFramePlace{m_header.dataOffset, m_header.firstFrameSize};

    uint8_t ends[kInfoReadSize];
    if (m_header.frameTableOffset == 0 || frame >= m_header.frameCount ||
        !Read(ends, m_header.frameTableOffset + (frame - 1) * sizeof(uint32_t)))
        return std::nullopt;
    ByteReader in(ends, 2 * sizeof(uint32_t));
    const uint32_t start = in.U32();
    return THPFramePlace{m_header.dataOffset + start, in.U32() - start};
}

bool THPFile::Read(std::span<uint8_t> buffer, uint32_t offset)
{
    if (offset + buffer.size() > m_file.length)
        return Fail("the file is cut short");
    const auto length = static_cast<int32_t>(buffer.size());
    const int32_t result = DVDReadPrio(&m_file, buffer.data(), length, static_cast<int32_t>(offset), kDiscPriority);
    // A cancelled read returns false quietly, because it is a normal way to stop. Any other short
    // result fails the file.
    return result == length || (result != DVD_RESULT_CANCELED && Fail("the disc cannot be read"));
}

// A frame is the next frame's size, the previous one's, one size per component, and then the
// components' data in the same order. The result points into `bytes`, which must stay unchanged
// while it is used. `track` has to be below the movie's number of tracks.
std::optional<THPFrame> THPFile::ParseFrame(std::span<const uint8_t> bytes, uint32_t track)
{
    ByteReader in(bytes);
    THPFrame frame{.nextSize = in.U32()};
    in.Skip(sizeof(uint32_t));  // the size of the frame before
    ByteReader sizes(in.Bytes(m_componentCount * sizeof(uint32_t)));

    for (const Component component : std::span(m_components, m_componentCount)) {
        const size_t size = sizes.U32();
        if (component == Component::Video) {
            // The size given for sound is that of one track, and all tracks lie in a row: with 100
            // bytes and 3 tracks, track 1 is bytes 100 to 199 of 300. Only the first component
            // with sound is used.
            frame.picture = in.Bytes(size);
        } else if (const auto tracks = in.Bytes(size * m_audio->tracks); in.Ok() && frame.sound.empty()) {
            frame.sound = tracks.subspan(size * track, size);
        }
    }
    if (in.Ok())
        return frame;
    Fail("a frame is smaller than its contents");
    return std::nullopt;
}

bool THPFile::Fail(const char* reason)
{
    // Only the first failure is reported; what follows from it stays quiet until ClearFailure.
    if (!std::exchange(m_failed, true))
        ReportBadFile(m_path, reason);
    return false;
}
