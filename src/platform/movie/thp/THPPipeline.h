#pragma once

#include "host/movie/THP.h"
#include "platform/movie/thp/MessageQueue.h"
#include "platform/movie/thp/THPFile.h"

struct THPReadBuffer {
    std::span<uint8_t> memory;
    THPFrame frame;
    uint32_t frameNumber = 0;  ///< Counted from the first frame that is played.
};

struct THPTextureSet {
    THPPlanes planes;
    uint32_t frameNumber = 0;
};

struct THPAudioBuffer {
    std::span<host::StereoSample> memory;
    std::span<const host::StereoSample> unplayed;
};

/// All the memory that a movie needs, carved from one block.
struct THPBuffers {
    static constexpr size_t kReadCount = 10;
    static constexpr size_t kTextureCount = 3;
    static constexpr size_t kAudioCount = 6;

    /// Shares out `block` and answers how much of it that takes. With a null block it only measures.
    size_t Carve(const THPFile& file, bool inMemory, uint8_t* block);

    std::span<uint8_t> wholeMovie;  ///< Empty unless the movie is played from memory; the reads are then empty.
    THPReadBuffer reads[kReadCount];
    THPTextureSet textures[kTextureCount];
    THPAudioBuffer sounds[kAudioCount];
    std::span<uint8_t> workArea;  ///< The picture decoder's.
};

/// What to play of a movie.
struct THPProgramme {
    uint32_t firstFrame = 0;
    THPFramePlace firstPlace;
    uint32_t audioTrack = 0;
    bool loop = false;
};

/// The three threads that keep decoded pictures and sound ready, for as long as this object lives:
///
///     reader -> audio decoder -> video decoder -> back to the reader
///
/// A thread that meets an error fails the file and ends.
class THPPipeline {
public:
    THPPipeline(THPFile& file, THPBuffers& buffers, const THPProgramme& programme);
    THPPipeline(const THPPipeline&) = delete;
    THPPipeline& operator=(const THPPipeline&) = delete;
    ~THPPipeline();

    /// Starts the threads and waits for the first picture. False if there will be none.
    bool Start();

    // These four never wait, so they serve at interrupt time. Taking answers null when nothing is ready.

    /// Counts as a picture's turn whether or not it was ready; the decoder drops pictures to catch up with the turns.
    THPTextureSet* TakePicture();
    void ReturnPicture(THPTextureSet* picture) { m_freeTextureSetQueue.Send(picture); }
    THPAudioBuffer* TakeSound();
    void ReturnSound(THPAudioBuffer* sound) { m_freeAudioBufferQueue.Send(sound); }

    uint32_t PicturesTaken() const { return m_picturesTaken; }
    uint32_t SoundsTaken() const { return m_soundsTaken; }

    /// The number in the movie of a frame that is counted from the first one played.
    uint32_t InMovie(uint32_t frameNumber) const;
    bool IsFinal(uint32_t frameNumber) const;

    /// Whether a movie that does not loop has no more sound to take.
    bool IsSoundExhausted() const { return m_soundsTaken > 0 && IsFinal(m_soundsTaken - 1); }

private:
    using ReadQueue = MessageQueue<THPReadBuffer, THPBuffers::kReadCount>;
    using TextureQueue = MessageQueue<THPTextureSet, THPBuffers::kTextureCount>;
    using AudioQueue = MessageQueue<THPAudioBuffer, THPBuffers::kAudioCount>;

    template <void (THPPipeline::*Loop)()>
    bool Launch(OSThread& thread, int32_t priority);

    void ReadFrames();
    std::optional<THPFrame> Fetch(const THPFramePlace& place, THPReadBuffer& buffer);
    void DecodeSounds();
    void DecodePictures();
    bool DecodePicture(const THPReadBuffer& read);

    THPFile& m_file;
    THPBuffers& m_buffers;
    const THPProgramme m_programme;
    uint32_t m_picturesTaken = 0;
    uint32_t m_soundsTaken = 0;

    OSThread m_readThread;
    OSThread m_audioDecodeThread;
    OSThread m_videoDecodeThread;

    ReadQueue m_freeReadBufferQueue;
    ReadQueue m_readBufferQueue;
    ReadQueue m_soundDecodedQueue;
    TextureQueue m_freeTextureSetQueue;
    TextureQueue m_decodedTextureSetQueue;
    AudioQueue m_freeAudioBufferQueue;
    AudioQueue m_decodedAudioBufferQueue;
    MessageQueue<THPTextureSet, 1> m_prepareReadyQueue;  ///< The first picture, or null from a thread that failed.
};
