/*
 * Turns a material and its lights into register settings for the two GX lighting channels.
 * SetLightParams first lets the material's passes adjust the light plan, then loads the lights,
 * and last sets the channel controls, since loading and controls both read the adjusted plan.
 * Point lights that serve as highlights are left out of that load; AimPointLights fills the same
 * hardware lights later, once the target is known. Changes made to the plan outlast the call,
 * because the colour stages read them too.
 */
#include "graphics/render/hal/LightParams.h"

#include "graphics/render/Material.h"
#include "graphics/render/hal/GXConversions.h"
#include "graphics/render/hal/WiiLightContext.h"

namespace {

using enum GXColorSource;

// DistantLight halves this, so a shiny light gets the distance terms 128, 0 and -127. Facing the
// highlight squarely, the cosine is 1 and the attenuation is 1 / (128 - 127) = 1; it falls off
// steeply as the cosine drops.
constexpr float kShininess = 256.0f;
// Spots are loaded with distance attenuation off, so they do not fade with distance.
constexpr float kSpotReferenceDistance = 10.0f;

/// What a material's passes make of the channels.
struct Channels {
    int count;
    bool lit = true;
    GXColorSource ambient = Vertex;
    GXColorSource material = Vertex;
    const MaterialPass* specularPass = nullptr;  ///< The pass that took the second channel.
};

// A VertexLit pass outweighs Unlit and Prelit ones: a material that has both kinds still goes
// through the lit path.
bool IsUnlit(const Material& material)
{
    return (material.HasPass(PassType::Unlit) || material.HasPass(PassType::Prelit)) &&
           !material.HasPass(PassType::VertexLit);
}

/// Highlights need a channel of their own: a free one, or the one that paired lights give up by sharing the first.
void TakeSpecularChannel(Channels& channels, WiiLightContext& plan, const MaterialPass& pass)
{
    // With one kind of light the count goes from 1 to 2 and the highlight gets the free channel.
    if (channels.count != 2) {
        ++channels.count;
    } else if (plan.paired) {
        // With a point light on bit 1 and a directional light on bit 2, the first mask grows from
        // 1 to 3, so the first channel still lights the surface with both.
        plan.firstMask |= plan.secondMask;
        plan.specular = true;
    } else {
        // Spots hold the second channel here and need its attenuation, so the specular pass goes
        // without one and specularPass stays null.
        return;
    }
    channels.specularPass = &pass;
    plan.secondChannelSpecular = true;
}

Channels PlanChannels(const Material& material, WiiLightContext& plan)
{
    // Passes are applied in order and later ones overwrite earlier settings. Toon leaves the
    // ambient source as it found it, so its result depends on what came before.
    Channels channels{.count = plan.channelCount};
    for (const MaterialPass& pass : material.Passes()) {
        switch (pass.type) {
        case PassType::Unlit:
            channels.lit = false;
            channels.ambient = Register;
            break;
        case PassType::Prelit:
        case PassType::Refract:
            channels.lit = true;
            channels.ambient = Vertex;
            break;
        case PassType::VertexLit:
        case PassType::Emboss:
        case PassType::PixelLit:
            channels.lit = true;
            channels.ambient = Register;
            channels.material = Vertex;
            break;
        case PassType::Toon:
            channels.lit = true;
            channels.material = Register;
            break;
        case PassType::Specular:
            TakeSpecularChannel(channels, plan, pass);
            break;
        default:
            break;
        }
    }
    return channels;
}

GXLightObj DistantLight(Color color, const Vector3& viewDirection, bool shiny)
{
    // GXInitSpecularDir needs a unit vector, and it must be in view space like the normals it is
    // compared with.
    const Vector3 unit = viewDirection.Normalized();
    const float sharpness = shiny ? kShininess / 2 : 0.0f;
    GXLightObj object;
    GXInitLightColor(&object, ToGX(color));
    GXInitSpecularDir(&object, unit.x, unit.y, unit.z);
    GXInitLightAttn(&object, 0.0f, 0.0f, 1.0f, sharpness, 0.0f, 1.0f - sharpness);
    return object;
}

GXLightObj PointLight(const Light& light, const Matrix4& view)
{
    const Vector3 position = view.TransformPoint(light.position);
    GXLightObj object;
    GXInitLightColor(&object, ToGX(light.color));
    GXInitLightPos(&object, position.x, position.y, position.z);
    return object;
}

/// Unlike its position, a spot's direction is taken to be in view space already.
GXLightObj SpotLight(const Light& light, const Matrix4& view)
{
    const Vector3 direction = light.direction.Normalized();
    GXLightObj object = PointLight(light, view);
    GXInitLightDir(&object, direction.x, direction.y, direction.z);
    GXInitLightSpot(&object, light.cutOff, GXSpotFn::Sharp);
    GXInitLightDistAttn(&object, kSpotReferenceDistance, 1.0f, GXDistAttnFn::Off);
    return object;
}

void Load(const GXLightObj& object, uint32_t bit)
{
    GXLoadLightObjImm(&object, bit);
}

void LoadLights(const LightContext& lights, bool shiny, const Matrix4& view)
{
    const WiiLightContext& plan = *lights.console;
    for (size_t i = 0; i < lights.lightCount; ++i) {
        const Light& light = lights.lights[i];
        // Ambient lights have no hardware light; they set the channel's ambient register, so the
        // last one in the list wins.
        if (plan.kinds[i] == LightType::Ambient)
            GXSetChanAmbColor(GXChannel::Color0, ToGX(light.color));
        else if (plan.kinds[i] == LightType::Point && !shiny && !plan.specular)
            Load(PointLight(light, view), plan.bits[i]);
        else if (plan.kinds[i] == LightType::Directional)
            Load(DistantLight(light.color, view.TransformDirection(light.direction), shiny), plan.bits[i]);
        else if (plan.kinds[i] == LightType::Spot)
            Load(SpotLight(light, view), plan.bits[i]);
    }
}

void SetSecondChannel(const WiiLightContext& plan, bool shiny)
{
    // Highlights come from point and directional lights together, whatever channel their diffuse
    // light uses. Diffuse shading is off for them because the specular attenuation alone shapes
    // the result.
    const uint32_t mask = shiny ? plan.MaskOf(LightType::Point) | plan.MaskOf(LightType::Directional) : plan.secondMask;
    const GXAttnFn attenuation = shiny ? GXAttnFn::Specular : plan.secondAttenuation;
    GXSetChanCtrl(GXChannel::Color1, true, Register, Vertex, mask, shiny ? GXDiffuseFn::None : GXDiffuseFn::Clamp,
                  attenuation);
    GXSetChanCtrl(GXChannel::Alpha1, true, Register, Vertex, 0, GXDiffuseFn::None, attenuation);
}

}  // namespace

