#pragma once

#include "engine/core/GObject.h"
#include "engine/core/GRootNameTable.h"
#include "engine/core/GScope.h"
#include "engine/core/containers/CFixedList.h"

#include <cstdint>
#include <string_view>

class GInterpolator;
class GSequence_Manager;
class GTweakVSL_Manager;
struct SRegistered_Set;

/// What becomes of the children of an object that is removed.
enum class GOrphans {
    Detach,      ///< They stay, without a parent.
    HandToRoot,  ///< The root object takes them, and they keep their world pose.
    Remove,
};

/// One scope of the world. It owns the scope's objects, scripts, sequences and strings.
///
/// The Spawnable root differs from the other two: it has no scripts or sequences, and it alone carries out queued
/// removals.
class GSceneRoot {
public:
    static constexpr int32_t kMaxObjects = 700;
    static constexpr int32_t kMaxTypes = 512;
    static constexpr int32_t kMaxSiblings = 4;

    /// The root is empty, without even its root object, until ResetCreate. The hooks must outlive it.
    GSceneRoot(GScope scope, std::string_view name, const AllocHooks& hooks);
    GSceneRoot(const GSceneRoot&) = delete;
    GSceneRoot& operator=(const GSceneRoot&) = delete;
    ~GSceneRoot();

    GScope GetScope() const { return m_scope; }
    bool IsSpawnable() const { return m_scope == GScope::Spawnable; }

    /// The scope's name at first, and then that of the scene file in it. The root object bears it too.
    const char* GetName() const { return m_name; }
    void SetName(std::string_view name);

    /// Where the scope's objects and records get their memory.
    const AllocHooks& GetHooks() const { return m_hooks; }

    // The frame

    void Update(float dt, SEngineTime time, bool flag = false);
    void Render(IRenderingList& list, const GFrustum& frustum, int32_t pass);

    // Objects

    /// A new object without a parent, in the lowest free slot; null when all are taken. The name is made unique.
    GObject* CreateNewObject(std::string_view name = "object", GSlotLists lists = GSlotLists::Release);

    /// Removes an object of this root at once. Its "onUnld" does not run. An object of another root stays, but this
    /// root's interpolations of it, the timelines' links to it and the sounds that follow it stop.
    void RemoveObject(GObject* object, GOrphans orphans, GSlotLists lists);

    /// Queues an object and its subtree for removal in Update. Asking twice is harmless.
    void RemoveObject_Deferred(GObject& object);

    /// Clears the attributes of the other scopes that name an object or a sequence of this one.
    void CleanObjectDependencies();

    /// The object of that name, case aside.
    GObject* GetObj(std::string_view name) const { return m_objectNames.Find(name); }
    void MakeNameUnique(char (&name)[kEngineNameSize]) const;

    GObject* GetRootObject() const { return m_rootObject; }
    CFixedList_Static<GObject, kMaxObjects>& GetObjectList() { return m_objects; }

    /// Sizes the lists of the free slots among the first `count`, so that spawning into them allocates nothing.
    void PrepareSlots(int32_t count, const GObjectCapacities& capacities);

    // Data-set types

    /// Makes a type known, unless its id is taken or out of range. The row has to outlive the root.
    void RegisterDataSet(const SRegistered_Set& type);

    /// Null for an id that is not registered, whatever its value.
    const SRegistered_Set* GetRegisteredSet(GSetType type) const;

    /// The type registered under that set name, case aside; None when there is none.
    GSetType FindSetType(std::string_view setName) const { return m_setNames.Find(setName, GSetType::None); }

    /// Gives the root object its asset zone, once the types are registered.
    void AllocateRootDataSets();

    // Scripts and sequences. The Spawnable root answers null to all of these.

    GTweakVSL_Manager* GetScriptManager() const { return m_scripts; }
    GScript* CreateScript(std::string_view name);
    GSequence* CreateSequence(std::string_view name);
    GScript* GetScript(std::string_view name) const;
    GSequence* GetSequence(std::string_view name) const;

    GInterpolator* GetInterpolator() const;

    // Strings

    /// A copy that lasts until DestroyString, or until the root is emptied.
    char* AllocateString(std::string_view text);
    void DestroyString(char* text);

    /// A new place in the root's list of strings, null at first, for a buffer from the root's allocate hook that the
    /// root then owns as it owns its copies. Null when the list cannot grow. Fill it at once: the list moves as it
    /// grows.
    char** GetSceneString();

    // The other scopes

    void RegisterSibling(GSceneRoot& other);

    /// The sibling of exactly that name.
    GSceneRoot* GetSibling(std::string_view name);
    CFixedList_Static<GSceneRoot*, kMaxSiblings>& GetSiblings() { return m_siblings; }

    // Scene changes

    /// From BeginReset or ResetDelete until ResetCreate. Nothing is spawned from or into a root meanwhile.
    bool IsResetting() const { return m_resetting; }
    void BeginReset() { m_resetting = true; }

    /// Runs the "onUnld" behaviours, then removes every object, sequence, script and string.
    void ResetDelete();

    /// Gives the emptied root a new root object.
    void ResetCreate();

private:
    friend class GObject;

    // For GObject, which owns the sets.
    bool CreateDataSet(const SRegistered_Set& type, GDataSet& set);
    void DestroyDataSet(GDataSet& set);
    void UpdateSetDependencies(GDataSet& set);
    GMemoryRange GetRecordRange(const GDataSet& set) const;
    void RebindReferences(const GRelocation& movedSets);

    /// Calls `visit` on every object of the other scopes, or of all of them.
    template <class Visit>
    void ForEachSiblingObject(Visit visit);
    template <class Visit>
    void ForEachObjectAnywhere(Visit visit);

    void GiveName(GObject& object, std::string_view name);
    void RemoveQueuedObjects();
    void UnbindSiblingBehaviors();

    GScope m_scope;
    bool m_resetting = false;
    char m_name[kEngineNameSize];
    const AllocHooks& m_hooks;

    CFixedList_Static<GObject, kMaxObjects> m_objects;
    GObject* m_rootObject = nullptr;
    GObjectNameTable m_objectNames;
    CFixedList<GObject*, 1> m_queuedRemovals;

    const SRegistered_Set* m_types[kMaxTypes] = {};
    GSetNameTable m_setNames;
    CFixedList_Static<GSceneRoot*, kMaxSiblings> m_siblings;
    CFixedList<char*, 1400> m_strings;

    GTweakVSL_Manager* m_scripts = nullptr;
    GSequence_Manager* m_sequences = nullptr;
};
