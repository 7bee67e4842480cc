#pragma once

#include <cstdint>

struct WiiRenderContext;

/// What a context draws. The first three are indexed meshes; of render lists only Triangles ever shows.
enum class RenderType : int32_t {
    Mesh = 0,  ///< A part whose texture has alpha tests depth but does not write it.
    SkinnedMesh = 1,
    MorphedMesh = 2,
    Quads = 3,
    Triangles = 4,
    Lines = 6,
    Points = 7,
};

/// How the vertices of Quads and Triangles reach the hardware.
enum class RenderFunc : int32_t { Direct = 1, Indexed = 3 };

/// What a vertex holds besides its position: a sum of these.
constexpr uint32_t kVertexColor = 0x10;
constexpr uint32_t kVertexTexCoords = 0x20;
constexpr uint32_t kVertexNormal = 0x40;
constexpr uint32_t kVertexAll = kVertexColor | kVertexTexCoords | kVertexNormal;

/// Colour is written whatever a context's flags say.
constexpr uint32_t kWriteColor = 0x0F;
constexpr uint32_t kWriteDepth = 0x10;

/// The faces that are dropped, by their winding on the screen. Models are counter-clockwise as seen from outside.
enum class CullType : int32_t { None = 0, Clockwise = 2, CounterClockwise = 3, All = 4 };

enum class DepthTestType : int32_t { Off, Never, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };
enum class BlendType : int32_t { Opaque = 0, Alpha = 1, Additive = 5, Subtractive = 6 };
enum class AlphaTestType : int32_t { Off = 0, Greater = 5 };
enum class _TEXTURE_FILTER : int32_t { Nearest, Linear };

/// The states that a render context stands for.
struct RenderStates {
    RenderType type = RenderType::Mesh;
    RenderFunc function = RenderFunc::Direct;
    uint32_t vertexFormat = 0;
    uint32_t flags = kWriteColor | kWriteDepth;
    CullType cull = CullType::None;
    DepthTestType depthTest = DepthTestType::Off;
    BlendType blend = BlendType::Opaque;
    AlphaTestType alphaTest = AlphaTestType::Off;  ///< Kept for the caller: this console applies no alpha test.
    uint32_t alphaReference = 0;
};

/// Drawing state that is converted for the hardware once, so that switching to it costs nothing.
/// Its creator owns it, and it is valid from ZRRender::CreateContext to DestroyContext.
struct RenderContext : RenderStates {
    WiiRenderContext* console = nullptr;
};
