/*
 * Keeps a movie's frames read and decoded ahead of time on up to three threads. Fixed sets of
 * buffers circulate through message queues, and a thread that finds no free buffer sleeps, which
 * is what holds the reader and decoders back to the speed of playback. One read buffer carries a
 * frame through sound and then picture decoding before it returns to the reader. The count of
 * pictures taken flows the other way, and tells the video decoder when it has fallen behind.
 */
#include "platform/movie/thp/THPPipeline.h"

#include "host/graphics/GXTexture.h"
#include "platform/util/Align.h"

#include <algorithm>

namespace {

// All are more urgent than the main thread, which therefore never waits for a picture that could have been ready.
constexpr int32_t kReadPriority = 8;
// A smaller number is more urgent, so sound is decoded ahead of pictures.
constexpr int32_t kAudioPriority = 12;
constexpr int32_t kVideoPriority = 14;

constexpr size_t kCacheLine = 32;

}  // namespace

// Measuring and sharing out run the same steps, so both calls need the same file and the same
// `inMemory` for the sizes to agree. Each piece is rounded up to 32 bytes, 100 becoming 128, so
// the pieces are aligned only if `block` is.
size_t THPBuffers::Carve(const THPFile& file, bool inMemory, uint8_t* block)
{
    size_t used = 0;
    const auto take = [&](size_t size) {
        const std::span bytes = block ? std::span(block + used, size) : std::span<uint8_t>();
        used += AlignUp(size, kCacheLine);
        return bytes;
    };

    const THPHeader& header = file.Header();
    wholeMovie = take(inMemory ? header.dataSize : 0);
    for (THPReadBuffer& read : reads)
        read = {.memory = take(inMemory ? 0 : header.largestFrame)};

    // A plane is made of whole tiles, which hold more than its area when a side is not a multiple of theirs: the
    // area alone would have the decoder write the last tiles of one plane over the next, and the texture read them.
    const THPVideoInfo& video = file.Video();
    // I8 tiles are 8 by 4 texels: a 100 by 50 picture has an area of 5000, but its tiles cover 104
    // by 52, or 5408 bytes.
    const size_t area = size_t{video.width} * video.height;
    const size_t y = std::max<size_t>(area, GXGetTexBufferSize(video.width, video.height, GXTexFormat::I8));
    const size_t uv =
        std::max<size_t>(area / 4, GXGetTexBufferSize(video.width / 2, video.height / 2, GXTexFormat::I8));
    for (THPTextureSet& set : textures)
        set = {.planes = {take(y).data(), take(uv).data(), take(uv).data()}};

    using host::StereoSample;
    for (THPAudioBuffer& sound : sounds) {
        const std::span bytes = take(file.Audio() ? header.mostSamples * sizeof(StereoSample) : 0);
        sound = {.memory = {reinterpret_cast<StereoSample*>(bytes.data()), bytes.size() / sizeof(StereoSample)}};
    }
    workArea = take(kTHPWorkAreaSize);
    return used;
}

// All buffers start out free, so they must have been carved already.
THPPipeline::THPPipeline(THPFile& file, THPBuffers& buffers, const THPProgramme& programme)
    : m_file(file), m_buffers(buffers), m_programme(programme)
{
    for (THPReadBuffer& read : buffers.reads)
        m_freeReadBufferQueue.Send(&read);
    for (THPTextureSet& set : buffers.textures)
        m_freeTextureSetQueue.Send(&set);
    for (THPAudioBuffer& sound : buffers.sounds)
        m_freeAudioBufferQueue.Send(&sound);
}

THPPipeline::~THPPipeline()
{
    // Comes first so that no transfer is still writing to memory that the owner may release next.
    // The reader takes the false result as its end.
    m_file.CancelRead();
    for (OSThread* thread : {&m_readThread, &m_videoDecodeThread, &m_audioDecodeThread})
        OSCancelThread(thread);
}

bool THPPipeline::Start()
{
    if (!m_buffers.wholeMovie.empty() && !m_file.Read(m_buffers.wholeMovie, m_file.Header().dataOffset))
        return false;
    // A silent movie gets no audio thread. The final wait ends with the first message: a picture
    // means success, null means that a thread failed. The picture is only tested here, and is
    // still taken through TakePicture.
    return Launch<&THPPipeline::DecodePictures>(m_videoDecodeThread, kVideoPriority) &&
           (!m_file.Audio() || Launch<&THPPipeline::DecodeSounds>(m_audioDecodeThread, kAudioPriority)) &&
           Launch<&THPPipeline::ReadFrames>(m_readThread, kReadPriority) && m_prepareReadyQueue.Wait();
}

THPTextureSet* THPPipeline::TakePicture()
{
    ++m_picturesTaken;
    return m_decodedTextureSetQueue.Poll();
}

THPAudioBuffer* THPPipeline::TakeSound()
{
    THPAudioBuffer* sound = m_decodedAudioBufferQueue.Poll();
    m_soundsTaken += sound != nullptr;
    return sound;
}

