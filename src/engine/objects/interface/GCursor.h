#pragma once

#include "engine/core/GFunctionSet.h"
#include "platform/util/math/Vector.h"

/// A point on the virtual screen that the pointer moves, and the object's 2DTransform with it. Menu items react to it.
struct GCursor : GRecord {
    static constexpr const char* m_cSetName = "Cursor";
    static const GDataSetCallbacks m_callbacks;

    /// The controller that points.
    static constexpr uint32_t kPad = 0;

    /// The first cursor whose object is active, in `root` or else in its siblings. Null when there is none.
    static const GCursor* FindActive(GSceneRoot& root);

    Vector2 position{50, 50};
    float sensitivity = 1.0f;  ///< "cursens".
};

inline GPools<GCursor, 1> g_cursors;

class GFn_Cursor : public GFunctionSetOf<GCursor, GSetType::Cursor, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();

    /// Adds the pointer's readings, taken as movements, and keeps the cursor on the screen.
    void Update();
};
