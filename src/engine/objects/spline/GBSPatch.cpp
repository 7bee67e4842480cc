/*
 * Backs two kinds of curved patch, one in the world and one in the interface, and feeds both to
 * the rendering list. Callback templates wrap the object and its data set in a short-lived view
 * and forward to it. Registration lays out a flat grid of control points, makes a mesh and binds
 * the attributes, keeping the indices that Update needs to notice changes. Update turns those
 * changes into a texture, a new mesh or a dirty mark, and Draw passes on the result.
 */
#include "engine/objects/spline/GBSPatch.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingList.h"
#include "platform/util/ReadFields.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

// The view lasts for this one call, so whatever must outlive it belongs in the record behind
// Data().
template <class View>
void GBSPatch_Register(GObject& object, GDataSet& set)
{
    View(object, set).Register();
}

template <class View>
void GBSPatch_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    View(object, set).Update();
}

template <class View>
bool GBSPatch_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    return View(object, set).Draw(list);
}

/// A spawned patch keeps the flat grid that it starts with.
template <class View>
void GBSPatch_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    int index = 0;
    for (Vector& p : View(object, set).Data().patch.points) {
        // Points are read in storage order, the same order in which they are printed. The printed
        // label is row letter, then column letter: index 6 gives "BC", as 6 / 4 is 1 and 6 % 4 is
        // 2.
        if (tag.readFrom)
            p = ReadVector(*tag.readFrom);
        else if (tag.printTo)
            std::fprintf(tag.printTo, "\t%c%c: %.2f %.2f %.2f %.2f\n", 'A' + index / 4, 'A' + index % 4, p.x, p.y, p.z,
                         p.w);
        ++index;
    }
}

template <class View>
void GBSPatch_Destroy(GObject& object, GDataSet& set)
{
    View(object, set).Data().mesh.unbindMesh();
}

template <class View>
int32_t GBSPatch_GetPriority()
{
    return View::m_iPriority;
}

// One table is made for each view type, so both patches share this wiring. Designated initializers
// have to follow the order in which GDataSetCallbacks declares its members.
template <class View>
constexpr GDataSetCallbacks kPatchCallbacks = {
    .Register = GBSPatch_Register<View>,
    .Update = GBSPatch_Update<View>,
    .Render = GBSPatch_Render<View>,
    .GetPriority = GBSPatch_GetPriority<View>,
    .Destroy = GBSPatch_Destroy<View>,
    .HandleCustomTag = GBSPatch_HandleCustomTag<View>,
};

// The first index steps x upwards, the second steps y downwards. With 3 and 1, point 0 is (-3, 3),
// point 5 is (-1, 1) and point 15 is (3, -3).
GSplinePatch FlatGrid(float outer, float inner)
{
    const float steps[] = {-outer, -inner, inner, outer};
    GSplinePatch grid;
    for (int i = 0; i < 16; ++i)
        grid.points[i] = {steps[i / 4], -steps[i % 4], 0.0f, 1.0f};
    return grid;
}

/// With no cells, or more than there is memory for, the mesh is left unbound and nothing is drawn.
void CreateMesh(GPatchSurface& surface, IMeshKind kind)
{
    // Each cell takes two triangles, so 3 divisions give 18. The product is formed in float
    // because the square of a large count, such as 50000, would overflow int32_t before Saturate
    // could limit it.
    const float triangles = 2.0f * static_cast<float>(surface.divisions) * static_cast<float>(surface.divisions);
    surface.mesh.createNewMesh(kind, Saturate(triangles), kWithPosition | kWithTexCoords | kWithNormal);
}

}  // namespace

const GDataSetCallbacks GBSPatch::m_callbacks = kPatchCallbacks<GFn_BSPatch>;
const GDataSetCallbacks GBSPatch2D::m_callbacks = kPatchCallbacks<GFn_BSPatch2D>;

void GFn_BSPatch::Register()
{
    GBSPatch& surface = Data();
    // Control points spaced evenly, here 2 units apart, keep the cells of the flat Bezier surface
    // equal in size. The 2D grid does the same with 10.7, about a third of 32.
    surface.patch = FlatGrid(3.0f, 1.0f);
    CreateMesh(surface, IMeshKind::Triangles);

    surface.colorIndex = Bind("pcolor", surface.color);
    surface.divisionsIndex = Bind("divs", surface.divisions);
    surface.alphaIndex = Bind("palpha", surface.alpha);
    surface.textureIndex = Bind("ptex", surface.textureName);
}

void GFn_BSPatch::Update()
{
    GBSPatch& surface = Data();
    // A name that finds no texture leaves the former one in place, unlike setTexture, which clears
    // it first.
    if (ITexture found;
        TakeChanged(surface.textureIndex) && IMidLayer::connectToTextureMan().getTexture(surface.textureName, found))
        surface.texture = found;
    // Or-ing keeps a mark left by an earlier update, and |= does not short-circuit, so TakeChanged
    // runs even when the surface is already dirty.
    surface.dirty |= TakeChanged(surface.colorIndex);
    surface.dirty |= TakeChanged(surface.alphaIndex);
    // The triangle count depends on the divisions, so the mesh itself has to be made again and
    // then filled.
    if (TakeChanged(surface.divisionsIndex)) {
        CreateMesh(surface, IMeshKind::Triangles);
        surface.dirty = true;
    }
}

