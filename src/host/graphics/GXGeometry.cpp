/*
 * Passes vertex layouts and vertices to the pipeline's vertex assembler, and keeps matrices,
 * culling and texture coordinate generation in the shared g_drawState. Whichever write completes a
 * draw gets a mesh back and draws it at once, so state meant for a draw has to be set before its
 * last vertex.
 */
#include "host/graphics/GXGeometry.h"

#include "host/graphics/pipeline/Pipeline.h"

#include <algorithm>

using host::g_drawState;

namespace {

host::VertexAssembler& Vertices()
{
    return host::Pipeline::Get().Vertices();
}

// The mesh is empty as long as the draw still lacks vertices.
void DrawIfComplete(const std::optional<host::Mesh>& mesh)
{
    if (mesh)
        host::Pipeline::Get().Draw(*mesh);
}

template <typename T>
void Write(T value)
{
    // The argument's type decides how many bytes are added: one for GXWriteU8, four for
    // GXWriteF32.
    DrawIfComplete(Vertices().Write(&value, sizeof value));
}

// The attribute must be tested first, because the counts share values: ColorRGBA, PositionXYZ and
// TexCoordST are all 1.
uint8_t ComponentCount(GXAttr attribute, GXCompCount count)
{
    if (attribute == GXAttr::Color0)
        return count == GXCompCount::ColorRGBA ? 4 : 3;
    return attribute == GXAttr::Position || attribute == GXAttr::Normal ? 3 : 2;
}

// The span's length decides how many rows are read, so the caller's matrix needs no more than
// that.
void LoadRows(const float matrix[][4], std::span<host::Float4> rows)
{
    for (size_t row = 0; row < rows.size(); ++row)
        std::ranges::copy(matrix[row], rows[row].begin());
}

size_t IndexOf(GXPosMtx slot)
{
    // Slots are numbered by rows, three to a matrix: Matrix1 is 3 and gives index 1.
    return static_cast<size_t>(slot) / 3;
}

}  // namespace

void GXClearVtxDesc()
{
    Vertices().ClearDescriptors();
}

void GXSetVtxDesc(GXAttr attribute, GXAttrType type)
{
    Vertices().GetAttribute(attribute).type = type;
}

void GXSetVtxAttrFmt(int format, GXAttr attribute, GXCompCount count, GXCompType type, uint8_t fractionBits)
{
    // Each attribute keeps an encoding per format, and GXBegin picks one by its number.
    Vertices().GetAttribute(attribute).encodings[format] = {ComponentCount(attribute, count), type, fractionBits};
}

void GXSetArray(GXAttr attribute, const void* base, uint32_t stride)
{
    auto& target = Vertices().GetAttribute(attribute);
    // Only the address is kept, so the array must stay in place until the last draw that indexes
    // it.
    target.array = static_cast<const uint8_t*>(base);
    target.stride = stride;
}

void GXBegin(GXPrimitive primitive, int format, uint32_t vertexCount)
{
    Vertices().Begin(primitive, format, vertexCount);
}

void GXWriteU8(uint8_t value)
{
    Write(value);
}

void GXWriteU16(uint16_t value)
{
    Write(value);
}

void GXWriteS16(int16_t value)
{
    Write(value);
}

void GXWriteF32(float value)
{
    Write(value);
}

void GXWriteIndices(std::span<const uint16_t> indices)
{
    DrawIfComplete(Vertices().WriteIndices(indices));
}

void GXWriteIndexSequence(uint32_t count)
{
    DrawIfComplete(Vertices().WriteIndexSequence(count));
}

void GXSetCullMode(GXCullMode mode)
{
    g_drawState.raster.cull = mode;
}

GXCullMode GXGetCullMode()
{
    return g_drawState.raster.cull;
}

void GXSetProjection(const float matrix[][4], GXProjectionType)
{
    LoadRows(matrix, g_drawState.uniforms.projection);
}

void GXLoadPosMtxImm(const float matrix[][4], GXPosMtx slot)
{
    LoadRows(matrix, g_drawState.positionMatrices[IndexOf(slot)]);
}

void GXLoadNrmMtxImm(const float matrix[][4], GXPosMtx slot)
{
    LoadRows(matrix, g_drawState.normalMatrices[IndexOf(slot)]);
}

void GXLoadTexMtxImm(const float matrix[][4], GXTexMtx slot, GXTexMtxType type)
{
    host::Rows3& rows = g_drawState.uniforms.textureMatrices[host::TextureMatrixIndex(slot)];
    // A 2 x 4 matrix leaves the slot's third row as it was.
    LoadRows(matrix, std::span(rows).first(type == GXTexMtxType::Matrix2x4 ? 2 : 3));
}

void GXSetCurrentMtx(GXPosMtx slot)
{
    g_drawState.currentMatrix = IndexOf(slot);
}

void GXSetNumTexGens(int count)
{
    // Clamped before it is narrowed: 256 would otherwise become 0.
    g_drawState.recipe.texGenCount = static_cast<uint8_t>(std::clamp(count, 0, host::kMaxTexGens));
}

// Replaces the whole entry, so leaving out the last two arguments also undoes an earlier
// normalisation or post matrix.
void GXSetTexCoordGen2(int coordinate, GXTexGenType type, GXTexGenSource source, GXTexMtx matrix, bool normalize,
                       GXTexMtx postMatrix)
{
    // A material of several passes generates kGXNone too, when its vertices have no coordinates.
    if (coordinate < host::kMaxTexGens)
        g_drawState.recipe.texGens[coordinate] = {type, source, matrix, normalize, postMatrix};
}
