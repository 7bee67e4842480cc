/*
 * Fills a context's lights from the two lists, then hands it to the HAL part, which works its plan
 * out from those lights and so must come last. m_current only borrows the context.
 */
#include "graphics/render/ZRLightMgr.h"

#include <algorithm>
#include <utility>

void ZRLightMgr::CreateContext(LightContext* context, std::span<const LightFunc> functions,
                               std::span<const LightType> types, bool makeCurrent)
{
    context->lightCount = std::min(types.size(), LightContext::kMaxLights);
    for (size_t i = 0; i < context->lightCount; ++i) {
        context->lights[i].type = types[i];
        // With three types and one function, lights 0 to 2 get their types but only light 0 gets a
        // function.
        if (i < functions.size())
            context->lights[i].function = functions[i];
    }
    m_hal.CreateContext(context);
    if (makeCurrent)
        SetCurrentContext(context);
}

void ZRLightMgr::DestroyContext(LightContext* context)
{
    if (m_current == context)
        m_current = nullptr;
    m_hal.DestroyContext(context);
}

LightContext* ZRLightMgr::SetCurrentContext(LightContext* context)
{
    if (context != m_current)
        m_hal.SetCurrentContext(context);
    return std::exchange(m_current, context);
}
