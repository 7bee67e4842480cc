#pragma once

#include "engine/core/SEngineTime.h"

#include <cstdint>

class GFn_Transform;
class GFunctionSet;
class GObject;
struct Matrix4;
struct Vector3;

/// Lets a data set be drawn with the rooms that it stands in. It remembers them until the transform changes.
///
/// A Render callback asks it in the object walk. If it answers true, the callback is called again in the room pass,
/// provided that one of the rooms is in view.
class GRoom_Helper {
public:
    bool AddToSceneRender_Sphere(const GFn_Transform& transform, const Vector3& centre, float radius,
                                 const GFunctionSet& view);
    bool AddToSceneRender_Box(const GFn_Transform& transform, const Vector3& min, const Vector3& max,
                              const Matrix4& matrix, const GFunctionSet& view);

private:
    bool BeginSearch(const GFn_Transform& transform);
    bool EnterRooms(const GFunctionSet& view) const;

    int32_t m_rooms[4] = {};
    int32_t m_count = 0;
    SEngineTime m_searchTime = SEngineTime::Never();
    const GObject* m_searchedFor = nullptr;  ///< The objects that share a set stand in different places.
};
