/*
 * Reads PNG files through libpng's simplified interface, and compares colours by the component
 * that differs most.
 */
#include "tests/support/Pictures.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

host::Picture LoadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};

    // Has to be set between the two calls: libpng then converts whatever the file holds to four
    // bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    host::Picture picture{static_cast<int>(image.width), static_cast<int>(image.height)};
    picture.pixels.resize(size_t{image.width} * image.height);
    // A stride of 0 means rows without padding, which is how `pixels` was sized.
    return png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) ? picture : host::Picture{};
}

testing::AssertionResult IsNear(GXColor actual, GXColor expected, int tolerance)
{
    // (10, 20, 30, 255) and (12, 20, 29, 255) are 2 apart: the largest difference counts, not the
    // sum.
    const int distance = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                   std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    return testing::AssertionResult(distance <= tolerance)
           << testing::PrintToString(actual) << " is " << distance << " from " << testing::PrintToString(expected);
}

testing::AssertionResult IsNearRgb(GXColor actual, GXColor expected, int tolerance)
{
    // With equal alphas that component adds no distance.
    expected.a = actual.a;
    return IsNear(actual, expected, tolerance);
}

// The unary plus makes each component an int; a uint8_t would be printed as a character.
void PrintTo(const GXColor& color, std::ostream* out)
{
    *out << '(' << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}
