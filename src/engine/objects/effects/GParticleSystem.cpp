/*
 * Moves particles through the world, bounces them off what they hit and draws them facing the
 * camera. The update and render callbacks only queue jobs, which find the system again from its
 * object. An update takes changed attributes first, then ages and moves the particles. Drawing
 * stores the camera's axes, fills one mesh and submits it; later updates measure sideways speed
 * along the stored right axis. The draw pass chooses a mesh pair for the camera, and the parity
 * that each update flips chooses the mesh within it.
 */
#include "engine/objects/effects/GParticleSystem.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/IThreadMan.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/render/IRenderingList.h"

#include <algorithm>

namespace {

constexpr float kLargestSize = 100.0f;
constexpr float kRestingSpeed = 2.0f;

void Update_PSystem_Threaded(const SThreadData& job)
{
    GFn_ParticleSystem(job.object).Update(job.dt);
}

void Render_PSystem_Threaded(const SThreadData& job)
{
    GFn_ParticleSystem(job.object).add2RenderingList(*job.list);
}

void GParticleSystem_Register(GObject& object, GDataSet& set)
{
    GFn_ParticleSystem(object, set).Register();
}

void GParticleSystem_Update(GObject& object, GDataSet&, float dt, SEngineTime, bool)
{
    // The job keeps the object's address, so the object has to stay where it is until the job has
    // run.
    IMidLayer::connectToThreadMan().AddWork(Update_PSystem_Threaded, {.object = &object, .dt = dt});
}

bool GParticleSystem_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    if (!GFn_ParticleSystem(object, set).Data().particles.IsEmpty())
        IMidLayer::connectToThreadMan().AddWork(Render_PSystem_Threaded, {.object = &object, .list = &list});
    return true;
}

void GParticleSystem_Destroy(GObject& object, GDataSet& set)
{
    GFn_ParticleSystem(object, set).Destroy();
}

/// Turns back a particle whose move from `from` hit something. The system's frame is taken for the world's. The move is
/// the step that its velocity asked for, which far from the origin can differ from where the position rounded to.
void Bounce(GParticle& particle, const Vector3& from, const Vector3& move, float damping)
{
    // A zero move has no direction to normalize.
    if (move == Vector3::ZERO)
        return;

    const Vector3 direction = move.Normalized();
    // The ray starts half the particle's size below its centre and is only as long as this step,
    // so a surface further off does not count.
    Ray ray = Ray::From(from - Vector3::YAXIS * (particle.size * 0.5f), direction, move.Length());
    Vector normal{};
    GObject* collider = nullptr;
    if (!IMidLayer::connectToCollisionMan().RayCollided(ray, normal, nullptr, nullptr, &collider))
        return;

    // The particle goes halfway to the hit, short of the surface: a hit 4 units along puts it 2
    // units from where it started, and the rest of the step is dropped.
    particle.position = from + direction * (ray.resultDistance * 0.5f);
    Vector3& velocity = particle.velocity;
    // Mirrors the velocity at the surface. With a normal of (0, 1, 0) and a damping of 0.5, (6,
    // -8, 0) becomes (6, 8, 0) and then (3, 4, 0), which goes on; (2, -3, 0) becomes (1, 1.5, 0),
    // which the test below stops.
    velocity = (velocity - normal * (2.0f * Dot(normal, velocity))) * damping;
    // Effects are tuned to the signed test: no speed along a negative axis keeps a particle going.
    if (velocity.x < kRestingSpeed && velocity.y < kRestingSpeed && velocity.z < kRestingSpeed)
        velocity = Vector3::ZERO;
}

int32_t GParticleSystem_GetPriority()
{
    return GFn_ParticleSystem::GetPriority();
}

}  // namespace

const GDataSetCallbacks GParticleSystem::m_callbacks = {
    .Register = GParticleSystem_Register,
    .Update = GParticleSystem_Update,
    .Render = GParticleSystem_Render,
    .GetPriority = GParticleSystem_GetPriority,
    .Destroy = GParticleSystem_Destroy,
};

void GFn_ParticleSystem::Register()
{
    GParticleSystem& system = Data();
    GParticleStyle& style = system.style;
    style.sheet.Init(style.textureName, GEffectSheet::kFallbackName);

    Bind("szs", style.sizes[kStartKey].low);
    Bind("szsmax", style.sizes[kStartKey].high);
    Bind("szm", style.sizes[kMiddleKey].low);
    Bind("szmmax", style.sizes[kMiddleKey].high);
    Bind("sze", style.sizes[kEndKey].low);
    Bind("szemax", style.sizes[kEndKey].high);
    Bind("smp", style.sizeMidpoint);
    Bind("colstrt", style.colors[kStartKey]);
    Bind("colmid", style.colors[kMiddleKey]);
    Bind("colend", style.colors[kEndKey]);
    Bind("colmidp", style.colorMidpoint);
    Bind("fdlow", style.fadeRate.low);
    Bind("fdhigh", style.fadeRate.high);
    Bind("damp", system.damping);
    Bind("gravx", system.gravity.x);
    Bind("gravy", system.gravity.y);
    Bind("gravz", system.gravity.z);
    Bind("coll", system.collide);
    Bind("glow", style.glow);
    // The indices of these three are kept because TakeChanges has to act on a new value; the other
    // attributes are simply read when next used.
    system.blurIndex = Bind("blur", system.blur);
    system.maxParticlesIndex = Bind("mxpart", system.maxParticles);
    system.textureNameIndex = Bind("tex", style.textureName);
    Bind("numfrms", style.sheet.frameCount);
    Bind("frmwdth", style.sheet.frameSize.x);
    Bind("frmht", style.sheet.frameSize.y);
    Bind("frmrt", style.frameTime);
    Bind("frmrnd", style.randomFrames);
    Bind("psrot", style.rotation);
    Bind("psrndro", style.randomSpin);
    Bind("psrtor", style.spinFromMotion);
}

