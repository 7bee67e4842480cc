#pragma once

// The colour stages (the texture environment), numbered 0 to 7. Each computes, for colour and for alpha,
//     (d + or - ((1 - c) x a + c x b)) x scale
// and the last one's result is the pixel. A stage keeps its settings until they are set again.

#include "host/graphics/GXLighting.h"

enum class GXTevMode : uint8_t { Modulate = 0, Replace = 3, PassColor = 4 };

enum class GXTevColorArg : uint8_t {
    Previous = 0,
    PreviousAlpha = 1,
    Register0 = 2,
    Register0Alpha = 3,
    Register1 = 4,
    Register1Alpha = 5,
    Register2 = 6,
    Register2Alpha = 7,
    Texture = 8,
    TextureAlpha = 9,
    Raster = 10,
    RasterAlpha = 11,
    One = 12,
    Constant = 14,
    Zero = 15,
};

enum class GXTevAlphaArg : uint8_t {
    Previous = 0,
    Register0 = 1,
    Register1 = 2,
    Register2 = 3,
    Texture = 4,
    Raster = 5,
    Constant = 6,
    Zero = 7,
};

enum class GXTevOp : uint8_t { Add = 0, Subtract = 1 };
enum class GXTevScale : uint8_t { One = 0, Two = 1 };
enum class GXTevRegister : uint8_t { Previous = 0, Register0 = 1, Register1 = 2, Register2 = 3 };
enum class GXComponent : uint8_t { Red, Green, Blue, Alpha };

/// In place of a texture coordinate or a texture map. A stage without a map reads its texture as opaque white.
constexpr int kGXNone = 255;

void GXSetNumTevStages(int count);
void GXSetTevOrder(int stage, int coordinate, int map, GXChannel channel);

/// Sets a stage's inputs and operations at once. Stage 0 works on the rasterised colour, the others on the previous.
void GXSetTevOp(int stage, GXTevMode mode);

void GXSetTevColorIn(int stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d);
void GXSetTevAlphaIn(int stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d);

/// The result goes to the Previous register.
void GXSetTevColorOp(int stage, GXTevOp op, GXTevScale scale, bool clamp);
void GXSetTevAlphaOp(int stage, GXTevOp op, GXTevScale scale, bool clamp);

void GXSetTevColor(GXTevRegister target, GXColor color);
void GXSetTevColorS10(GXTevRegister target, GXColorS10 color);

/// There are four constant colours, 0 to 3, and a stage chooses one for its colour and one for its alpha.
void GXSetTevKColor(int constant, GXColor color);
void GXSetTevKColorSel(int stage, int constant);
void GXSetTevKAlphaSel(int stage, int constant);

/// The four swap tables reorder a stage's inputs. They start as RGBA, RRRA, GGGA and BBBA, with every stage on the
/// first.
void GXSetTevSwapModeTable(int table, GXComponent red, GXComponent green, GXComponent blue, GXComponent alpha);
void GXSetTevSwapMode(int stage, int rasterTable, int textureTable);

/// The one indirect stage reads a texture whose alpha and blue displace the s and t of a warped stage, by
/// kGXWarpTexelsPerStep texels for each of their 255 steps; signed offsets count from step 128.
constexpr float kGXWarpTexelsPerStep = 1.0f / 16;

void GXSetNumIndStages(int count);
void GXSetIndTexOrder(int coordinate, int map);
void GXSetTevIndWarp(int stage, bool signedOffsets);
void GXSetTevDirect(int stage);
