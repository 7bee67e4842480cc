/*
 * Runs one scope: its objects, strings, scripts and sequences, and the links between it and its
 * sibling roots. An object is entered in the slot list and the name table when made, and leaves
 * both when removed. An update walks the tree from the root object; on a Spawnable root, queued
 * removals are carried out before and after that walk. When data-set records move or are freed,
 * the objects of this root and its siblings are corrected, since a set can be shared across roots.
 * ResetDelete empties the scope, and ResetCreate then gives it a new root object.
 */
#include "engine/core/GSceneRoot.h"

#include "engine/core/GDataSetPool.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GScript.h"
#include "engine/script/GSequence.h"
#include "engine/script/GSequence_Manager.h"
#include "engine/script/GTweakVSL_Manager.h"

namespace {

constexpr int32_t kQueuedRemovals = 32;
constexpr int32_t kStrings = 2800;

/// The Spawnable root's own objects: its root object and "spawns".
constexpr int32_t kPermanentObjects = 2;

}  // namespace

template <class Visit>
void GSceneRoot::ForEachSiblingObject(Visit visit)
{
    for (GSceneRoot* sibling : m_siblings) {
        for (GObject& object : sibling->m_objects)
            visit(object);
    }
}

template <class Visit>
void GSceneRoot::ForEachObjectAnywhere(Visit visit)
{
    for (GObject& object : m_objects)
        visit(object);
    ForEachSiblingObject(visit);
}

GSceneRoot::GSceneRoot(GScope scope, std::string_view name, const AllocHooks& hooks) : m_scope(scope), m_hooks(hooks)
{
    SetEngineName(m_name, name);
    m_queuedRemovals.Init(hooks);
    m_queuedRemovals.Create(kQueuedRemovals);
    m_strings.Init(hooks);
    m_strings.Create(kStrings);

    // A Spawnable root gets neither manager, which is why the script and sequence functions below
    // test for null.
    if (!IsSpawnable()) {
        m_sequences = new GSequence_Manager(*this);
        m_scripts = new GTweakVSL_Manager(*this);
        m_scripts->Init();
    }
}

GSceneRoot::~GSceneRoot()
{
    if (m_scripts)
        m_scripts->Destroy();
    delete m_scripts;
    delete m_sequences;
}

void GSceneRoot::SetName(std::string_view name)
{
    SetEngineName(m_name, name);
    if (m_rootObject) {
        // The old entry has to go while m_name still holds the old name: the table's key is that
        // very buffer, and GiveName overwrites it.
        m_objectNames.Remove(m_rootObject->m_name);
        GiveName(*m_rootObject, m_name);
    }
}

void GSceneRoot::Update(float dt, SEngineTime time, bool flag)
{
    const int32_t leaving = m_queuedRemovals.GetCount();
    // Searching all the siblings is left for the moment when everything but the permanent objects
    // is leaving: with 12 objects, when 10 are queued. It has to come before the removal, while
    // the links still lead to objects that can tell their root.
    if (IsSpawnable() && leaving > 0 && leaving == m_objects.GetCount() - kPermanentObjects)
        CleanObjectDependencies();

    // Objects queued since the last update go before the walk, so that they are not updated again;
    // the second call takes those that the walk itself queued.
    RemoveQueuedObjects();
    if (m_rootObject)
        m_rootObject->Update(dt, time, flag);
    RemoveQueuedObjects();
}

void GSceneRoot::Render(IRenderingList& list, const GFrustum& frustum, int32_t pass)
{
    if (m_rootObject)
        m_rootObject->Render(list, frustum, pass, false);
}

GObject* GSceneRoot::CreateNewObject(std::string_view name, GSlotLists lists)
{
    GObject* object = m_objects.Add();
    if (!object)
        return nullptr;
    GiveName(*object, name);
    object->Init(*this, lists);

    // Without memory for its lists it lacks the last of its built-in members, which the walks take for granted.
    if (!object->HasAttribute("objSky") || !object->GetBehavior("onUnld")) {
        // The ordinary removal also gives back the slot and the name taken above.
        RemoveObject(object, GOrphans::Detach, GSlotLists::Release);
        return nullptr;
    }
    return object;
}

void GSceneRoot::GiveName(GObject& object, std::string_view name)
{
    // The name is finished in a local buffer and copied to the object before Insert, which hashes
    // the key as it stands at that moment.
    char unique[kEngineNameSize];
    SetEngineName(unique, name);
    MakeNameUnique(unique);
    SetEngineName(object.m_name, unique);
    m_objectNames.Insert(object.m_name, &object);
}

void GSceneRoot::MakeNameUnique(char (&name)[kEngineNameSize]) const
{
    MakeEngineNameUnique(name, [this](std::string_view candidate) { return GetObj(candidate) != nullptr; });
}

