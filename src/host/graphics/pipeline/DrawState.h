#pragma once

#include "host/graphics/GX.h"

#include <array>
#include <type_traits>

/// The state that the GX calls set, sorted by what becomes of it: a program, that program's uniforms, and the switches
/// of the rasteriser.
namespace host {

constexpr int kMaxStages = 8;
constexpr int kMaxTexGens = 8;
constexpr int kMaxMaps = 8;
constexpr int kMaxLights = 4;

struct ChannelControl {
    bool lit = false;
    GXColorSource ambient = GXColorSource::Register;
    GXColorSource material = GXColorSource::Vertex;
    uint8_t lightMask = 0;
    GXDiffuseFn diffuse = GXDiffuseFn::None;
    GXAttnFn attenuation = GXAttnFn::None;
};

struct TexGen {
    GXTexGenType type = GXTexGenType::Matrix2x4;
    GXTexGenSource source = GXTexGenSource::TexCoord0;
    GXTexMtx matrix = GXTexMtx::Identity;
    bool normalize = false;
    GXTexMtx postMatrix = GXTexMtx::PostIdentity;
};

/// The colour half or the alpha half of a stage.
template <typename Arg>
struct Combiner {
    Arg a = Arg::Zero;
    Arg b = Arg::Zero;
    Arg c = Arg::Zero;
    Arg d = Arg::Raster;
    GXTevOp op = GXTevOp::Add;
    GXTevScale scale = GXTevScale::One;
    bool clamp = true;
    uint8_t constant = 0;
};

enum class Warp : uint8_t { None, Unsigned, Signed };

struct Stage {
    Combiner<GXTevColorArg> color;
    Combiner<GXTevAlphaArg> alpha;
    uint8_t coordinate = kGXNone;
    uint8_t map = kGXNone;
    GXChannel channel = GXChannel::ColorAlpha0;
    uint8_t rasterSwap = 0;
    uint8_t textureSwap = 0;
    Warp warp = Warp::None;
};

using SwapTable = std::array<GXComponent, 4>;

/// Everything that decides the text of a program.
struct Recipe {
    uint8_t channelCount = 1;
    std::array<ChannelControl, 2> colorChannels;
    std::array<ChannelControl, 2> alphaChannels;

    uint8_t texGenCount = 1;
    std::array<TexGen, kMaxTexGens> texGens;

    uint8_t stageCount = 1;
    std::array<Stage, kMaxStages> stages;
    std::array<SwapTable, 4> swapTables{{
        {GXComponent::Red, GXComponent::Green, GXComponent::Blue, GXComponent::Alpha},
        {GXComponent::Red, GXComponent::Red, GXComponent::Red, GXComponent::Alpha},
        {GXComponent::Green, GXComponent::Green, GXComponent::Green, GXComponent::Alpha},
        {GXComponent::Blue, GXComponent::Blue, GXComponent::Blue, GXComponent::Alpha},
    }};

    bool indirect = false;
    uint8_t indirectCoordinate = 0;
    uint8_t indirectMap = 0;

    bool fog = false;
};
static_assert(std::has_unique_object_representations_v<Recipe>, "recipes are hashed and compared as bytes");

using Float4 = std::array<float, 4>;
using Rows3 = std::array<Float4, 3>;

constexpr Rows3 kIdentityRows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

constexpr Float4 ToFloat4(GXColorS10 color)
{
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

constexpr Float4 ToFloat4(GXColor color)
{
    return ToFloat4(GXColorS10{color.r, color.g, color.b, color.a});
}

struct LightUniforms {
    Float4 color{};
    Float4 position{};
    Float4 direction{};
    Float4 angleCoefficients{1};
    Float4 distanceCoefficients{1};
};

/// Laid out as the block that ShaderSource.cpp declares, and aligned as any driver may ask of a block's offset.
struct alignas(256) Uniforms {
    std::array<Float4, 4> projection{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    Rows3 positionMatrix = kIdentityRows;
    Rows3 normalMatrix = kIdentityRows;
    std::array<Rows3, 4> textureMatrices{kIdentityRows, kIdentityRows, kIdentityRows, kIdentityRows};
    std::array<LightUniforms, kMaxLights> lights;
    std::array<Float4, 2> ambient{ToFloat4(kGXInitialAmbient), Float4{}};
    std::array<Float4, 2> material{{{1, 1, 1, 1}, {1, 1, 1, 1}}};
    std::array<Float4, 4> registers{};
    std::array<Float4, 4> constants{};
    std::array<Float4, kMaxStages / 2> texelSizes{};  ///< Of each warped stage's texture; two stages to an element.
    Float4 fogColor{};
    Float4 fogRange{};  ///< The start, and 1 / (end - start).
};

/// Where a texture matrix is kept in the uniforms. The post-transform matrix comes last.
constexpr size_t TextureMatrixIndex(GXTexMtx matrix)
{
    return matrix == GXTexMtx::Post0 ? 3 : (static_cast<size_t>(matrix) - static_cast<size_t>(GXTexMtx::Matrix0)) / 3;
}

/// A rectangle in the console's pixels.
struct Area {
    float x = 0;
    float y = 0;
    float width = 640;
    float height = 480;

    bool operator==(const Area&) const = default;
};

struct RasterState {
    Area viewport;
    Area scissor;
    float nearDepth = 0;
    float farDepth = 1;
    GXCullMode cull = GXCullMode::Back;
    bool depthCompare = true;
    GXCompare depthFunction = GXCompare::LessOrEqual;
    bool depthUpdate = true;
    GXBlendMode blend = GXBlendMode::None;
    GXBlendFactor sourceFactor = GXBlendFactor::One;
    GXBlendFactor destinationFactor = GXBlendFactor::Zero;
    GXLogicOp logic = GXLogicOp::NoOp;
    bool colorUpdate = true;
    bool alphaUpdate = true;

    bool operator==(const RasterState&) const = default;
};

struct ClearValue {
    GXColor color{};
    uint32_t depth = kGXFarthestDepth;

    bool operator==(const ClearValue&) const = default;
};

struct CopyState {
    ClearValue clear;
    Area displaySource;
    Area textureSource;
    uint16_t textureWidth = 640;
    uint16_t textureHeight = 480;
    GXTexFormat textureFormat = GXTexFormat::RGBA8;
};

struct DrawState {
    Uniforms uniforms;
    Recipe recipe;
    RasterState raster;
    CopyState copy;

    /// The uniforms take the current pair of these at each draw.
    std::array<Rows3, 2> positionMatrices{kIdentityRows, kIdentityRows};
    std::array<Rows3, 2> normalMatrices{kIdentityRows, kIdentityRows};
    size_t currentMatrix = 0;
};

inline constinit DrawState g_drawState;

}  // namespace host
