#include "graphics/render/hal/MeshDrawing.h"

#include "graphics/geometry/Geo.h"
#include "graphics/render/hal/HALRender.h"
#include "host/graphics/GXGeometry.h"
#include "host/graphics/GXPixels.h"

namespace {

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
    const GeoMesh& mesh = part.GetMesh();
    if (mesh.indices.empty())
        return;
    const GeoVertex& rest = mesh.vertices[0];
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

template <Pose Shape>
constexpr DrawFunction kDrawFunctions[] = {
    DrawIdxTriStr<0x00, Shape>, DrawIdxTriStr<0x10, Shape>, DrawIdxTriStr<0x20, Shape>, DrawIdxTriStr<0x30, Shape>,
    DrawIdxTriStr<0x40, Shape>, DrawIdxTriStr<0x50, Shape>, DrawIdxTriStr<0x60, Shape>, DrawIdxTriStr<0x70, Shape>,
};

}  // namespace

DrawFunction DrawFunctionFor(uint32_t vertexFormat, Pose pose)
{
    const uint32_t index = (vertexFormat & kVertexAll) / kVertexColor;
    return pose == Pose::Rest ? kDrawFunctions<Pose::Rest>[index] : kDrawFunctions<Pose::Deformed>[index];
}
