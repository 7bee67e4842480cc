/*
 * Builds a body of particles from a skeleton's rest pose, moves it by contact forces while
 * "test123" is on, and draws it as wireframe cubes in the debug pass. Register does the building,
 * and neither Update nor Render looks at the skeleton again. The particles live in the object's
 * space, so Render takes them to world space for drawing. The cube mesh is shared, and each one
 * obtained in Register is given back in Destroy.
 */
#include "engine/objects/physical/GRagDoll.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/physics/IVPhysMan.h"
#include "engine/services/render/GPolyShapes.h"
#include "engine/services/render/IRenderingList.h"

namespace {

constexpr int32_t kDebugPass = 1;
constexpr float kCubeSize = 0.5f;

void GRagDoll_Register(GObject& object, GDataSet& set)
{
    GFn_RagDoll(object, set).Register();
}

void GRagDoll_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_RagDoll(object, set).Update(dt);
}

bool GRagDoll_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t pass, bool)
{
    // Any other pass draws nothing and still reports true.
    if (pass == kDebugPass)
        GFn_RagDoll(object, set).Render(list);
    return true;
}

void GRagDoll_Destroy(GObject& object, GDataSet& set)
{
    GFn_RagDoll(object, set).Destroy();
}

bool GRagDoll_FetchSubObject(GObject&, GDataSet&, GSubObjectRequest&)
{
    return false;
}

int32_t GRagDoll_GetPriority()
{
    return GFn_RagDoll::GetPriority();
}

}  // namespace

const GDataSetCallbacks GRagDoll::m_callbacks = {
    .Register = GRagDoll_Register,
    .Update = GRagDoll_Update,
    .Render = GRagDoll_Render,
    .GetPriority = GRagDoll_GetPriority,
    .Destroy = GRagDoll_Destroy,
    .FetchSubObject = GRagDoll_FetchSubObject,
};

void GFn_RagDoll::Register()
{
    GRagDoll& doll = Data();
    doll.body.Init();
    doll.cube = GPoly_Cube::allocMesh();
    Bind("test123", doll.simulated);

    CreateParticles();
    // This is a copy taken once after the particles are made. Writing to "blah" changes neither
    // the body nor what is drawn.
    doll.particleCount = doll.body.GetParticleCount();
    Bind("blah", doll.particleCount);
}

void GFn_RagDoll::Update(float dt)
{
    GRagDoll& doll = Data();
    if (!doll.simulated)
        return;
    IVPhysMan& verlet = IMidLayer::connectToVPhysMan();
    // The forces come first so that this step's integration takes them in.
    verlet.ApplyContactForces(doll.body);
    verlet.Integrate(doll.body.GetPhysicsSetPtr(), dt);
}

void GFn_RagDoll::Render(IRenderingList& list) const
{
    const GRagDoll& doll = Data();
    const GFn_Transform transform(Object());
    if (!transform || !doll.cube)
        return;

    const Matrix4& world = transform.GetOrientation(GSpace::World);
    Matrix4 place = world;
    // Each axis is cut to length 1 and then to the cube's size, so the object's scale spreads the
    // particles but does not swell the cubes: an axis of length 3 still becomes 0.5.
    for (const int axis : {0, 1, 2})
        place.Axis(axis) = world.Axis(axis).Normalized() * kCubeSize;

    // These settings go to the shared mesh, not to a copy for this doll.
    doll.cube->forceWireframe(true);
    doll.cube->setMaterialColor(Color::Blue, 1.0f);
    // The loop needs no count: it ends at the first index that has no position. The indices have
    // no gaps because the particles are made one after the other.
    for (int32_t particle = 0; const auto position = doll.body.GetParticlePosition(particle); ++particle) {
        place.Position() = world.TransformPoint(*position);
        list.AddRenderingObject(*doll.cube, place);
    }
}

void GFn_RagDoll::Destroy()
{
    Data().body.Destroy();
    // Release only what Register obtained, or the shared mesh would be given back once too often.
    if (Data().cube)
        GPoly_Cube::releaseMesh();
}

void GFn_RagDoll::CreateParticles() const
{
    const GFn_Skeletal skeletal(Object());
    // Without a skeleton the body stays empty, and Update and Render find no particles to work on.
    if (!skeletal)
        return;

    const ISkeleton& skeleton = skeletal.GetSkeleton();
    // Bones are taken in order into an empty body, which is what makes a particle's index equal to
    // its bone's. Skipping a bone here would attach the sticks below to the wrong particles.
    for (int32_t bone = 0; bone < skeleton.GetBoneCount(); ++bone) {
        Matrix4 pose = Matrix4::MIDENTITY;
        skeleton.GetBoneRest_M16(bone, pose);
        Data().body.CreateParticle(pose.Position());
    }
    // A second loop, because a stick takes its length from where its two ends stand, and a
    // parent's particle has to be there by then.
    for (int32_t bone = 0; bone < skeleton.GetBoneCount(); ++bone)
        Data().body.CreateConstraint(bone, skeleton.GetBoneParent(bone), IVPhysObject::kAsTheyStand);
}
