/*
 * Translates render states into GX values once, at construction, so that Load only has to send
 * them. Load sets culling, the vertex description, blending and depth, and overwrites what the
 * previous context or a draw left in those registers. The setters leave some members alone, which
 * then keep the defaults from the class.
 */
#include "graphics/render/hal/WiiRenderContext.h"

#include "host/graphics/GXStages.h"

namespace {

/// A vertex with a normal and a colour can have its coordinates generated.
bool CanBeTextured(uint32_t format)
{
    return (format & kVertexTexCoords) || format == (kVertexNormal | kVertexColor);
}

GXAttrType AttributeTypeOf(RenderFunc function)
{
    switch (function) {
    case RenderFunc::Direct:
        return GXAttrType::Direct;
    case RenderFunc::Indexed:
        return GXAttrType::Index16;
    }
    return GXAttrType::None;
}

}  // namespace

// The other initialisers read the masked vertexFormat, so it has to be declared ahead of those
// members.
WiiRenderContext::WiiRenderContext(const RenderStates& states)
    : vertexFormat(states.vertexFormat & kVertexAll), layout(VertexLayout::Of(vertexFormat)),
      firstTexCoord(CanBeTextured(vertexFormat) ? 0 : kGXNone), draw(DrawFunctionFor(vertexFormat, Pose::Rest)),
      drawSkinned(DrawFunctionFor(vertexFormat, Pose::Deformed)), depthUpdate(states.flags & kWriteDepth)
{
    SetPrimitive(states.type, states.function);
    SetCulling(states.cull);
    SetBlending(states.blend);

    // GXCompare lists the same tests starting one lower, hence the subtraction. A value outside
    // Never to Always turns comparison off instead of being cast to a meaningless test.
    depthCompare = states.depthTest >= DepthTestType::Never && states.depthTest <= DepthTestType::Always;
    if (depthCompare)
        depthFunction = static_cast<GXCompare>(static_cast<int32_t>(states.depthTest) - 1);
}

void WiiRenderContext::Load(bool targetHasDepth) const
{
    // Components missing from the format are set to None, so the hardware does not expect data for
    // them in the vertex stream.
    const auto typeOf = [this](uint32_t component) {
        return vertexFormat & component ? attributeType : GXAttrType::None;
    };
    GXSetCullMode(cullMode);
    GXClearVtxDesc();
    GXSetVtxDesc(GXAttr::Position, attributeType);
    GXSetVtxDesc(GXAttr::Normal, typeOf(kVertexNormal));
    GXSetVtxDesc(GXAttr::Color0, typeOf(kVertexColor));
    GXSetVtxDesc(GXAttr::TexCoord0, typeOf(kVertexTexCoords));
    GXSetBlendMode(blendMode, sourceFactor, destinationFactor);
    // Without a depth buffer there is nothing to compare with, so the context's own depth settings
    // are passed over.
    if (targetHasDepth)
        GXSetZMode(depthCompare, depthFunction, depthUpdate);
    else
        GXSetZMode(false, GXCompare::Always, true);
}

// Meshes are drawn from 16-bit indices and lines and points from inline data, whatever the
// function says; only quads and triangles follow it.
void WiiRenderContext::SetPrimitive(RenderType type, RenderFunc function)
{
    switch (type) {
    case RenderType::Mesh:
    case RenderType::SkinnedMesh:
    case RenderType::MorphedMesh:
        verticesPerPrimitive = 3;
        attributeType = GXAttrType::Index16;
        break;
    case RenderType::Quads:
    case RenderType::Triangles:
        verticesPerPrimitive = type == RenderType::Quads ? 4 : 3;
        attributeType = AttributeTypeOf(function);
        break;
    case RenderType::Lines:
    case RenderType::Points:
        verticesPerPrimitive = type == RenderType::Lines ? 2 : 1;
        attributeType = GXAttrType::Direct;
        break;
    }
}

void WiiRenderContext::SetCulling(CullType type)
{
    // GX counts clockwise triangles as front faces, so culling clockwise ones means culling the
    // front.
    if (type == CullType::Clockwise)
        cullMode = GXCullMode::Front;
    else if (type == CullType::CounterClockwise)
        cullMode = GXCullMode::Back;
    else if (type == CullType::All)
        cullMode = GXCullMode::All;
}

void WiiRenderContext::SetBlending(BlendType type)
{
    if (type == BlendType::Alpha) {
        sourceFactor = GXBlendFactor::SourceAlpha;
        destinationFactor = GXBlendFactor::InverseSourceAlpha;
    } else if (type == BlendType::Additive || type == BlendType::Subtractive) {
        // Additive keeps the whole destination and adds the source to it. Subtract mode takes the
        // source from the destination and ignores both factors.
        blendMode = type == BlendType::Additive ? GXBlendMode::Blend : GXBlendMode::Subtract;
        destinationFactor = GXBlendFactor::One;
    }
}