void GSceneRoot::RemoveObject(GObject* object, GOrphans orphans, GSlotLists lists)
{
    if (!object)
        return;
    const int32_t slot = m_objects.FindIndex(object);
    if (slot < 0) {
        // Taking apart an object of another root would leave its slot in use and its name indexed there.
        GStopActingOn(*this, *object);
        return;
    }

    // Announced first, while the object still has its children, its lists and its name.
    GOnObjectRemoved(*object);
    // Has to precede Reset, as it needs the list of children. With Remove the call recurses, so
    // the whole subtree goes; with Detach the loop changes nothing.
    for (GObject* child : object->m_children) {
        if (orphans == GOrphans::Remove)
            RemoveObject(child, orphans, lists);
        else if (orphans == GOrphans::HandToRoot && m_rootObject)
            m_rootObject->AddChild(*child, GKeepPose::World);
    }

    object->Reset(lists);
    if (object->m_queued)
        m_queuedRemovals.Remove(object);
    if (object == m_rootObject)
        m_rootObject = nullptr;
    m_objectNames.Remove(object->m_name);
    // The slot is given up last, because the steps above still read the object's queue mark and
    // name.
    m_objects.RemoveAt(slot);
}

// A second entry, or one that a removal at once left behind, would remove whatever object takes the slot next. An
// object of another root would be taken apart while its own root still held its slot and its name.
void GSceneRoot::RemoveObject_Deferred(GObject& object)
{
    // The mark is set only if the queue took the entry, so an object refused by a full queue can
    // be queued again later.
    if (!object.m_queued && m_objects.FindIndex(&object) >= 0)
        object.m_queued = m_queuedRemovals.Append(&object) != nullptr;
}

void GSceneRoot::RemoveQueuedObjects()
{
    if (!IsSpawnable())
        return;
    // RemoveObject takes each entry, and those of queued descendants, out of the very list that is
    // being walked, so the list's iteration has to allow for removals.
    for (GObject* object : m_queuedRemovals)
        RemoveObject(object, GOrphans::Remove, GSlotLists::Keep);
}

void GSceneRoot::CleanObjectDependencies()
{
    ForEachSiblingObject([this](GObject& object) {
        for (GAttribute& attribute : object.m_attributes) {
            const GObject* target = attribute.value.GetObject();
            const GSequence* sequence = attribute.value.GetSequence();
            if (target && target->GetRoot() == this) {
                // Not through SetObject: an object that loses its "objPrnt" this way keeps its local matrix.
                attribute.value.StoreObject(nullptr);
                // StoreObject bypasses the attribute's setter, so the change is marked by hand.
                attribute.flags |= kAttributeChanged;
            } else if (sequence && sequence->GetRoot() == this) {
                attribute.SetSequence(nullptr);
            }
        }
    });
}

void GSceneRoot::PrepareSlots(int32_t count, const GObjectCapacities& capacities)
{
    for (int32_t slot = 0; slot < std::min(count, kMaxObjects); ++slot) {
        // Slots in use are passed over, since their objects already have lists.
        if (!m_objects.IsInUse(slot))
            m_objects.GetAt(slot)->AllocLists(*this, capacities);
    }
}

// Keeps the address of `type`, which therefore has to outlive the root. The first registration of
// an id stands; a later one, or an id beyond the table, is ignored.
void GSceneRoot::RegisterDataSet(const SRegistered_Set& type)
{
    const auto id = static_cast<uint32_t>(type.type);
    if (id >= kMaxTypes || m_types[id])
        return;
    m_types[id] = &type;
    m_setNames.Insert(type.setName, type.type);
}

const SRegistered_Set* GSceneRoot::GetRegisteredSet(GSetType type) const
{
    const auto id = static_cast<uint32_t>(type);
    return id < kMaxTypes ? m_types[id] : nullptr;
}

void GSceneRoot::AllocateRootDataSets()
{
    m_rootObject->AddDataSet(GSetType::AssetZone);
}

// GObject::AddDataSet has already put the set in its owner's list, and takes it out again if this
// gives false.
bool GSceneRoot::CreateDataSet(const SRegistered_Set& type, GDataSet& set)
{
    set.callbacks = type.callbacks;
    set.setName = type.setName;

    const GRelocation move = type.allocator(m_scope, set, GPoolOp::Create);
    if (move.Moved()) {
        // An object of any scope may share one of the records.
        ForEachObjectAnywhere([&move](GObject& object) { object.RebindSets(move); });
        GOnStorageMoved(move);
    }
    return set.data != nullptr;
}

void GSceneRoot::DestroyDataSet(GDataSet& set)
{
    // A reference has no record of its own: only the count of the set it shares goes down, and
    // that set's record stays.
    if (set.IsReference()) {
        --set.shared->referenceCount;
        return;
    }

    // Worked out now, while the set still points to its record.
    const GMemoryRange record = GetRecordRange(set);
    // A sharer of another set of the owner may hold copies of attributes that point into this record.
    if (set.owner->IsShared())
        ForEachObjectAnywhere([&](GObject& object) { object.RemoveReferencesTo(set, record); });
    GOnStorageFreed(record);

    // The callback comes before the release, so it can still read the record.
    if (set.callbacks->Destroy)
        set.callbacks->Destroy(*set.owner, set);
    GetRegisteredSet(set.type)->allocator(m_scope, set, GPoolOp::Release);
}

