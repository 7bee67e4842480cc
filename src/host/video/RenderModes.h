/*
 * Describes the television modes as constants, one object each for the whole program, from which
 * VIConfigure takes the format.
 */
#pragma once

#include <cstdint>

// The values jump from 2 to 5, so they do not serve as indices into a packed table.
enum class VITvFormat : uint8_t { Ntsc = 0, Pal = 1, Mpal = 2, Eurgb60 = 5 };
enum class VIScanMode : uint8_t { Interlaced, DoubleStrike, Progressive };

/// A video mode. The embedded frame buffer (efb) is drawn into; the external one (xfb) is shown.
struct GXRenderModeObj {
    // The modes below fill these fields by position, so a new field belongs at the end, with a
    // default.
    VITvFormat tvFormat;
    VIScanMode scanMode;
    uint16_t fbWidth;
    uint16_t efbHeight;
    uint16_t xfbHeight;
    bool antiAliased = false;
    bool fieldRendering = false;  ///< Whether each field is drawn as a picture of its own.
};

inline constexpr GXRenderModeObj GXNtsc480ProgSoft{VITvFormat::Ntsc, VIScanMode::Progressive, 640, 480, 480};
inline constexpr GXRenderModeObj GXNtsc480IntDf{VITvFormat::Ntsc, VIScanMode::Interlaced, 640, 480, 480};
// The efb holds little more than half of the xfb's height here: twice 242 is 484 lines for 480, as
// twice 264 is 528 for 524 in the Pal mode.
inline constexpr GXRenderModeObj GXNtsc480IntAa{VITvFormat::Ntsc, VIScanMode::Interlaced, 640, 242, 480, true};

inline constexpr GXRenderModeObj GXPal528IntDf{VITvFormat::Pal, VIScanMode::Interlaced, 640, 528, 528};
inline constexpr GXRenderModeObj GXPal524IntAa{VITvFormat::Pal, VIScanMode::Interlaced, 640, 264, 524, true};

inline constexpr GXRenderModeObj GXEurgb60Hz480ProgSoft{VITvFormat::Eurgb60, VIScanMode::Progressive, 640, 480, 480};
inline constexpr GXRenderModeObj GXEurgb60Hz480IntDf{VITvFormat::Eurgb60, VIScanMode::Interlaced, 640, 480, 480};
inline constexpr GXRenderModeObj GXEurgb60Hz480IntAa{VITvFormat::Eurgb60, VIScanMode::Interlaced, 640, 242, 480, true};

inline constexpr GXRenderModeObj GXMpal480ProgSoft{VITvFormat::Mpal, VIScanMode::Progressive, 640, 480, 480};
inline constexpr GXRenderModeObj GXMpal480IntDf{VITvFormat::Mpal, VIScanMode::Interlaced, 640, 480, 480};
inline constexpr GXRenderModeObj GXMpal480IntAa{VITvFormat::Mpal, VIScanMode::Interlaced, 640, 242, 480, true};
