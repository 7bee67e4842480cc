/*
 * Keeps a list of fading quads and draws them as one mesh with one shared texture. AddDecal puts a
 * quad into the list, Update ages the list and drops what has faded, and rendering rebuilds the
 * mesh from the list before submitting it. The callbacks wrap the object's set in a short-lived
 * GFn_DecalSystem, so the state itself stays in GDecalSystem. The list and the mesh get their size
 * in Update, once a change of the maximum is taken.
 */
#include "engine/objects/effects/GDecalSystem.h"

#include "engine/core/GSceneRoot.h"
#include "engine/services/render/IRenderingList.h"

namespace {

constexpr IRenderState kDecalState{.flags = 0x1b, .sourceBlend = 4, .destinationBlend = 5, .others = {0, 8}};

/// False once the decal has faded away.
bool Age(GDecal& decal, const GDecalSystem& system, float dt)
{
    // The flip-book plays once: with 4 frames, a number above 4 goes back to 3 and not to 0.
    if (system.sheet.frameCount > 1) {
        const auto frameCount = static_cast<float>(system.sheet.frameCount);
        decal.frame += dt * system.frameRate;
        if (decal.frame > frameCount)
            decal.frame = frameCount - 1.0f;
    }
    decal.life -= dt;
    if (decal.life > 0.0f)
        return true;
    // With the defaults a decal lives for 15 seconds, then loses 30 of its 255 each second and is
    // gone about 8.5 seconds later.
    decal.alpha -= system.fadeSpeed * dt;
    return !(decal.alpha <= 0.0f);  // one whose alpha is not a number stays, and is drawn clear
}

void GDecalSystem_Register(GObject& object, GDataSet& set)
{
    GFn_DecalSystem(object, set).Register();
}

void GDecalSystem_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_DecalSystem(object, set).Update(dt);
}

bool GDecalSystem_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    GFn_DecalSystem system(object, set);
    if (!system.Data().enabled)
        return false;
    // Draw comes first because submitting uses the mesh it fills. Both skip an empty list, so
    // vertices left from an earlier frame are not submitted.
    system.Draw();
    system.add2RenderingList(list);
    return true;
}

void GDecalSystem_Destroy(GObject& object, GDataSet& set)
{
    GDecalSystem& system = GFn_DecalSystem(object, set).Data();
    system.mesh.unbindMesh();
    system.decals.Destroy();
}

}  // namespace

const GDataSetCallbacks GDecalSystem::m_callbacks = {
    .Register = GDecalSystem_Register,
    .Update = GDecalSystem_Update,
    .Render = GDecalSystem_Render,
    .GetPriority = GFn_DecalSystem::GetPriority,
    .Destroy = GDecalSystem_Destroy,
};

void GFn_DecalSystem::Register()
{
    GDecalSystem& system = Data();
    system.decals.Init(Object().GetRoot()->GetHooks());
    system.sheet.Init(system.textureName, "metal");

    Bind("dclEnab", system.enabled);
    system.maxDecalsIndex = Bind("dclMaxD", system.maxDecals);
    Bind("dclLife", system.life);
    Bind("dclFaSp", system.fadeSpeed);
    system.textureNameIndex = Bind("dclTex", system.textureName, kAttributeTextureName);
    Bind("dclSize", system.size);
    Bind("dclFrms", system.sheet.frameCount);
    Bind("dclWdth", system.sheet.frameSize.x);
    Bind("dclFrht", system.sheet.frameSize.y);
    Bind("dclFrrt", system.frameRate);
}

void GFn_DecalSystem::Update(float dt)
{
    GDecalSystem& system = Data();
    if (!system.enabled)
        return;

    if (TakeChanged(system.textureNameIndex))
        system.sheet.Reload(system.textureName);
    system.decals.RemoveIf([&system, dt](GDecal& decal) { return !Age(decal, system, dt); });
    if (TakeChanged(system.maxDecalsIndex)) {
        // Resizing drops the decals that are present. The mesh follows the list's own maximum,
        // with two triangles for each quad.
        system.decals.Destroy();
        system.decals.Create(system.maxDecals);
        system.mesh.createNewMesh(IMeshKind::Particles, 2 * system.decals.GetMaxCount(), kWithPCU);
    }
}

bool GFn_DecalSystem::AddDecal(const Vector3& centre, const Vector3& right, const Vector3& up)
{
    GDecalSystem& system = Data();
    GDecal* decal = system.decals.Add();
    if (!decal)
        return false;
    // The quad reaches this far to either side of its centre, so a size of 1 gives half axes of
    // 0.5. Life is copied into the decal here, whereas the fade speed is read from the system at
    // each update.
    const float reach = 0.5f * system.size;
    *decal = {.centre = centre, .right = right * reach, .up = up * reach, .life = system.life};
    return true;
}

void GFn_DecalSystem::Draw()
{
    GDecalSystem& system = Data();
    if (system.decals.IsEmpty())
        return;

    system.sheet.ClampFrameSize();
    system.mesh.resetDynamicMesh();
    system.mesh.lockVertexBuffer();
    for (const GDecal& decal : system.decals) {
        // The level goes into all four channels, so the colour darkens along with the alpha.
        const auto level = Saturate<uint8_t>(decal.alpha);
        const GEffectCell cell = system.sheet.CellOf(decal.frame);
        system.mesh.addVertexsPCU(cell.Quad(decal.centre, decal.right, decal.up, {level, level, level, level}));
    }
    system.mesh.unlockVertexBuffer();
}

bool GFn_DecalSystem::add2RenderingList(IRenderingList& list)
{
    GDecalSystem& system = Data();
    if (system.decals.IsEmpty())
        return false;

    list.PushRenderState(kDecalState);
    // The result is held until the state has been popped, which keeps push and pop paired on
    // either outcome.
    const bool added = list.AddRenderingObject(system.mesh, system.sheet.Texture());
    list.PopRenderState();
    return added;
}
