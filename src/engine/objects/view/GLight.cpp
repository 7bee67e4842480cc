#include "engine/objects/view/GLight.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/render/IRenderingList.h"

namespace {

void GLight_Register(GObject& object, GDataSet& set)
{
    GFn_Light(object, set).Register();
}

bool GLight_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum& frustum, int32_t, bool)
{
    return GFn_Light(object, set).Render(list, frustum);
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

bool GFn_Light::Render(IRenderingList& list, const GFrustum& frustum) const
{
    const GLight& light = Data();
    const GFn_Transform transform(Object());
    if (!transform)
        return false;
    if (light.kind == GLightKind::Point && !frustum.sphereInFrustum(transform.GetWorldPos(), transform.GetScale().x))
        return false;
    if (light.active)
        list.AddLight(*this, transform);
    return true;
}
