/*
 * Copies template objects into the Spawnable root and takes such copies away again. A copy is
 * first hung under its parent, then given sets, attributes, behaviours and custom data, then its
 * children, and only then runs "onLoad". SpawnObject_ForAction and CopyChildren call each other to
 * walk down the template's tree. Scripts run in between, so both hold objects by GObjectRef and
 * test them again afterwards.
 */
#include "engine/script/Spawning.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"

namespace {

void CopySetsAndAttributes(GObject& original, GObject& copy)
{
    // Sets go first, since an attribute with a `setName` is not registered below but only given
    // its value.
    for (const GDataSet& set : original.GetDataSets())
        copy.AddDataSet(set.type);
    for (const GAttribute& attribute : original.GetAttribList()) {
        if (!attribute.setName)
            copy.RegisterAttribute(attribute.name, nullptr, attribute.value);
        copy.SetAttrib(attribute.name, attribute);
    }
}

void CopyBehaviors(GObject& original, GObject& copy)
{
    for (const GBehavior& behavior : original.GetBehaviors()) {
        if (behavior.script)
            copy.SetBehavior(behavior.name, behavior.script);
    }
}

void CopyCustomData(GObject& original, GObject& copy)
{
    for (GDataSet& set : original.GetDataSets()) {
        if (set.callbacks->HandleCustomTag)
            set.callbacks->HandleCustomTag(original, set, {.copyTo = &copy});
    }
}

/// Each child's "onLoad" may change the template's children, or remove either object.
bool CopyChildren(GObjectRef original, GObjectRef copy)
{
    // The count is taken once, so children that an "onLoad" adds cannot prolong the loop: with 3
    // at the start, at most 3 are copied. If some vanish, GetNext ends it early.
    int32_t index = -1;
    for (int32_t left = original->GetChildren().GetCount(); left > 0; --left) {
        GObject** child = original->GetChildren().GetNext(index);
        if (!child)
            break;
        // A failure further down is passed up through every level, and none of the copies above it
        // runs its "onLoad".
        if (!SpawnObject_ForAction(copy.Get(), **child, {.copyChildren = true, .activate = false}) || !original ||
            !copy)
            return false;
    }
    return true;
}

}  // namespace

GObject* GetSpawnsObject()
{
    // Spawning into an object that a reset has removed would write through a freed slot.
    const auto& children = g_pSpawnableRoot->GetRootObject()->GetChildren();
    return children.IsEmpty() ? nullptr : *children.begin();
}

GObject* SpawnObject_ForAction(GObject* parent, GObject& original, GSpawnOptions options)
{
    if (!parent || original.GetRoot()->IsResetting() || parent->GetRoot()->IsResetting() ||
        g_pSpawnableRoot->IsResetting())
        return nullptr;
    const GObjectRef copy = g_pSpawnableRoot->CreateNewObject(original.GetName(), GSlotLists::Keep);
    if (!copy)
        return nullptr;

    parent->AddChild(*copy, GKeepPose::World);
    CopySetsAndAttributes(original, *copy);
    CopyBehaviors(original, *copy);
    CopyCustomData(original, *copy);
    // Has to follow the copying of attributes, which would put the template's value back.
    if (options.activate)
        copy->SetAttrib_Bool("objActv", true);
    if (options.copyChildren && !CopyChildren(&original, copy))
        return nullptr;

    copy->ExecuteBehavior("onLoad");
    // Read from the reference after the script has run, so the result is null if "onLoad" removed
    // the copy.
    return copy;
}

void KillSpawnedObject(GObject& object)
{
    // Without its root object the scope could not be walked. Without "spawns" later spawns make nothing.
    GSceneRoot& root = *object.GetRoot();
    if (!root.IsSpawnable() || &object == root.GetRootObject())
        return;
    // Removal is only queued here, so the object still exists while OnUnload runs.
    root.RemoveObject_Deferred(object);
    object.OnUnload();
}
