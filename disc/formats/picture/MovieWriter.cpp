/*
 * Compresses pictures to JPEG and sound to ADPCM and interleaves them in a THP movie. Pictures are
 * encoded as they are added, but sound waits until Write, since the number of pictures decides how
 * much of it is used. Write settles the size of every frame first, because each frame stores those
 * of its neighbours, then lays out the frames and their table, and last the header, which needs
 * the totals.
 */
#include "disc/formats/picture/MovieWriter.h"

#include "disc/formats/Require.h"
#include "disc/formats/audio/AdpcmEncoder.h"
#include "host/audio/Sound.h"
#include "platform/util/Align.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// clang-format off
#include <jpeglib.h>  // needs <cstdio> first
// clang-format on

namespace disc {
namespace {

constexpr uint32_t kVersion = 0x00011000;
constexpr size_t kHeaderSize = 48;
constexpr size_t kFrameTableAt = 96;
constexpr size_t kFrameAlignment = 32;
constexpr int kVideoComponent = 0, kAudioComponent = 1, kNoComponent = 0xFF;

Bytes EncodeJpeg(const Image& image, int quality)
{
    jpeg_error_mgr errors;
    // The library's standard handler ends the process on a fatal error, so no failure is reported
    // to the caller.
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer and may replace it as it grows. Pointer and size are final
    // only after jpeg_finish_compress, and the memory is then freed here.
    jpeg_mem_dest(&jpeg, &buffer, &size);

    jpeg.image_width = image.Width();
    jpeg.image_height = image.Height();
    jpeg.input_components = sizeof(Color);
    // The fourth byte of each pixel is skipped, so alpha is lost.
    jpeg.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, true);

