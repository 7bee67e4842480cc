/*
 * Draws a quad with a colour and perhaps a texture, and can serve as an aiming marker. Update
 * looks after the texture name and, if asked, casts the aiming ray. Render places the quad over a
 * world point when the object has a 3D transform, or else by its 2D one, and lets a line on the
 * same object draw its border. Both ways of drawing go through SubmitQuad. The corners are not
 * bound as attributes: HandleCustomTag reads, prints and copies them.
 */
#include "engine/objects/interface/GShape.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/interface/GLine.h"
#include "engine/script/GInterpolator.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/render/GFrustum.h"
#include "engine/services/render/IRenderingList.h"
#include "platform/util/ByteReader.h"

namespace {

constexpr int32_t kTextureTries = 2;

constexpr float kAimRange = 150.0f;
constexpr float kAimSeconds = 0.1f;  // for the marker to reach its target

/// Of a quad that follows a point of the world.
constexpr int32_t kScreenModePriority = 500;

void GShape_Register(GObject& object, GDataSet& set)
{
    GFn_Shape(object, set).Register();
}

void GShape_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Shape(object, set).Update();
}

bool GShape_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum& frustum, int32_t, bool)
{
    GFn_Shape(object, set).Render(list, frustum);
    return true;
}

void GShape_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_Shape(object, set).HandleCustomTag(tag);
}

/// There is no division by w, so only an orthographic camera puts the quad exactly over the point.
Vector2 ProjectToScreen(Vector3 point, const IRenderingList& list)
{
    const IRenderTarget& target = list.GetRenderTarget();
    Matrix4 toClip = list.GetViewMatrix();
    toClip.Invert();
    toClip.CatProjection(target.GetProjectionMat());
    toClip.TransformVector(point);

    const IViewPort view = target.GetViewport();
    // From -1..1 to the viewport, with y turned over because the screen counts downwards. In a
    // viewport of 640 by 480 at the origin, (0.5, 0.5) gives x = 480 and y = 480 - 360 = 120.
    return {view.x + (0.5f + 0.5f * point.x) * view.width,
            view.y + view.height - (0.5f + 0.5f * point.y) * view.height};
}

GCorners TexCoordsOf(GSurface& surface, GCorners corners)
{
    if (!surface.IsTextured())
        return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

    if (surface.projection == GProjection::Stretch) {
        // A frame 0.25 wide that starts at 0.5, with an offset of 0.1, runs from 0.6 to 0.85.
        const Vector2 min = surface.textureOffset + surface.LocateFrame();
        const Vector2 max = min + surface.frameSize;
        return {{min, {max.x, min.y}, max, {min.x, max.y}}};
    }
    for (Vector2& corner : corners)
        corner = surface.ProjectTexel(corner);
    return corners;
}

void SubmitQuad(IRenderingList& list, const char* name, GSurface& surface, const GCorners& corners,
                const Matrix3* matrix, int32_t priority)
{
    const GCorners texCoords = TexCoordsOf(surface, corners);
    const auto vertex = [&, color = surface.VertexColor()](GCorner at) {
        return IVertex{.position = {corners[at].x, corners[at].y, 0.0f}, .texCoords = texCoords[at], .color = color};
    };
    // An offset can push coordinates past 1, for example to 0.3..1.3 for a whole texture, so the
    // texture has to repeat then.
    const bool repeat = surface.projection == GProjection::TexelsWrapped || surface.textureOffset != Vector2{0, 0};
    // The vertices go out row by row, whereas GCorners goes round the quad; hence they are picked
    // by name.
    list.AddRenderingObject_2D(name, {vertex(kTopLeft), vertex(kTopRight), vertex(kBottomLeft), vertex(kBottomRight)},
                               matrix, {.priority = priority, .texture = surface.texture, .repeat = repeat});
}

}  // namespace

const GDataSetCallbacks GShape::m_callbacks = {
    .Register = GShape_Register,
    .Update = GShape_Update,
    .Render = GShape_Render,
    .GetPriority = GFn_Shape::GetPriority,
    .HandleCustomTag = GShape_HandleCustomTag,
};

void GFn_Shape::Register()
{
    GShape& shape = Data();
    GSurface& surface = shape.surface;
    Bind("closed", shape.closed);
    shape.textureNameIndex = Bind("shptex", surface.textureName, kAttributeTextureName);
    Bind("shpclr", surface.color);
    Bind("shpalph", surface.alpha);
    Bind("shpproj", surface.projection);
    Bind("scrfrm", surface.frame);
    Bind("shpfrmw", surface.frameSize.x);
    Bind("shpfrmh", surface.frameSize.y);
    Bind("shtxoff", surface.textureOffset.x);
    Bind("svtxoff", surface.textureOffset.y);
    Bind("shpSTC", shape.aimMarker);
    DataSet().flags |= kDataSetRegistered;
}

