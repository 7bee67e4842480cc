/*
 * Takes the last finished frame from the pipeline and writes it out as a PNG. TakeShot goes
 * through WriteShot, which blanks the pixels while the television is black but keeps the picture's
 * size.
 */
#include "host/graphics/Picture.h"

#include "host/Device.h"
#include "host/Echo.h"
#include "host/OutputFile.h"
#include "host/graphics/pipeline/Pipeline.h"
#include "host/video/VI.h"

#include <png.h>

#include <algorithm>

namespace host {
namespace {

bool WriteShot(const std::string& path)
{
    Picture picture = ReadFinishedFrame();
    if (IsPictureBlack())
        std::ranges::fill(picture.pixels, GXColor{});
    return WritePng(picture, path);
}

}  // namespace

Picture ReadFinishedFrame()
{
    return Pipeline::Get().ReadFinishedFrame();
}

bool WritePng(const Picture& picture, const std::string& path)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const GXColor& pixel : picture.pixels) {
        rgb.push_back(pixel.r);
        rgb.push_back(pixel.g);
        rgb.push_back(pixel.b);
    }

    // Zeroed first, since libpng wants its opaque pointer null at the start.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    OutputFile file(path);
    // The order matters: the file is committed only after it opened and the encoder succeeded. A
    // row stride of 0 tells libpng that the rows are tightly packed, as the loop above leaves
    // them.
    return file && png_image_write_to_stdio(&image, file.Stream(), false, rgb.data(), 0, nullptr) != 0 && file.Commit();
}

void TakeShot(std::string_view path)
{
    if (!WriteShot(std::string(path)))
        Fail("cannot write the picture \"%s\"", Echo(path).c_str());
}

}  // namespace host
