/*
 * Holds a picture as rows of colours and prepares it for use as a texture. Halved and BleedEdges
 * both read neighbours through Sample, which spares them special cases at the border, and average
 * them with Mix.
 */
#include "disc/formats/picture/Image.h"

#include "disc/formats/Require.h"

#include <algorithm>

namespace disc {
namespace {

/// Averages colours so that a transparent one has no say in the hue, unless all of them are transparent.
class Mix {
public:
    void Add(Color color)
    {
        // The 1 keeps the divisor above zero when all colours are transparent. An opaque colour
        // weighs 261121, so an int can hold the sums of up to 32 colours; the callers here add at
        // most nine.
        const int weight = color.a * kVisibleWeight + 1;
        m_red += color.r * weight;
        m_green += color.g * weight;
        m_blue += color.b * weight;
        m_weight += weight;
        m_alpha += color.a;
        ++m_count;
    }

    bool IsVisible() const { return m_alpha != 0; }

    Color Result() const
    {
        // Half the count is added to round to the nearest: alphas of 255, 255, 0 and 0 give 512 /
        // 4 = 128.
        const auto mean = [](int sum, int count) { return static_cast<uint8_t>((sum + count / 2) / count); };
        return {mean(m_red, m_weight), mean(m_green, m_weight), mean(m_blue, m_weight), mean(m_alpha, m_count)};
    }

private:
    static constexpr int kVisibleWeight = 1024;

    int m_red = 0, m_green = 0, m_blue = 0, m_weight = 0;
    int m_alpha = 0, m_count = 0;
};

}  // namespace

Image::Image(int width, int height, Color fill) : m_width(width), m_height(height), m_pixels(width * height, fill) {}

Image::Image(std::initializer_list<std::initializer_list<Color>> rows) : m_height(static_cast<int>(rows.size()))
{
    for (const auto& row : rows) {
        Require(row.size() == rows.begin()->size(), "the rows of an image differ in length");
        m_width = static_cast<int>(row.size());
        m_pixels.insert(m_pixels.end(), row);
    }
}

Color Image::Sample(int x, int y) const
{
    // Needs a picture of at least one pixel, as clamp requires a valid range.
    return m_pixels[std::clamp(y, 0, m_height - 1) * m_width + std::clamp(x, 0, m_width - 1)];
}

bool Image::IsOpaque() const
{
    return std::all_of(m_pixels.begin(), m_pixels.end(), [](Color pixel) { return pixel.a == 255; });
}

Image Image::Halved() const
{
    // A side of 1 stays 1, and Sample then reads its only row or column twice. With an odd side of
    // 5, the last row or column is not read.
    Image half(std::max(m_width / 2, 1), std::max(m_height / 2, 1));
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            Mix mix;
            for (int i = 0; i < 4; ++i)
                mix.Add(Sample(2 * x + i % 2, 2 * y + i / 2));
            half.At(x, y) = mix.Result();
        }
    }
    return half;
}

void Image::BleedEdges()
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y).a != 0)
                continue;
            Mix mix;
            for (int i = 0; i < 9; ++i)
                mix.Add(Sample(x + i % 3 - 1, y + i / 3 - 1));
            // The alpha stays 0, so a pixel filled here does not count as visible for the next
            // ones. That keeps the colour from spreading further than one pixel, although the
            // picture is changed in place.
            if (const Color color = mix.Result(); mix.IsVisible())
                At(x, y) = {color.r, color.g, color.b, 0};
        }
    }
}

}  // namespace disc
