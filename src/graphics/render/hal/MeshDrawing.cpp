/*
 * Draws one part's indexed triangle strip, with a separate function compiled for each mix of
 * vertex components and each pose. DrawFunctionFor turns a vertex format into an index into one of
 * two tables, so the choice is made once and the draw itself tests no format bits. Each draw
 * function points the GX arrays at the mesh's interleaved vertices, loads the texture if there are
 * coordinates, and then sends the indices.
 */
#include "graphics/render/hal/MeshDrawing.h"

#include "graphics/geometry/Geo.h"
#include "graphics/render/hal/HALRender.h"
#include "host/graphics/GXGeometry.h"
#include "host/graphics/GXPixels.h"

namespace {

// The texture is dereferenced unchecked, so a part drawn with texture coordinates must have one.
// For plain meshes, a texture with alpha turns depth writes off, so that see-through texels do not
// hide what is drawn behind them later. This replaces the render context's depth mode and lasts
// until the mode is set again.
void LoadTextureOf(HALRender& render, const SubGeo& part)
{
    Texture& texture = *part.GetTexture(0);
    if (texture.HasAlphaChannel() && render.GetCurrentContext()->type == RenderType::Mesh)
        GXSetZMode(true, GXCompare::LessOrEqual, false);
    render.LoadFirstTexture(texture, part.GetWrapMode(0));
}

template <uint32_t Format, Pose Shape>
void DrawIdxTriStr(HALRender& render, const SubGeo& part)
{
    // The empty test has to come before vertices[0] and deformed[0] are touched.
    const GeoMesh& mesh = part.GetMesh();
    if (mesh.indices.empty())
        return;
    const GeoVertex& rest = mesh.vertices[0];
    // Only position and normal come from the deformed array. Skinning writes nothing else there,
    // so colour and coordinates are read from the rest vertices in both poses.
    const GeoVertex& posed = Shape == Pose::Deformed ? mesh.deformed[0] : rest;

    GXSetArray(GXAttr::Position, &posed.position, sizeof(GeoVertex));
    if constexpr ((Format & kVertexNormal) != 0)
        GXSetArray(GXAttr::Normal, &posed.normal, sizeof(GeoVertex));
    if constexpr ((Format & kVertexColor) != 0)
        GXSetArray(GXAttr::Color0, &rest.color, sizeof(GeoVertex));
    if constexpr ((Format & kVertexTexCoords) != 0) {
        LoadTextureOf(render, part);
        GXSetArray(GXAttr::TexCoord0, &rest.texCoord, sizeof(GeoVertex));
    }
    GXBegin(GXPrimitive::TriangleStrip, HALRender::kFloatVertices, mesh.indices.size());
    GXWriteIndices(mesh.indices);
}

// The sixteen draw functions, by what a vertex holds besides its position, and by the pose of its mesh.
constexpr DrawFunction DrawIdxTriStrPos = DrawIdxTriStr<0x00, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosClr = DrawIdxTriStr<0x10, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosTex = DrawIdxTriStr<0x20, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosClrTex = DrawIdxTriStr<0x30, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosNrm = DrawIdxTriStr<0x40, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosNrmClr = DrawIdxTriStr<0x50, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosNrmTex = DrawIdxTriStr<0x60, Pose::Rest>;
constexpr DrawFunction DrawIdxTriStrPosNrmClrTex = DrawIdxTriStr<0x70, Pose::Rest>;
constexpr DrawFunction DrawIdxDefTriStrPos = DrawIdxTriStr<0x00, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosClr = DrawIdxTriStr<0x10, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosTex = DrawIdxTriStr<0x20, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosClrTex = DrawIdxTriStr<0x30, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosNrm = DrawIdxTriStr<0x40, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosNrmClr = DrawIdxTriStr<0x50, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosNrmTex = DrawIdxTriStr<0x60, Pose::Deformed>;
constexpr DrawFunction DrawIdxDefTriStrPosNrmClrTex = DrawIdxTriStr<0x70, Pose::Deformed>;

// By the vertex format divided by kVertexColor.
constexpr DrawFunction kRestDraws[] = {
    DrawIdxTriStrPos,    DrawIdxTriStrPosClr,    DrawIdxTriStrPosTex,    DrawIdxTriStrPosClrTex,
    DrawIdxTriStrPosNrm, DrawIdxTriStrPosNrmClr, DrawIdxTriStrPosNrmTex, DrawIdxTriStrPosNrmClrTex,
};
// Must keep the order of kRestDraws, as one index serves both tables.
constexpr DrawFunction kDeformedDraws[] = {
    DrawIdxDefTriStrPos,    DrawIdxDefTriStrPosClr,    DrawIdxDefTriStrPosTex,    DrawIdxDefTriStrPosClrTex,
    DrawIdxDefTriStrPosNrm, DrawIdxDefTriStrPosNrmClr, DrawIdxDefTriStrPosNrmTex, DrawIdxDefTriStrPosNrmClrTex,
};

}  // namespace

DrawFunction DrawFunctionFor(uint32_t vertexFormat, Pose pose)
{
    // Normal and coordinates make 0x60, and 0x60 / 0x10 = 6 picks the PosNrmTex entry. The mask
    // drops other bits, which could index past the eight entries.
    const uint32_t index = (vertexFormat & kVertexAll) / kVertexColor;
    return pose == Pose::Rest ? kRestDraws[index] : kDeformedDraws[index];
}