void SetLightParams(const Material& material, LightContext* lights, const Matrix4& view)
{
    if (!lights || IsUnlit(material)) {
        SetUnlitChannels();
        return;
    }

    // The plan is changed through this reference. PlanChannels must run before LoadLights, which
    // reads plan.specular, and before the channel controls, which read the widened firstMask.
    WiiLightContext& plan = *lights->console;
    const Channels channels = PlanChannels(material, plan);
    const bool shiny = channels.specularPass != nullptr;
    GXSetNumChans(channels.count);
    if (shiny) {
        // Black ambient keeps the second channel at zero wherever no highlight falls.
        GXSetChanAmbColor(GXChannel::Color1, ToGX(Color::Black));
        GXSetChanMatColor(GXChannel::Color1, ToGX(channels.specularPass->color));
    }
    LoadLights(*lights, shiny, view);

    GXSetChanCtrl(GXChannel::Color0, channels.lit, channels.ambient, channels.material, plan.firstMask,
                  GXDiffuseFn::Clamp, GXAttnFn::None);
    GXSetChanCtrl(GXChannel::Alpha0, true, Register, Vertex, plan.firstMask, GXDiffuseFn::None, GXAttnFn::None);
    if (channels.count == 2)
        SetSecondChannel(plan, shiny);
}

void SetUnlitChannels()
{
    // A disabled channel puts out its material source, here the vertex colour, without reading
    // lights or ambient.
    GXSetNumChans(1);
    for (const GXChannel channel : {GXChannel::ColorAlpha0, GXChannel::ColorAlpha1})
        GXSetChanCtrl(channel, false, Vertex, Vertex, 0, GXDiffuseFn::None, GXAttnFn::None);
}

void AimPointLights(const LightContext& lights, const Vector3& target, const Matrix4& view)
{
    const WiiLightContext& plan = *lights.console;
    for (size_t i = 0; i < lights.lightCount; ++i) {
        const Light& light = lights.lights[i];
        // Reuses the bit given to the light in the plan, so a new target simply replaces the
        // previous direction and the channel masks stay valid.
        if (plan.kinds[i] == LightType::Point)
            Load(DistantLight(light.color, view.TransformDirection(target - light.position), true), plan.bits[i]);
    }
}
