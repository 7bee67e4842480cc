/*
 * Draws the border of a quad as a mesh that is filled anew for each draw. Register creates the
 * mesh, with room for the border's triangles, and binds the attributes; Update looks up the
 * texture when its name has changed. GFn_Shape::Render then calls RenderOutline with the quad's
 * own corners, so the line keeps no corners itself. Destroy unbinds the mesh.
 */
#include "engine/objects/interface/GLine.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/services/render/IRenderingList.h"

#include <algorithm>

namespace {

/// Two for each edge.
constexpr int32_t kTriangles = 8;

// In the order of GCorners: top left, top right, bottom right, bottom left, with y growing
// downwards. Another order would push corners across the quad.
constexpr GCorners kOutwards{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

void GLine_Register(GObject& object, GDataSet& set)
{
    GFn_Line(object, set).Register();
}

void GLine_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Line(object, set).Update();
}

void GLine_Destroy(GObject& object, GDataSet& set)
{
    GFn_Line(object, set).GetMesh()->unbindMesh();
}

// Both rings count, because a negative scale can turn the quad over and put the outer ring inside
// the inner one.
IRect BoundsOf(const GCorners& inner, const GCorners& outer)
{
    IRect box{inner[0], inner[0]};
    for (const GCorners* ring : {&inner, &outer}) {
        for (const Vector2& point : *ring) {
            box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
            box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
        }
    }
    return box;
}

}  // namespace

const GDataSetCallbacks GLine::m_callbacks = {
    .Register = GLine_Register,
    .Update = GLine_Update,
    .GetPriority = GFn_Line::GetPriority,
    .Destroy = GLine_Destroy,
};

void GFn_Line::Register()
{
    GLine& line = Data();
    line.mesh.createNewMesh(IMeshKind::Gui, kTriangles, kWithPCU);

    GSurface& surface = line.surface;
    Bind("lnthick", line.thickness);
    Bind("lnclr", surface.color);
    line.textureNameIndex = Bind("lntex", surface.textureName, kAttributeTextureName);
    Bind("lnalpha", surface.alpha);
    Bind("lnproj", surface.projection);
    Bind("lcrfrm", surface.frame);
    Bind("lnfrmw", surface.frameSize.x);
    Bind("lnfrmh", surface.frameSize.y);
    Bind("lhtxoff", surface.textureOffset.x);
    Bind("lvtxoff", surface.textureOffset.y);
}

void GFn_Line::Update()
{
    if (TakeChanged(Data().textureNameIndex))
        setTexture(Data().surface.textureName);
}

void GFn_Line::RenderOutline(IRenderingList& list, const GCorners& corners, const GFn_2DTransform& transform)
{
    GLine& line = Data();
    const Vector2 scale = transform.GetScale();
    GCorners inner;
    GCorners outer;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The thickness is added after the scaling, so it stays as given: a corner at (-50, -50)
        // with scale 2 and thickness 3 has its inner point at (-100, -100) and its outer one at
        // (-103, -103).
        inner[i] = {corners[i].x * scale.x, corners[i].y * scale.y};
        outer[i] = inner[i] + kOutwards[i] * static_cast<float>(line.thickness);
    }
    const IRect box = BoundsOf(inner, outer);
    const Color color = line.surface.VertexColor();

    line.mesh.resetDynamicMesh();
    line.mesh.lockVertexBuffer();
    line.mesh.useLocalLight(true);
    for (size_t i = 0; i < corners.size(); ++i) {
        // The last corner joins up with the first. Each edge is two triangles of three vertices,
        // so the four edges fill the 8 triangles the mesh was created with.
        const size_t j = (i + 1) % corners.size();
        for (const Vector2& point : {outer[i], inner[j], inner[i], outer[i], outer[j], inner[j]}) {
            const Vector2 texCoords = CalculateUV(point, box.min, box.max, GProjection::Stretch);
            line.mesh.addVertex({.position = {point.x, point.y, 0.0f}, .texCoords = texCoords, .color = color},
                                kWithPCU);
        }
    }
    line.mesh.unlockVertexBuffer();
    list.AddRenderingObject_2DMesh(line.mesh, transform.GetOrientation_Final(), line.surface.texture,
                                   transform.getPriority());
}

Vector2 GFn_Line::CalculateUV(const Vector2& point, const Vector2& boxMin, const Vector2& boxMax, GProjection mode)
{
    GSurface& surface = Data().surface;
    if (!surface.IsTextured())
        return {0, 0};

    const Vector2 frameStart = surface.LocateFrame();
    if (mode != GProjection::Stretch) {
        // The frame's start comes first here, unlike in a quad's texels; in float the order shows in the last bit.
        const Vector2 texel{point.x / surface.textureSize.x, point.y / surface.textureSize.y};
        return frameStart + surface.textureOffset + surface.frameSize * 0.5f + texel;
    }
    // For a frame 0.25 wide and a box from -100 to 100, a point at x = 0 lies halfway, 0.125 past
    // the frame's start.
    return frameStart + Vector2{surface.frameSize.x * (point.x - boxMin.x) / (boxMax.x - boxMin.x),
                                surface.frameSize.y * (point.y - boxMin.y) / (boxMax.y - boxMin.y)};
}
