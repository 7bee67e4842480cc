/*
 * Registers a light's attributes and, when the scene is rendered, adds an active light that has a
 * transform to the rendering list, unless the rooms take it first or its sphere is out of view.
 */
#include "engine/objects/view/GLight.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/render/IRenderingList.h"

namespace {

void GLight_Register(GObject& object, GDataSet& set)
{
    GFn_Light(object, set).Register();
}

bool GLight_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum& frustum, int32_t,
                   bool roomPass)
{
    return GFn_Light(object, set).Render(list, frustum, roomPass);
}

}  // namespace

const GDataSetCallbacks GLight::m_callbacks = {
    .Register = GLight_Register,
    .Render = GLight_Render,
    .GetPriority = GFn_Light::GetPriority,
};

void GFn_Light::Register()
{
    GLight& light = Data();
    Bind("lType", light.kind);
    Bind("lColor", light.color);
    Bind("lInten", light.intensity);
    Bind("lActive", light.active);
}

bool GFn_Light::Render(IRenderingList& list, const GFrustum& frustum, bool roomPass) const
{
    GLight& light = Data();
    const GFn_Transform transform(Object());
    if (!transform)
        return false;
    if (light.kind == GLightKind::Point) {
        const Vector3 centre = transform.GetWorldPos();
        const float range = transform.GetScale().x;
        // Outside a room pass the rooms are offered the light, and if they take it nothing is
        // added here. A room pass goes straight on to the frustum test.
        if (!roomPass && light.rooms.AddToSceneRender_Sphere(transform, centre, range, *this))
            return true;
        if (!frustum.sphereInFrustum(centre, range))
            return false;
    }
    // Kinds other than Point get here without a test of visibility. An inactive light is not
    // added, yet the answer is still true.
    if (light.active)
        list.AddLight(*this, transform);
    return true;
}