void GFn_Shape::Update()
{
    FollowTextureName();
    if (Data().aimMarker)
        MarkAim();
}

void GFn_Shape::MarkAim()
{
    const GFn_Transform aimer(Object().GetParent());
    if (!aimer)
        return;
    const Matrix4& pose = aimer.GetOrientation(GSpace::World);
    Ray ray = Ray::From(pose.Position(), pose.Axis(2), kAimRange);
    Vector plane;
    GObject* target = nullptr;
    if (!IMidLayer::connectToCollisionMan().RayCollided(ray, plane, nullptr, nullptr, &target))
        return;

    const bool destructible = target && target->HasSet(GSetType::Destructible);
    Object().SetAttrib_Color("shpclr", (destructible ? Color::Red : Color::White).Packed());
    // The interpolator is handed the bits of the float, not its value: 1.0 goes in as 0x3F800000,
    // where a plain cast would give 1.
    if (GAttribute* distance = Object().GetAttribute("tz"))
        g_interpolator.Interpolate(*distance, std::bit_cast<int32_t>(ray.resultDistance), kAimSeconds);
}

// A name that is found stays marked as changed, so the quad follows its texture while sets come and go. Each search
// for a missing one goes to the disc, so that is soon given up.
void GFn_Shape::FollowTextureName()
{
    GShape& shape = Data();
    GAttribute& name = Attribute(shape.textureNameIndex);
    if (!(name.flags & kAttributeChanged))
        return;
    if (shape.textureRetries == 0)
        shape.textureRetries = kTextureTries;
    // With two tries, the first miss leaves 1 and the second 0, which clears the flag and ends the
    // search until the name is marked as changed again. A find leaves the count alone.
    if (!setTexture(shape.surface.textureName) && --shape.textureRetries == 0)
        name.TakeChanged();
}

void GFn_Shape::Render(IRenderingList& list, const GFrustum& frustum)
{
    GShape& shape = Data();
    if (!list.IsFirstList() || shape.surface.alpha == 0.0f)
        return;

    const GFn_2DTransform flat(Object());
    if (const GFn_Transform transform{Object()}) {
        const Vector3 position = transform.GetWorldPos();
        // Only the centre is tested, so the whole quad goes when its point leaves the view, even
        // if a corner would still show.
        if (!frustum.pointInFrustum(position))
            return;
        const Vector2 centre = ProjectToScreen(position, list);
        const Vector3 scale = transform.GetScale();
        // A copy, since these corners end up in screen coordinates and the record must keep its
        // own. With the centre at (320, 240) and scale 2, (-10, -10) becomes (300, 220). They need
        // no matrix after that.
        GCorners corners = shape.corners;
        for (Vector2& corner : corners)
            corner = centre + Vector2{corner.x * scale.x, corner.y * scale.y};
        SubmitQuad(list, Object().GetName(), shape.surface, corners, nullptr, kScreenModePriority);
    } else if (flat) {
        const Matrix3 matrix = flat.GetOrientation_Final(GSpace::World, GScale::Apply);
        SubmitQuad(list, Object().GetName(), shape.surface, shape.corners, &matrix, flat.getPriority());
    }

    // RenderOutline scales the corners itself, so it gets them unscaled.
    if (GFn_Line line{Object()}; line && flat)
        line.RenderOutline(list, shape.corners, flat);
}

void GFn_Shape::HandleCustomTag(const GCustomTag& tag)
{
    GCorners& corners = Data().corners;
    if (ByteReader* in = tag.readFrom) {
        // Eight floats in the order TL, TR, BR, BL. Braces evaluate from left to right, so x is
        // read before y; the arguments of an ordinary call would not promise that.
        for (Vector2& corner : corners)
            corner = {in->F32(), in->F32()};
    } else if (tag.printTo) {
        constexpr const char* kLabels[] = {"TL", "TR", "BR", "BL"};
        for (size_t i = 0; i < corners.size(); ++i)
            std::fprintf(tag.printTo, "\t%s: %.2f %.2f\n", kLabels[i], corners[i].x, corners[i].y);
    } else if (const GFn_Shape copy{tag.copyTo}) {
        copy.Data().corners = corners;
    }
}
