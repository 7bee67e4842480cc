/*
 * Turns a mesh set into draw calls, in steps that hand over to one another through the set's
 * record. Register binds the attributes and keeps the index of each name attribute, which Update
 * later uses to reload only the geometries whose name has changed. Rendering then measures a box
 * round the drawn submeshes, offers it to the rooms, tests it against the view and submits the
 * submeshes one by one. The free functions at the top only wrap the object and its set in a
 * GFn_Mesh for the callback table.
 */
#include "engine/objects/view/GMesh.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingList.h"

#include <string>

namespace {

void GMesh_Register(GObject& object, GDataSet& set)
{
    GFn_Mesh(object, set).Register();
}

void GMesh_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Mesh(object, set).Update();
}

bool GMesh_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum& frustum, int32_t, bool roomPass)
{
    return GFn_Mesh(object, set).add2RenderingList(list, frustum, roomPass);
}

}  // namespace

const GDataSetCallbacks GMesh::m_callbacks = {
    .Register = GMesh_Register,
    .Update = GMesh_Update,
    .Render = GMesh_Render,
    .GetPriority = GFn_Mesh::GetPriority,
};

void GFn_Mesh::Register()
{
    GMesh& mesh = Data();
    Bind("mGlow", mesh.glow);
    Bind("mShad", mesh.castsShadow);
    Bind("meshMt", mesh.material);
    Bind("meshLt", mesh.lighting);

    char digit = '0';
    for (GMesh::SubMesh& subMesh : mesh.subMeshes) {
        // The names run from "mesh0" and "ern0" to "mesh8" and "ern8"; only the first tint goes
        // without its digit.
        const auto numbered = [digit](const char* stem) { return std::string(stem) + digit; };
        Bind(digit == '0' ? "mTint" : numbered("mTint"), subMesh.tint);
        subMesh.nameIndex = Bind(numbered("mesh"), subMesh.name);
        Bind(numbered("ern"), subMesh.enabled);
        ++digit;
    }
}

void GFn_Mesh::Update()
{
    for (GMesh::SubMesh& subMesh : Data().subMeshes) {
        if (TakeChanged(subMesh.nameIndex)) {
            // Unbinding first means that a lookup that binds nothing leaves the submesh undrawn,
            // not showing its former geometry.
            subMesh.mesh.unbindMesh();
            IMidLayer::connectToMeshMan().getMesh(subMesh.name, subMesh.mesh);
        }
    }
}

bool GFn_Mesh::add2RenderingList(IRenderingList& list, const GFrustum& frustum, bool roomPass)
{
    const GFn_Transform transform(Object());
    // MeasureBounds is skipped in the room pass, so the box used below is the one that an earlier
    // call outside that pass left in the record.
    if (!transform || (!roomPass && !MeasureBounds()))
        return false;

    GMesh& mesh = Data();
    const Matrix4 world = transform.GetOrientation_Final(GSpace::World, GScale::Apply);
    // If the rooms take the box, the result is true although nothing has been submitted and the
    // frustum has not been tested here.
    if (!roomPass &&
        mesh.rooms.AddToSceneRender_Box(transform, mesh.bounds.GetMin(), mesh.bounds.GetMax(), world, *this))
        return true;
    if (!frustum.obbInFrustum(mesh.bounds.GetMin(), mesh.bounds.GetMax(), world))
        return false;

    for (GMesh::SubMesh& subMesh : mesh.subMeshes) {
        if (subMesh.IsDrawn())
            Submit(subMesh, list, world);
    }
    return true;
}

bool GFn_Mesh::MeasureBounds()
{
    GMesh& mesh = Data();
    mesh.bounds.Reset();
    bool any = false;
    for (const GMesh::SubMesh& subMesh : mesh.subMeshes) {
        if (!subMesh.IsDrawn())
            continue;
        mesh.bounds.ExpandIfNeeded(subMesh.mesh.GetBBox().GetMin());
        mesh.bounds.ExpandIfNeeded(subMesh.mesh.GetBBox().GetMax());
        any = true;
    }

    const GFn_Skeletal skeletal(Object());
    // The skeleton's box replaces the measured one, but the result still comes from the submeshes:
    // with none drawn, the caller gives up whatever the skeleton's size.
    if (skeletal && skeletal.HasLibrary() && !Object().HasFlag(GObjectFlag::NoRootMotion))
        mesh.bounds = skeletal.Data().bounds;
    return any;
}

void GFn_Mesh::Submit(GMesh::SubMesh& subMesh, IRenderingList& list, const Matrix4& world) const
{
    const GMesh& mesh = Data();
    IMesh& handle = subMesh.mesh;
    handle.setMaterialColor(Color::FromPacked(subMesh.tint), 1.0f);
    handle.castShadow(mesh.castsShadow);
    handle.setMaterialIndex(mesh.material);
    handle.setLightingIndex(mesh.lighting);
    handle.setGlow(mesh.glow);

    // A Skeletal set without bones has no matrices to skin with, so its object is drawn as a rigid
    // one.
    if (const GFn_Skeletal skeletal(Object()); skeletal && skeletal.GetSkeleton().GetBoneCount() > 0)
        list.AddRenderingObject_Skinned(handle, world, {}, skeletal.GetSkeleton().GetSkinMatrices(), mesh.bounds);
    else
        list.AddRenderingObject(handle, world);
}
