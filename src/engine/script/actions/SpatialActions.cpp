// Asking how objects stand to each other, and moving them in an instant.

#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"

namespace {

/// Keeps the volumes of an object and of all below it from sweeping the way that it did not travel. `arrivesAfter` is
/// for a move that shows in the world matrices only in the first update after that time.
void TeleportHelper_SetVolumes(GObject& object, std::optional<SEngineTime> arrivesAfter = std::nullopt)
{
    if (const GFn_Volume volume{object}) {
        volume.RememberPosition();
        if (arrivesAfter)
            volume.Data().restartSweepAfter = arrivesAfter;
    }
    for (GObject* child : object.GetChildren())
        TeleportHelper_SetVolumes(*child, arrivesAfter);
}

/// Who looks, at whom, and how far below 1 the cosine may be. Differences in height are ignored.
bool action_Is_Object_Facing(const GActionCall& call)
{
    const GFn_Transform viewer(call.Object(0));
    const GFn_Transform target(call.Object(1));
    if (!viewer || !target)
        return false;
    Vector3 towards = target.GetWorldPos() - viewer.GetWorldPos();
    towards.y = 0.0f;
    return Dot(viewer.GetOrientation(GSpace::World).Axis(2), towards.Normalized()) > 1.0f - call.Float(2);
}

/// The piercer, and the volume that it may be inside.
bool action_Is_Obj_Zuziro(const GActionCall& call)
{
    const GFn_Volume volume(call.Object(1));
    return volume && volume.IsPiercing(call.Object(0));
}

/// Object, target, whether to take the target's rotation as well.
bool action_Teleport_Object(const GActionCall& call)
{
    GFn_Transform moved(call.Object(0));
    const GFn_Transform target(call.Object(1));
    if (!moved || !target)
        return true;

    Matrix4 destination = target.GetOrientation_Final();
    if (const GFn_Transform parent{moved.Object().GetParent()}) {
        Matrix4 intoParent = parent.GetOrientation_Final();
        intoParent.Invert();  // a singular pose is used as it is
        destination.CatMatrix(intoParent);
    }

    // The object's rotation in the world becomes its local one. That turns it under a turned parent, as scenes expect.
    Matrix4 local = call.Bool(2) ? destination : moved.GetOrientation_Final();
    local[3] = destination[3];
    moved.SetOrientation(local);
    TeleportHelper_SetVolumes(moved.Object());
    return true;
}

/// Object, and its new position and angles, which take effect in its next update. Its volumes start their sweeps again
/// in that update: from the place that it leaves they would sweep the whole way, and whatever lies between would stop
/// them, so that the object never arrived.
bool action_Teleport_Object2(const GActionCall& call)
{
    GObject* object = call.Object(0);
    if (!GFn_Transform(object))
        return true;
    int32_t parameter = 1;
    for (const char* name : {"tx", "ty", "tz", "rx", "ry", "rz"})
        object->SetAttrib(name, call.Float(parameter++));
    TeleportHelper_SetVolumes(*object, object->GetLastUpdateTime());
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"IS_OBJECT_FACING", action_Is_Object_Facing},
    {"IS_OBJ_ZUZIRO", action_Is_Obj_Zuziro},
    {"TELEPORT_OBJECT", action_Teleport_Object},
    {"TELEPORT_OBJECT2", action_Teleport_Object2},
};

}  // namespace

constexpr GActionTable g_spatialActions = kActions;