void GFn_ParticleSystem::Update(float dt)
{
    TakeChanges();
    GParticleSystem& system = Data();
    system.frameParity ^= 1;
    system.style.RepairSizes(kLargestSize);

    system.particles.RemoveIf([&system, dt](GParticle& particle) {
        // A particle that has died is dropped before it moves. Until the system is first drawn the
        // stored axis is zero, and so is the sideways speed.
        if (!system.style.Age(particle, Dot(particle.velocity, system.cameraRight), dt))
            return true;
        const Vector3 from = particle.position;
        const Vector3 move = particle.velocity * dt;
        particle.position += move;
        // The move above used the velocity from before this step's gravity, while Bounce mirrors
        // the one after it.
        particle.velocity -= system.gravity * dt;
        if (system.collide)
            Bounce(particle, from, move, system.damping);
        return false;
    });
}

void GFn_ParticleSystem::TakeChanges()
{
    GParticleSystem& system = Data();
    if (TakeChanged(system.textureNameIndex))
        system.style.sheet.Reload(system.style.textureName);
    if (TakeChanged(system.maxParticlesIndex))
        SetMaxParticles();
    TakeChanged(system.blurIndex);
    // Cleared after SetMaxParticles, so meshes made above still see the value that was set.
    system.blur = false;
}

void GFn_ParticleSystem::Destroy()
{
    DeleteMeshes();
    Data().particles.Destroy();
}

void GFn_ParticleSystem::DeleteMeshes()
{
    for (auto& pair : Data().meshes) {
        for (IMesh& mesh : pair)
            mesh.unbindMesh();
    }
}

void GFn_ParticleSystem::SetMaxParticles()
{
    GParticleSystem& system = Data();
    DeleteMeshes();
    system.maxParticles = std::max(system.maxParticles, 1);
    // The list comes before the meshes, whose size is taken from its capacity.
    system.particles.Recreate(system.maxParticles);
    // As many pairs as earlier frames came to need are made again, and at least one.
    system.meshPairCount = std::max(system.meshPairCount, 1);
    for (int32_t pass = 0; pass < system.meshPairCount; ++pass)
        CreateMeshPair(pass);
}

void GFn_ParticleSystem::CreateMeshPair(int32_t pass)
{
    // Trails would take four times the room, though the frame switches them off before they are ever drawn.
    const int32_t trianglesEach = Data().blur ? 8 : 2;
    for (IMesh& mesh : Data().meshes[pass])
        mesh.createNewMesh(IMeshKind::Particles, trianglesEach * Data().particles.GetMaxCount(), kWithPCU);
}

bool GFn_ParticleSystem::add2RenderingList(IRenderingList& list)
{
    GParticleSystem& system = Data();
    if (system.particles.IsEmpty())
        return false;

    const Matrix4& camera = list.GetViewMatrix();
    // Draw builds the quads from these axes, so they are stored before it is called.
    system.cameraRight = camera.Axis(0);
    system.cameraUp = camera.Axis(1);
    system.cameraForward = camera.Axis(2);
    if (list.IsFirstList())
        system.drawPass = 0;

    IMesh& mesh = Draw();
    const ITexture texture = system.style.sheet.Texture();
    if (const GFn_Transform transform{Object()})
        list.AddRenderingObject(mesh, Matrix4::Translation(transform.GetOrientation_Final().Position()), texture);
    else
        list.AddRenderingObject(mesh, texture);

    // A system in a later camera's sky never meets the first list: counted on, its passes would run past its pairs.
    system.drawPass = (system.drawPass + 1) % GParticleSystem::kMaxDrawPasses;
    return true;
}

IMesh& GFn_ParticleSystem::Draw()
{
    GParticleSystem& system = Data();
    system.style.sheet.ClampFrameSize();
    // The pass rises by one at a time, so it can equal the count but not exceed it. A second
    // camera comes with pass 1 and count 1: pair 1 is made and the count becomes 2. As passes end
    // at 8, the count stops at 9, the size of `meshes`.
    if (system.drawPass == system.meshPairCount)
        CreateMeshPair(system.meshPairCount++);

    IMesh& mesh = system.meshes[system.drawPass][system.frameParity];
    mesh.resetDynamicMesh();
    mesh.lockVertexBuffer();
    for (const GParticle& particle : system.particles) {
        mesh.addVertexsPCU(
            system.style.Quad(particle, particle.position, system.cameraRight, system.cameraUp, system.cameraForward));
    }
    mesh.unlockVertexBuffer();
    mesh.setGlow(system.style.glow);
    return mesh;
}
