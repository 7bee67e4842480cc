#pragma once

#include "platform/core/HeapArray.h"

#include <optional>
#include <span>

/// The bytes of a decoded pixel, in order. The value is their number.
enum class TargaFormat { RGB = 3, ARGB = 4 };

enum class TargaErrorCode {
    None = 0,
    OpenFailed = 2,
    BadFormat = 3,  ///< The format that was asked for, not the file's.
    NoImageData = 5,
    GreyWithColorMap = 6,
    BadColorMap = 7,
    BadImageType = 10,
    NoPixels = 11,
    BadPixels = 12,  ///< They are cut short, have an unknown depth, or name a colour that the map lacks.
    OutOfMemory = 13,
};

/// Why the latest image that failed to load did so.
inline TargaErrorCode TargaError = TargaErrorCode::None;

struct TargaImage {
    uint16_t width = 0;
    uint16_t height = 0;
    HeapArray<uint8_t> pixels;  ///< Rows from the top, each from the left.
};

/// Reads TGA images: colour-mapped, true-colour and grey, plain or run-length encoded.
class Targa {
public:
    /// Reads the whole file at once, so that waiting for it draws no frame of the load screen. Reports a file that is
    /// damaged.
    static std::optional<TargaImage> Load(const char* device, const char* directory, const char* fileName,
                                          TargaFormat format);

    /// Never gives an image: there is no way to open a gzip file on this console's devices.
    static std::optional<TargaImage> LoadCompressed(const char* device, const char* directory, const char* fileName,
                                                    TargaFormat format);

    static std::optional<TargaImage> LoadFromMemory(std::span<const uint8_t> data, TargaFormat format,
                                                    bool useSecondHeap = false);
};