bool GFn_BSPatch::Draw(IRenderingList& list) const
{
    GBSPatch& surface = Data();
    const GFn_Transform transform(Object());
    if (surface.alpha == 0.0f || !transform)
        return false;

    Matrix4 world = transform.GetOrientation(GSpace::World);
    // Only the three axes are stretched; the position stays. A scale of 2 on x makes the 6 units
    // of the starting grid span 12.
    for (int axis = 0; axis < 3; ++axis)
        world.Axis(axis) *= transform.GetScale()[axis];
    const Color color = Color::FromPacked(surface.color);
    const auto fraction = [](uint8_t component) { return static_cast<float>(component) / 255.0f; };
    return list.AddRenderingObject_Patch(surface.patch, surface.divisions, surface.mesh, world, surface.texture,
                                         fraction(color.r), fraction(color.g), fraction(color.b), surface.alpha,
                                         surface.dirty);
}

void GFn_BSPatch2D::Register()
{
    GBSPatch2D& surface = Data();
    surface.patch = FlatGrid(32.0f, 10.7f);
    CreateMesh(surface, IMeshKind::Gui);

    surface.colorIndex = Bind("pclr2D", surface.color);
    surface.divisionsIndex = Bind("divs2D", surface.divisions);
    surface.alphaIndex = Bind("palph2D", surface.alpha);
    surface.textureIndex = Bind("ptex2D", surface.textureName);
    surface.polledIndex[0] = Bind("pprojec", surface.projection);
    surface.polledIndex[1] = Bind("pprior", surface.priority);
    // The indices of these five are not kept, so Update sees no change in them.
    Bind("spcrfrm", surface.frame);
    Bind("spfrmw", surface.frameSize.x);
    Bind("spfrmh", surface.frameSize.y);
    Bind("sphtxof", surface.textureOffset.x);
    Bind("spvtxof", surface.textureOffset.y);
}

void GFn_BSPatch2D::Update()
{
    GBSPatch2D& surface = Data();
    if (TakeChanged(surface.textureIndex)) {
        setTexture(surface.textureName);
        surface.dirty = true;
    }
    // None of these needs a new mesh object, so a change only marks the surface dirty.
    for (const GAttributeIndex index :
         {surface.colorIndex, surface.alphaIndex, surface.polledIndex[0], surface.polledIndex[1]})
        surface.dirty |= TakeChanged(index);
    if (TakeChanged(surface.divisionsIndex)) {
        CreateMesh(surface, IMeshKind::Gui);
        surface.dirty = true;
    }
}

bool GFn_BSPatch2D::Draw(IRenderingList& list) const
{
    const GFn_2DTransform transform(Object());
    if (!list.IsFirstList() || GetAlpha() == 0.0f || !transform)
        return false;
    // The list receives the view and reads the surface through its getters, where the world patch
    // hands over separate values.
    return list.AddRenderingObject_Patch2D(*this, nullptr,
                                           transform.GetOrientation_Final(GSpace::World, GScale::Apply));
}

void GFn_BSPatch2D::setTexture(const char* name)
{
    GBSPatch2D& surface = Data();
    // Cleared before the lookup, so that a failed one cannot leave the old texture showing. The
    // stored name is replaced only on success.
    surface.texture.Init();
    if (ITexture found; IMidLayer::connectToTextureMan().getTexture(name, found)) {
        surface.texture = found;
        String::Copy(surface.textureName, name);
    }
}

Vector2 GFn_BSPatch2D::CalculateUV(const Vector3& position, const Vector2& min, const Vector2& max,
                                   GBSPatch2D::Projection mode) const
{
    const GBSPatch2D& surface = Data();
    Vector2 inFrame;
    if (mode == GBSPatch2D::Projection::Stretched) {
        // `min` and `max` must differ on both axes, since their difference is the divisor. From
        // -32 to 32, a position of 0 gives 0.5.
        inFrame = {(position.x - min.x) / (max.x - min.x), (position.y - min.y) / (max.y - min.y)};
    } else {
        // Without a texture the size is 0 and these are not finite, but then nothing reads them.
        const auto flat = [](float place, int32_t texels, float offset) {
            const auto size = static_cast<float>(texels);
            // Half the size moves the origin to the middle of the texture: with 64 texels and no
            // offset, place 0 gives 0.5 and place 32 gives 1.
            return (place + 0.5f * size + size * offset) / size;
        };
        inFrame = {flat(position.x, GetTextureWidth(), surface.textureOffset.x),
                   flat(position.y, GetTextureHeight(), surface.textureOffset.y)};
    }

    // A frame wider than the sheet leaves a row of one frame, where the integer part of its reciprocal is 0.
    const auto [width, height] = surface.frameSize;
    // With frames of 0.25 by 0.5 there are 4 in a row, so frame 5 is in column 1 of row 1. The
    // middle of that frame is then at (0.375, 0.75).
    const int32_t perRow = std::max(Saturate(1.0f / width), 1);
    const int32_t column = surface.frame % perRow;
    const int32_t row = surface.frame / perRow;
    return {width * column + width * inFrame.x, height * row + height * inFrame.y};
}