// Starting at frame 8 of 10, frame number 3 is frame 11 % 10 = 1 of the movie.
uint32_t THPPipeline::InMovie(uint32_t frameNumber) const
{
    return (m_programme.firstFrame + frameNumber) % m_file.Header().frameCount;
}

bool THPPipeline::IsFinal(uint32_t frameNumber) const
{
    return !m_programme.loop && InMovie(frameNumber + 1) == 0;
}

// The loop is a template argument because the thread's entry must be a plain function, which a
// lambda is only while it captures nothing.
template <void (THPPipeline::*Loop)()>
bool THPPipeline::Launch(OSThread& thread, int32_t priority)
{
    const auto entry = [](void* argument) {
        auto& pipeline = *static_cast<THPPipeline*>(argument);
        (pipeline.*Loop)();
        // Without this, Start would wait forever for a first picture that cannot come.
        if (pipeline.m_file.HasFailed())
            pipeline.m_prepareReadyQueue.Send(nullptr);
    };
    if (!OSCreateThread(&thread, entry, this, priority))
        return false;
    OSResumeThread(&thread);
    return true;
}

void THPPipeline::ReadFrames()
{
    THPFramePlace place = m_programme.firstPlace;
    for (uint32_t number = 0;; ++number) {
        THPReadBuffer& buffer = *m_freeReadBufferQueue.Wait();
        const std::optional<THPFrame> frame = Fetch(place, buffer);
        if (!frame)
            return;
        buffer.frame = *frame;
        buffer.frameNumber = number;
        m_readBufferQueue.Send(&buffer);
        if (IsFinal(number))
            return;
        // Each frame names the size of the next, so playing on needs no frame table: after 1000
        // bytes at 4096 with a next size of 1200 come 1200 bytes at 5096. At the end of a loop the
        // offset returns to the first frame, and the last frame supplies its size.
        place = {InMovie(number + 1) == 0 ? m_file.Header().dataOffset : place.offset + place.size, frame->nextSize};
    }
}

// When the movie is in memory nothing is copied: the frame points into wholeMovie, and the read
// buffer only carries it along and limits how far the reader runs ahead.
std::optional<THPFrame> THPPipeline::Fetch(const THPFramePlace& place, THPReadBuffer& buffer)
{
    const bool streamed = m_buffers.wholeMovie.empty();
    const std::span<uint8_t> room = streamed ? buffer.memory : m_buffers.wholeMovie;
    const size_t start = streamed ? 0 : place.offset - m_file.Header().dataOffset;
    if (start + place.size > room.size()) {
        m_file.Fail("a frame is larger than the header allows");
        return std::nullopt;
    }

    const std::span<uint8_t> bytes = room.subspan(start, place.size);
    if (streamed && !m_file.Read(bytes, place.offset))
        return std::nullopt;
    return m_file.ParseFrame(bytes, m_programme.audioTrack);
}

void THPPipeline::DecodeSounds()
{
    for (;;) {
        THPReadBuffer* read = m_readBufferQueue.Wait();
        THPAudioBuffer* sound = m_freeAudioBufferQueue.Wait();
        const std::optional<uint32_t> count = THPAudioDecode(sound->memory, read->frame.sound);
        if (!count) {
            m_file.Fail("a frame's sound is damaged");
            return;
        }
        sound->unplayed = sound->memory.first(*count);
        m_decodedAudioBufferQueue.Send(sound);
        // Passed on only after the sound is decoded, because the video decoder hands the buffer
        // back to the reader, which overwrites it.
        m_soundDecodedQueue.Send(read);
    }
}

void THPPipeline::DecodePictures()
{
    // Without an audio decoder in between, pictures come straight from the reader.
    ReadQueue& source = m_file.Audio() ? m_soundDecodedQueue : m_readBufferQueue;
    uint32_t toDrop = 0;
    for (;;) {
        THPReadBuffer* read = source.Wait();
        // The final frame is decoded even when late, so the movie still ends on its last picture.
        if (toDrop > 0 && !IsFinal(read->frameNumber)) {
            --toDrop;
        } else if (!DecodePicture(*read)) {
            return;
        } else if (m_file.Audio() && m_picturesTaken > read->frameNumber) {
            // If 8 turns have gone by once frame 5 is decoded, the next 3 frames are dropped and
            // decoding resumes with frame 9. A silent movie drops nothing.
            toDrop = m_picturesTaken - read->frameNumber;  // the sound does not wait
        }
        m_freeReadBufferQueue.Send(read);
    }
}

bool THPPipeline::DecodePicture(const THPReadBuffer& read)
{
    THPTextureSet* set = m_freeTextureSetQueue.Wait();
    if (!THPVideoDecode(read.frame.picture, m_file.Video().width, m_file.Video().height, set->planes,
                        m_buffers.workArea))
        return m_file.Fail("a picture is damaged");
    set->frameNumber = read.frameNumber;
    m_decodedTextureSetQueue.Send(set);
    // Sent after the set has been queued, so that the picture can already be taken when Start
    // returns.
    if (read.frameNumber == 0)
        m_prepareReadyQueue.Send(set);
    return true;
}
