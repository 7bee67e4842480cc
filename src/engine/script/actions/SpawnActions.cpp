// Copying template objects into the Spawnable root, removing the copies again, and binding objects to bones.

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/transform/GTransform.h"
#include "engine/script/GActionCall.h"
#include "engine/script/Spawning.h"
#include "engine/script/actions/Actions.h"

namespace {

/// In pool order, sparing "spawns". What an "onUnld" spawns meanwhile into a later slot is killed too; an earlier
/// slot is passed.
template <class Predicate>
void KillSpawnedObjectsIf(Predicate predicate)
{
    for (GObject& object : g_pSpawnableRoot->GetObjectList()) {
        if (&object != GetSpawnsObject() && predicate(object))
            KillSpawnedObject(object);
    }
}

/// Template, the object whose pose the copy takes, whether to copy the children.
bool action_Spawn_Obj(const GActionCall& call)
{
    GObject* original = call.Object(0);
    if (!original)
        return true;
    GFn_Transform copy(SpawnObject_ForAction(GetSpawnsObject(), *original, {.copyChildren = call.Bool(2)}));
    const GFn_Transform place(call.Object(1));
    if (copy && place)
        copy.SetOrientation(place.GetOrientation(GSpace::World));
    return true;
}

/// Object.
bool action_Kill_Obj(const GActionCall& call)
{
    if (GObject* object = call.Object(0))
        KillSpawnedObject(*object);
    return true;
}

/// The "objID" of those to kill.
bool action_Kill_Obj_By_ID(const GActionCall& call)
{
    KillSpawnedObjectsIf([id = call.Int(0)](const GObject& object) { return object.GetID() == id; });
    return true;
}

bool action_Kill_All(const GActionCall&)
{
    KillSpawnedObjectsIf([](const GObject&) { return true; });
    g_pSpawnableRoot->CleanObjectDependencies();
    return true;
}

/// Object, "set*part" of an ancestor, such as "Skeletal*hand". The object stays where it is, and follows from now on.
bool action_Bind_SubObj(const GActionCall& call)
{
    if (GFn_Transform transform{call.Object(0)})
        transform.BindKeepingPose(call.Text(1));
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"SPAWN_OBJ", action_Spawn_Obj}, {"KILL_OBJ", action_Kill_Obj},       {"KILL_OBJ_BY_ID", action_Kill_Obj_By_ID},
    {"KILL_ALL", action_Kill_All},   {"BIND_SUBOBJ", action_Bind_SubObj},
};

}  // namespace

constexpr GActionTable g_spawnActions = kActions;
