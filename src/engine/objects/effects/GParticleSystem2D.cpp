/*
 * Ages, moves and draws particles on the virtual screen, directly in the callbacks and without
 * collisions. An update takes changed attributes, then ages and moves the particles. Rendering
 * fills the one mesh and submits it with the object's scaled placement, which turns stored
 * positions into screen positions. The mesh's room depends on the list's capacity and on the
 * trails, so it is made again when the list is resized or trails are turned on.
 */
#include "engine/objects/effects/GParticleSystem2D.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/services/render/IRenderingList.h"

#include <algorithm>

namespace {

constexpr float kLargestSize = 10.0f;

constexpr int32_t kTrailCopies = 3;
constexpr float kTrailSpacing = 0.025f;  // seconds
constexpr float kTrailLife = 0.95f;      // a younger particle's trail would stick out behind its emitter

constexpr IRenderState kGlowing{.flags = 0x3, .others = {0, 8}};
constexpr IRenderState kBlended{.flags = 0x3, .sourceBlend = 4, .destinationBlend = 5, .others = {0, 8}};

void GParticleSystem2D_Register(GObject& object, GDataSet& set)
{
    GFn_ParticleSystem2D(object, set).Register();
}

void GParticleSystem2D_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_ParticleSystem2D(object, set).Update(dt);
}

bool GParticleSystem2D_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    GFn_ParticleSystem2D system(object, set);
    system.Draw();
    return system.add2RenderingList(list);
}

void AddTrail(IMesh& mesh, GEffectQuad quad, const GParticle2D& particle)
{
    const Vector3 heading{particle.velocity.x, particle.velocity.y, particle.size};
    // A velocity of (40, 0) moves each copy by 40 * -0.025 = -1 along x. The size stands where a z
    // speed would, so the copies step in z too. At a life of 0.95 or more the step is zero and the
    // copies lie on the particle itself.
    const Vector3 step = particle.life < kTrailLife ? heading * -kTrailSpacing : Vector3::ZERO;
    Color color = particle.color;
    for (int32_t copy = 0; copy < kTrailCopies; ++copy) {
        // Halved from the copy before, so a channel at 200 gives 100, 50 and 25.
        color = Color(color.r / 2, color.g / 2, color.b / 2, color.a / 2);
        for (IVertex& vertex : quad) {
            // The steps add up in this function's own copy of the quad: the three lie 0.025, 0.05
            // and 0.075 seconds of travel behind.
            vertex.position += step;
            vertex.color = color;
        }
        mesh.addVertexsPCU(quad);
    }
}

}  // namespace

const GDataSetCallbacks GParticleSystem2D::m_callbacks = {
    .Register = GParticleSystem2D_Register,
    .Update = GParticleSystem2D_Update,
    .Render = GParticleSystem2D_Render,
    .GetPriority = GFn_ParticleSystem2D::GetPriority,
};

void GFn_ParticleSystem2D::Register()
{
    GParticleSystem2D& system = Data();
    GParticleStyle& style = system.style;
    style.sheet.Init(style.textureName, GEffectSheet::kFallbackName);

    Bind("prtPrty", system.priority);
    Bind("szs2D", style.sizes[kStartKey].low);
    Bind("szsx2D", style.sizes[kStartKey].high);
    Bind("szm2D", style.sizes[kMiddleKey].low);
    Bind("szmx2D", style.sizes[kMiddleKey].high);
    Bind("sze2D", style.sizes[kEndKey].low);
    Bind("szex2D", style.sizes[kEndKey].high);
    Bind("smp2D", style.sizeMidpoint);
    Bind("cols2D", style.colors[kStartKey]);
    Bind("colm2D", style.colors[kMiddleKey]);
    Bind("cole2D", style.colors[kEndKey]);
    Bind("colmp2D", style.colorMidpoint);
    Bind("fdlow2D", style.fadeRate.low);
    Bind("fdhi2D", style.fadeRate.high);
    Bind("gravx2D", system.gravity.x);
    Bind("gravy2D", system.gravity.y);
    Bind("glow2D", style.glow);
    system.blurIndex = Bind("blur2D", system.blur);
    system.maxParticlesIndex = Bind("mxprt2D", system.maxParticles);
    system.textureNameIndex = Bind("tex2D", style.textureName);
    Bind("frms2D", style.sheet.frameCount);
    Bind("frmw2D", style.sheet.frameSize.x);
    Bind("frmht2D", style.sheet.frameSize.y);
    Bind("frmrt2D", style.frameTime);
    Bind("frmr2D", style.randomFrames);
    Bind("psrot2D", style.rotation);
    Bind("rndro2D", style.randomSpin);
    Bind("rtor2D", style.spinFromMotion);
}

