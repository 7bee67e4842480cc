#pragma once

#include "graphics/render/Light.h"

class ZRLightMgr;

/// Works out, for each light context, how the hardware's lights and channels are to be used.
class HALLightMgr {
public:
    bool Init() { return true; }
    bool Shutdown() { return true; }

    void CreateContext(LightContext* context);
    void DestroyContext(LightContext* context);

    /// Plans the service's current context afresh, after its lights have been written.
    void ApplyContextChanges(const ZRLightMgr* service);

    // These do nothing on this console, where the lights' fields are read at every change of drawing state.
    void SetLightPosition(Light*, uint32_t /*index*/, const Vector&) {}
    void SetLightColor(Light*, uint32_t /*index*/, const Color&) {}
    void EnableLight(int32_t /*index*/) {}
    void DisableLight(int32_t /*index*/) {}
    void SetCurrentContext(LightContext*) {}
    void CloseContext() {}
};