void GSceneRoot::UpdateSetDependencies(GDataSet& set)
{
    // A reference has no record to point back at its set; its own link to a moved set is corrected
    // by RebindReferences.
    if (!set.IsReference())
        GetRegisteredSet(set.type)->allocator(m_scope, set, GPoolOp::Repoint);
}

GMemoryRange GSceneRoot::GetRecordRange(const GDataSet& set) const
{
    return GMemoryRange::Of(set.data, GetRegisteredSet(set.type)->recordSize);
}

// For moved set nodes, not moved records: it corrects the links from references to the sets they
// share, in this root and its siblings.
void GSceneRoot::RebindReferences(const GRelocation& movedSets)
{
    ForEachObjectAnywhere([&movedSets](GObject& object) {
        for (GDataSet& set : object.m_sets)
            movedSets.Apply(set.shared);
    });
}

GScript* GSceneRoot::CreateScript(std::string_view name)
{
    return m_scripts ? m_scripts->CreateScript(name) : nullptr;
}

GSequence* GSceneRoot::CreateSequence(std::string_view name)
{
    return m_sequences ? m_sequences->Create(name) : nullptr;
}

GScript* GSceneRoot::GetScript(std::string_view name) const
{
    return m_scripts ? m_scripts->GetScript(name) : nullptr;
}

GSequence* GSceneRoot::GetSequence(std::string_view name) const
{
    return m_sequences ? m_sequences->GetSequence(name) : nullptr;
}

GInterpolator* GSceneRoot::GetInterpolator() const
{
    return &g_interpolator;
}

char* GSceneRoot::AllocateString(std::string_view text)
{
    // The place is reserved before the memory, so that a full list is noticed with nothing to
    // free.
    char** place = GetSceneString();
    if (!place)
        return nullptr;
    auto* copy = static_cast<char*>(m_hooks.allocate(text.size() + 1));
    if (!copy) {
        m_strings.Remove(nullptr);
        return nullptr;
    }
    // The copy returns the number of characters copied, which is where the terminator belongs:
    // "abc" takes 4 bytes, and the zero goes to index 3.
    copy[text.copy(copy, text.size())] = '\0';
    return *place = copy;
}

// The text is released through this root's hooks, so it has to come from its AllocateString.
void GSceneRoot::DestroyString(char* text)
{
    m_strings.Remove(text);
    if (text)
        m_hooks.release(text);
}

char** GSceneRoot::GetSceneString()
{
    return m_strings.Append(nullptr);
}

// The link runs one way: `other` does not reach this root unless it registers it in turn.
void GSceneRoot::RegisterSibling(GSceneRoot& other)
{
    m_siblings.Append(&other);
}

GSceneRoot* GSceneRoot::GetSibling(std::string_view name)
{
    for (GSceneRoot* sibling : m_siblings) {
        // An exact comparison: case counts here, unlike in the search for objects by name.
        if (sibling->m_name == name)
            return sibling;
    }
    return nullptr;
}

void GSceneRoot::ResetDelete()
{
    // The unload scripts run while the scope's objects, scripts and strings are still in place;
    // the links from outside are cut next, and only then is anything taken apart.
    BeginReset();
    if (m_rootObject)
        m_rootObject->OnUnload();

    // Only now: the "onUnld" scripts may have made new links into this scope.
    CleanObjectDependencies();
    UnbindSiblingBehaviors();

    // The loop reaches every object by itself, so children are detached rather than removed with
    // their parents.
    for (GObject& object : m_objects)
        RemoveObject(&object, GOrphans::Detach, GSlotLists::Release);
    m_objectNames.Clear();
    if (m_sequences)
        m_sequences->ResetDelete();
    if (m_scripts)
        m_scripts->ResetDelete();

    for (char* text : m_strings) {
        // A place reserved through GetSceneString and never filled is null.
        if (text)
            m_hooks.release(text);
    }
    m_strings.Clear();
}

void GSceneRoot::UnbindSiblingBehaviors()
{
    // Behaviours are not attributes, so CleanObjectDependencies does not reach them; left bound,
    // they would point to scripts that the reset is about to discard.
    ForEachSiblingObject([this](GObject& object) {
        for (GBehavior& behavior : object.m_behaviors) {
            if (behavior.script && behavior.script->GetRoot() == this)
                behavior.script = nullptr;
        }
    });
}

void GSceneRoot::ResetCreate()
{
    if (m_scripts)
        m_scripts->ResetCreate();
    // Null if the object could not be made; Update and Render then have nothing to walk.
    m_rootObject = CreateNewObject(m_name);
    m_resetting = false;
}
