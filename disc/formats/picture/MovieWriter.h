#pragma once

#include "disc/formats/ByteWriter.h"
#include "disc/formats/picture/Image.h"

namespace disc {

/// A movie, for "fmv/NAME.thp".
class Movie {
public:
    /// `quality` is JPEG's, from 1 to 100.
    explicit Movie(float frameRate = 29.97f, int quality = 90) : m_frameRate(frameRate), m_quality(quality) {}

    /// All pictures have the size of the first.
    Movie& AddPicture(const Image& image);

    /// At 32 kHz. It is cut, or filled up with silence, to the length of the pictures.
    Movie& SetSound(std::vector<int16_t> left, std::vector<int16_t> right);

    Bytes Write() const;

private:
    std::vector<Bytes> EncodeSound() const;
    size_t FirstSampleOf(size_t frame) const;

    float m_frameRate;
    int m_quality;
    int m_width = 0;
    int m_height = 0;
    std::vector<Bytes> m_pictures;
    std::vector<int16_t> m_channels[2];
};

/// One picture as a movie stores it: a JPEG image without the zeros that are usually stuffed into its scan.
Bytes EncodeMoviePicture(const Image& image, int quality);

}  // namespace disc