    jpeg_start_compress(&jpeg, true);
    std::vector<Color> pixels(image.Width());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            pixels[x] = image.Sample(x, y);
        // Reads the row as plain bytes, which relies on r being the first member of Color.
        JSAMPROW row = &pixels[0].r;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace

// JPEG puts a 0 after each 0xFF in its scan data, to tell it from a marker. The movie's pictures
// go without these zeros, so they are taken out again, but only behind the headers, where a 0
// after 0xFF may be real data.
Bytes EncodeMoviePicture(const Image& image, int quality)
{
    constexpr uint8_t kMarker = 0xFF, kStartOfScan = 0xDA;
    const Bytes jpeg = EncodeJpeg(image, quality);
    size_t scan = 2;
    // Hops from segment to segment, starting behind the two bytes that open the file. A segment's
    // length counts its own two bytes but not the marker's, hence the 2. The step is also taken
    // once the scan header is found, which leaves scan at the first byte of its data.
    for (bool found = false; !found; scan += 2 + (jpeg[scan + 2] << 8 | jpeg[scan + 3]))
        found = jpeg[scan + 1] == kStartOfScan;

    Bytes picture;
    for (size_t i = 0; i < jpeg.size(); ++i) {
        // FF 00 12 becomes FF 12, while the closing FF D9 stays.
        if (i <= scan || jpeg[i] != 0 || jpeg[i - 1] != kMarker)
            picture.push_back(jpeg[i]);
    }
    picture.resize(AlignUp(picture.size(), 4));
    return picture;
}

Movie& Movie::AddPicture(const Image& image)
{
    if (m_pictures.empty()) {
        m_width = image.Width();
        m_height = image.Height();
    }
    Require(image.Width() == m_width && image.Height() == m_height, "a movie's pictures need one size");
    m_pictures.push_back(EncodeMoviePicture(image, m_quality));
    return *this;
}

Movie& Movie::SetSound(std::vector<int16_t> left, std::vector<int16_t> right)
{
    m_channels[0] = std::move(left);
    m_channels[1] = std::move(right);
    return *this;
}

/// A picture's sound is made of whole ADPCM frames.
size_t Movie::FirstSampleOf(size_t frame) const
{
    // Worked out from the frame number and not by adding up lengths, so that rounding errors do
    // not pile up.
    const double exact = static_cast<double>(frame) * host::kSampleRate / m_frameRate;
    return std::lround(exact / host::adpcm::kFrameSamples) * host::adpcm::kFrameSamples;
}

std::vector<Bytes> Movie::EncodeSound() const
{
    struct Channel {
        std::vector<int16_t> samples;
        host::adpcm::Coefficients coefficients;
        host::adpcm::History history;
    } channels[] = {{m_channels[0]}, {m_channels[1]}};
    for (Channel& channel : channels) {
        // Cuts the sound to the length of the pictures or fills it up with silence, which also
        // makes both channels equally long.
        channel.samples.resize(FirstSampleOf(m_pictures.size()));
        channel.coefficients = FitAdpcmCoefficients({channel.samples});
    }

    std::vector<Bytes> blocks;
    for (size_t frame = 0; frame < m_pictures.size(); ++frame) {
        const size_t first = FirstSampleOf(frame);
        const size_t count = FirstSampleOf(frame + 1) - first;
        ByteWriter out;
        out.U32(host::adpcm::BytesForSamples(count)).U32(count);
        for (const Channel& channel : channels) {
            for (const int16_t coefficient : channel.coefficients)
                out.U16(coefficient);
        }
        // Written before this block is encoded, so that it is the state at the block's start.
        for (const Channel& channel : channels)
            out.U16(channel.history.last).U16(channel.history.beforeLast);
        for (Channel& channel : channels)
            out.Raw(
                EncodeAdpcm(std::span(channel.samples).subspan(first, count), channel.coefficients, channel.history));
        blocks.push_back(out.Data());
    }
    return blocks;
}

Bytes Movie::Write() const
{
    Require(!m_pictures.empty(), "a movie needs a picture");
    const size_t count = m_pictures.size();
    // The left channel alone decides whether there is sound.
    const bool hasSound = !m_channels[0].empty();
    const std::vector<Bytes> sounds = hasSound ? EncodeSound() : std::vector<Bytes>(count);

    std::vector<size_t> sizes;
    size_t mostSamples = 0;
    for (size_t i = 0; i < count; ++i) {
        // Has to match what the next loop writes: three words, and a fourth with sound. A picture
        // of 5000 bytes without sound makes 5012, rounded up to 5024.
        sizes.push_back(AlignUp(12 + 4 * hasSound + m_pictures[i].size() + sounds[i].size(), kFrameAlignment));
        mostSamples = std::max(mostSamples, hasSound ? FirstSampleOf(i + 1) - FirstSampleOf(i) : 0);
    }

    ByteWriter frames, table;
    for (size_t i = 0; i < count; ++i) {
        // The frames form a ring, so that the last leads back to the first. Of three frames, frame
        // 0 names the sizes of 1 and 2. Adding count keeps the unsigned index from wrapping below
        // zero.
        frames.U32(sizes[(i + 1) % count]).U32(sizes[(i + count - 1) % count]).U32(m_pictures[i].size());
        if (hasSound)
            frames.U32(sounds[i].size());
        frames.Raw(m_pictures[i]).Raw(sounds[i]).Align(kFrameAlignment);
        // Taken after the frame is added, so each entry tells where its frame ends, counted from
        // the first frame.
        table.U32(frames.Size());
    }
    table.Align(kFrameAlignment);
    const size_t framesAt = kFrameTableAt + table.Size();

    ByteWriter out;
    out.String("THP").U32(kVersion).U32(std::ranges::max(sizes)).U32(mostSamples).F32(m_frameRate).U32(count);
    out.U32(sizes.front()).U32(frames.Size()).U32(kHeaderSize).U32(kFrameTableAt).U32(framesAt);
    // Where the last frame starts.
    out.U32(framesAt + frames.Size() - sizes.back());
    out.U32(1 + hasSound).U8(kVideoComponent).U8(hasSound ? kAudioComponent : kNoComponent);
    // Fills the list of components up to sixteen places.
    out.Raw(Bytes(14, kNoComponent)).U32(m_width).U32(m_height).U32(0);
    if (hasSound)
        out.U32(2).U32(host::kSampleRate).U32(FirstSampleOf(count)).U32(1);
    // Without sound the header is four words shorter, and the padding keeps the table at its fixed
    // place.
    return out.PadTo(kFrameTableAt).Raw(table.Data()).Raw(frames.Data()).Data();
}

}  // namespace disc
