#pragma once

#include "graphics/render/Light.h"
#include "graphics/render/hal/HALLightMgr.h"

/// Keeps the light context that drawing uses. Contexts can be created before Init.
class ZRLightMgr {
public:
    ZRLightMgr() = default;
    ZRLightMgr(const ZRLightMgr&) = delete;
    ZRLightMgr& operator=(const ZRLightMgr&) = delete;
    ~ZRLightMgr() { m_hal.Shutdown(); }

    bool Init() { return m_hal.Init(); }

    /// Gives the context one light for each type, at most four. A light without a function keeps its own.
    void CreateContext(LightContext* context, std::span<const LightFunc> functions, std::span<const LightType> types,
                       bool makeCurrent);
    void CloseContext() { m_hal.CloseContext(); }

    /// If it was current, none is: drawing would otherwise read its lighting plan, which is gone with it.
    void DestroyContext(LightContext* context);

    /// With no current context, everything is drawn unlit. Setting one answers the previous one.
    LightContext* GetCurrentContext() const { return m_current; }
    LightContext* SetCurrentContext(LightContext* context);

    /// A light of the current context, unchecked.
    Light* FindLight(int32_t index) const { return &m_current->lights[index]; }

    HALLightMgr* GetHAL() { return &m_hal; }

private:
    LightContext* m_current = nullptr;
    HALLightMgr m_hal;
};
