#pragma once

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"
#include "engine/services/collision/GRoom_Helper.h"

/// Lights of any other kind shine on nothing.
enum class GLightKind : int32_t {
    Point = 0,        ///< Reaches as far as its transform's "sx".
    Directional = 2,  ///< Shines along its transform's Z axis. The scene's first one also throws the shadows.
};

/// Lights the meshes whose lighting is Character.
struct GLight : GRecord {
    static constexpr const char* m_cSetName = "Light";
    static const GDataSetCallbacks m_callbacks;

    GLightKind kind = GLightKind::Point;  ///< "lType".
    uint32_t color = 0xFFFFFFFF;          ///< "lColor".
    float intensity = 1.0f;               ///< "lInten". It has no effect on this console.
    GBool active = true;                  ///< "lActive".
    GRoom_Helper rooms;
};

inline GPools<GLight, 2> g_lights;

class GFn_Light : public GFunctionSetOf<GLight, GSetType::Light, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    /// False for a point light that reaches nothing in view, and for a light without a transform.
    bool Render(IRenderingList& list, const GFrustum& frustum, bool roomPass) const;
};