void GFn_ParticleSystem2D::Update(float dt)
{
    TakeChanges();
    GParticleSystem2D& system = Data();
    system.style.RepairSizes(kLargestSize);

    system.particles.RemoveIf([&system, dt](GParticle2D& particle) {
        // Sideways on the screen is simply x, so no camera axis is needed.
        if (!system.style.Age(particle, particle.velocity.x, dt))
            return true;
        particle.position += particle.velocity * dt;
        // Applied after the move, so gravity first shows in the position one update later.
        particle.velocity -= system.gravity * dt;
        return false;
    });
}

void GFn_ParticleSystem2D::TakeChanges()
{
    GParticleSystem2D& system = Data();
    if (TakeChanged(system.textureNameIndex))
        system.style.sheet.Reload(system.style.textureName);

    const bool resized = TakeChanged(system.maxParticlesIndex);
    // TakeChanged stands first so that the change is taken whether blur went on or off. Turning it
    // off keeps the larger mesh, which still has room.
    const bool needsTrails = TakeChanged(system.blurIndex) && system.blur;
    if (resized) {
        system.maxParticles = std::max(system.maxParticles, 1);
        system.particles.Recreate(system.maxParticles);
    }
    // One call serves both changes. It follows Recreate because the mesh is sized by the list's
    // capacity.
    if (resized || needsTrails)
        CreateMesh();
}

void GFn_ParticleSystem2D::CreateMesh()
{
    GParticleSystem2D& system = Data();
    // 100 particles need 100 quads and so 200 triangles; with trails, 400 quads and 800 triangles.
    const int32_t quads = system.particles.GetMaxCount() * (system.blur ? 1 + kTrailCopies : 1);
    system.mesh.createNewMesh(IMeshKind::Gui, 2 * quads, kWithPCU);
}

void GFn_ParticleSystem2D::Draw()
{
    GParticleSystem2D& system = Data();
    // The mesh keeps its old contents here, but add2RenderingList makes the same test and does not
    // submit it.
    if (system.particles.IsEmpty())
        return;

    system.style.sheet.ClampFrameSize();
    system.mesh.resetDynamicMesh();
    system.mesh.lockVertexBuffer();
    for (const GParticle2D& particle : system.particles) {
        // Textures are painted for this: their top is to the right of the screen.
        const Vector3 centre{particle.position.x, particle.position.y, 0.0f};
        const GEffectQuad quad = system.style.Quad(particle, centre, Vector3::YAXIS, Vector3::XAXIS, Vector3::ZAXIS);
        system.mesh.addVertexsPCU(quad);
        if (system.blur)
            AddTrail(system.mesh, quad, particle);
    }
    system.mesh.unlockVertexBuffer();
}

bool GFn_ParticleSystem2D::add2RenderingList(IRenderingList& list)
{
    GParticleSystem2D& system = Data();
    if (!list.IsFirstList() || system.particles.IsEmpty())
        return false;

    const GFn_2DTransform transform{Object()};
    // 2D emitters store positions through the inverse of this same scaled orientation, so both
    // calls have to keep the same arguments.
    const Matrix3 placement =
        transform ? transform.GetOrientation_Final(GSpace::World, GScale::Apply) : Matrix3::MIDENTITY;

    // The state is pushed for this one mesh and popped whether or not it was added.
    list.PushRenderState(system.style.glow ? kGlowing : kBlended);
    const bool added =
        list.AddRenderingObject_2DMesh(system.mesh, placement, system.style.sheet.Texture(), system.priority);
    list.PopRenderState();
    return added;
}
