#pragma once

// Vertices, the matrices that place them, and the texture coordinates that are generated from them.

#include <cstdint>
#include <span>

/// A vertex gives its attributes in this order.
enum class GXAttr : uint8_t { Position = 9, Normal = 10, Color0 = 11, TexCoord0 = 13, TexCoord1 = 14 };

/// How a vertex gives an attribute. An absent colour reads as opaque white, anything else as zeros.
enum class GXAttrType : uint8_t { None = 0, Direct = 1, Index16 = 3 };

enum class GXCompCount : uint8_t { PositionXYZ = 1, NormalXYZ = 0, ColorRGB = 0, ColorRGBA = 1, TexCoordST = 1 };
enum class GXCompType : uint8_t { RGB8 = 1, U16 = 2, S16 = 3, F32 = 4, RGBA8 = 5 };
enum class GXPrimitive : uint8_t { Quads = 0x80, Triangles = 0x90, TriangleStrip = 0x98 };
enum class GXCullMode : uint8_t { None = 0, Front = 1, Back = 2, All = 3 };
enum class GXProjectionType : uint8_t { Perspective = 0, Orthographic = 1 };

void GXClearVtxDesc();
void GXSetVtxDesc(GXAttr attribute, GXAttrType type);

/// Describes an attribute in one of the vertex formats 0 to 7.
void GXSetVtxAttrFmt(int format, GXAttr attribute, GXCompCount count, GXCompType type, uint8_t fractionBits);
void GXSetArray(GXAttr attribute, const void* base, uint32_t stride);

/// Starts a draw, which ends with its last vertex. By then the host has taken its own copy of the vertices.
void GXBegin(GXPrimitive primitive, int format, uint32_t vertexCount);

/// One component of a direct attribute, or (U16) one attribute's index.
void GXWriteU8(uint8_t value);
void GXWriteU16(uint16_t value);
void GXWriteS16(int16_t value);
void GXWriteF32(float value);

/// The fast way to give indexed vertices: each index serves every attribute of its vertex.
void GXWriteIndices(std::span<const uint16_t> indices);
/// Likewise, for the indices 0, 1, ... count - 1.
void GXWriteIndexSequence(uint32_t count);

/// Does nothing: the host reads the arrays afresh for every draw.
inline void GXInvalidateVtxCache() {}

void GXSetCullMode(GXCullMode mode);
GXCullMode GXGetCullMode();

/// Takes the whole 4 x 4 matrix, whatever the type says.
void GXSetProjection(const float matrix[][4], GXProjectionType type);

enum class GXPosMtx : uint8_t { Matrix0 = 0, Matrix1 = 3 };
enum class GXTexMtx : uint8_t {
    Matrix0 = 30,
    Matrix1 = 33,
    Matrix2 = 36,
    Identity = 60,
    Post0 = 64,
    PostIdentity = 125
};
enum class GXTexMtxType : uint8_t { Matrix3x4 = 0, Matrix2x4 = 1 };

/// These read three rows (two for a 2 x 4 texture matrix). Normals are normalised after their matrix.
void GXLoadPosMtxImm(const float matrix[][4], GXPosMtx slot);
void GXLoadNrmMtxImm(const float matrix[][4], GXPosMtx slot);
void GXLoadTexMtxImm(const float matrix[][4], GXTexMtx slot, GXTexMtxType type);

/// Chooses the position and normal matrices that draws use; Matrix0 at first.
void GXSetCurrentMtx(GXPosMtx slot);

enum class GXTexGenType : uint8_t {
    Matrix3x4 = 0,  ///< Projective: s and t are divided by the third row's result.
    Matrix2x4 = 1,
    Emboss = 2,  ///< An earlier coordinate, shifted by up to kGXEmbossShift towards light 0 as it lies on the screen.
    Color = 10,  ///< The red and green of lighting channel 0.
};
constexpr float kGXEmbossShift = 1.0f / 64;

/// Positions and normals enter as the vertex gives them, with a fourth component of 1; coordinates as (s, t, 1, 1).
enum class GXTexGenSource : uint8_t { Position = 0, Normal = 1, TexCoord0 = 4, TexCoord1 = 5, Color0 = 19 };

/// The source of an Emboss coordinate is the number of the generated coordinate that it shifts.
constexpr GXTexGenSource GXEmbossSource(int coordinate)
{
    return static_cast<GXTexGenSource>(coordinate);
}

/// Generated coordinates are numbered 0 to 7. One that is not below the count reads as (0, 0).
void GXSetNumTexGens(int count);
void GXSetTexCoordGen2(int coordinate, GXTexGenType type, GXTexGenSource source, GXTexMtx matrix,
                       bool normalize = false, GXTexMtx postMatrix = GXTexMtx::PostIdentity);

/// These do nothing: there is no primitive of points or lines. Sizes are in sixths of a pixel.
inline void GXSetPointSize(uint8_t /*size*/, int /*textureOffset*/) {}
inline void GXSetLineWidth(uint8_t /*width*/, int /*textureOffset*/) {}
