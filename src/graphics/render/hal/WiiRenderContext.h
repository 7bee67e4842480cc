#pragma once

#include "graphics/render/RenderListInfo.h"
#include "graphics/render/hal/MeshDrawing.h"
#include "host/graphics/GXGeometry.h"
#include "host/graphics/GXPixels.h"

/// A render context as the hardware wants it. States that it does not know cull nothing, and neither blend nor test.
struct WiiRenderContext {
    explicit WiiRenderContext(const RenderStates& states);

    /// Loads the culling, the vertex description, the blending and the use of depth.
    void Load(bool targetHasDepth) const;

    uint32_t vertexFormat;
    VertexLayout layout;
    uint32_t verticesPerPrimitive = 0;
    GXAttrType attributeType = GXAttrType::None;  ///< Of every attribute that is present.
    int firstTexCoord;                            ///< The first colour stage's; kGXNone if it has none.

    DrawFunction draw;
    DrawFunction drawSkinned;

    GXCullMode cullMode = GXCullMode::None;
    GXBlendMode blendMode = GXBlendMode::Blend;
    GXBlendFactor sourceFactor = GXBlendFactor::One;
    GXBlendFactor destinationFactor = GXBlendFactor::Zero;
    bool depthCompare = false;
    GXCompare depthFunction = GXCompare::Never;
    bool depthUpdate;

private:
    void SetPrimitive(RenderType type, RenderFunc function);
    void SetCulling(CullType type);
    void SetBlending(BlendType type);
};
