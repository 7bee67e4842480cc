#include "engine/services/render/GLightMixer.h"

#include "graphics/render/ZRLightMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/util/math/BBox.h"

namespace {

constexpr int32_t kPointSlots = 3;
constexpr float kSquaredSizeWithoutBox = 16.0f;
/// Above every weight that a light in reach can have.
constexpr float kNoneWeaker = 10.0f;

Color Opaque(Color color)
{
    return {color.r, color.g, color.b};
}

/// The corners are normalised, so only the item's scale counts and not how large its model is. Scenes are lit with that
/// in mind.
float SquaredSize(const Matrix4& world, const BBox* box)
{
    if (!box)
        return kSquaredSizeWithoutBox;
    return world.TransformPoint(box->GetMin().Normalized())
        .DistanceSquared(world.TransformPoint(box->GetMax().Normalized()));
}

}  // namespace

void GLightMixer::Clear()
{
    m_directional.reset();
    m_points.Clear();
}

void GLightMixer::AddPoint(const Vector3& position, float range, Color color)
{
    m_points.Append({position, range, Opaque(color)});
}

void GLightMixer::AddDirectional(const Vector3& direction, Color color)
{
    if (!m_directional)
        m_directional = {direction, Opaque(color)};
}

void GLightMixer::_MixLight(const Matrix4& world, const BBox* box) const
{
    struct SMixLight_Helper {
        float weight = 0.0f;
        const Point* light = nullptr;
    } mix[kPointSlots];
    int32_t count = 0;
    int32_t weakest = -1;
    float weakestWeight = 0.0f;

    const float squaredSize = m_points.IsEmpty() ? 0.0f : SquaredSize(world, box);
    for (const Point& light : m_points) {
        const float squaredRange = light.range * light.range;
        const float squaredDistance = light.position.DistanceSquared(world.Position());
        if (!(squaredDistance <= squaredRange + squaredSize))
            continue;

        const SMixLight_Helper entry{1.0f - squaredDistance / squaredRange, &light};
        if (count < kPointSlots)
            mix[count++] = entry;
        else if (weakest >= 0 && !(entry.weight < weakestWeight))
            mix[weakest] = entry;
        else
            continue;

        // A weight that is not a number, of a light without range at the item's place, is never the weakest; when
        // all three are such, there is no weakest entry to replace.
        weakest = -1;
        weakestWeight = kNoneWeaker;
        for (int32_t k = 0; k < count; ++k) {
            if (mix[k].weight < weakestWeight) {
                weakest = k;
                weakestWeight = mix[k].weight;
            }
        }
    }

    const Directional directional = m_directional.value_or(kDefaultLight);
    SetDirectionalLight(directional.direction, directional.color);
    for (int32_t i = 0; i < kPointSlots; ++i)
        SetPointLight(1 + i, mix[i].light);
    g_App->lightMgr->GetHAL()->ApplyContextChanges(g_App->lightMgr);
}

void GLightMixer::SetDirectionalLight(const Vector3& direction, Color color)
{
    HALLightMgr& hardware = *g_App->lightMgr->GetHAL();
    Light& light = *g_App->lightMgr->FindLight(0);
    light.direction.Set(direction);
    light.color = color;
    hardware.SetLightPosition(&light, 0, {-direction, 0.0f});
    hardware.SetLightColor(&light, 0, color);
}

void GLightMixer::SetPointLight(int32_t slot, const Point* point)
{
    HALLightMgr& hardware = *g_App->lightMgr->GetHAL();
    Light& light = *g_App->lightMgr->FindLight(slot);
    light.on = point != nullptr;
    if (!point)
        return hardware.DisableLight(slot);

    light.position.Set(point->position);
    light.range = point->range;
    light.color = point->color;
    hardware.EnableLight(slot);
    hardware.SetLightPosition(&light, slot, light.position);
    hardware.SetLightColor(&light, slot, light.color);
}
