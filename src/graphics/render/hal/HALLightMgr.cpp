/*
 * Hangs a WiiLightContext on each light context as its console part, which DestroyContext deletes.
 */
#include "graphics/render/hal/HALLightMgr.h"

#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/hal/WiiLightContext.h"

#include <utility>

void HALLightMgr::CreateContext(LightContext* context)
{
    context->console = new WiiLightContext(*context);
}

void HALLightMgr::DestroyContext(LightContext* context)
{
    delete std::exchange(context->console, nullptr);
}

void HALLightMgr::ApplyContextChanges(const ZRLightMgr* service)
{
    // The plan is overwritten in place, so pointers to the console part stay valid.
    if (const LightContext* context = service->GetCurrentContext())
        *context->console = WiiLightContext(*context);
}
