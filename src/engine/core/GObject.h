#pragma once

#include "engine/core/GDataSet.h"
#include "engine/core/GLifetime.h"
#include "engine/core/GObjectRef.h"
#include "engine/core/SEngineTime.h"
#include "engine/core/attributes/GAttribute.h"
#include "engine/core/attributes/GBehavior.h"
#include "engine/core/containers/CFixedList.h"
#include "engine/core/containers/CHashTable_Dynamic.h"

#include <cstdint>
#include <string_view>

class GSceneRoot;

enum class GObjectFlag : uint32_t {
    Selected = 0x8,       ///< Its collision mesh is the one to use.
    Hidden = 0x10,        ///< Neither it nor its subtree is drawn.
    NoRootMotion = 0x20,  ///< Its animation does not move it.
};

/// What stays the same when an object gets a new parent.
enum class GKeepPose { Local, World };

/// Whether a slot's lists go with its object, or stay sized for the next one.
enum class GSlotLists { Release, Keep };

/// How many entries an object's lists have room for.
struct GObjectCapacities {
    int32_t attributes = 8;
    int32_t behaviors = 4;
    int32_t children = 4;
    int32_t sets = 4;
};

/// The one kind of thing that a scene is made of: a name, typed data sets, named attributes and behaviours, and a
/// place in a hierarchy. Objects live in the slots of a GSceneRoot, which creates and removes them; they never move.
class GObject {
public:
    static constexpr const char* m_cGlobalObj_SetName = "ObjectProps";

    GObject() = default;
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    const char* GetName() const { return m_name; }
    GSceneRoot* GetRoot() const { return m_root; }

    bool IsActive() const { return m_active; }
    int32_t GetID() const { return m_id; }
    const SEngineTime& GetLastUpdateTime() const { return m_lastUpdate; }

    /// Whether it is waiting in its root's queue of removals.
    bool IsQueuedForRemoval() const { return m_queued; }

    bool HasFlag(GObjectFlag flag) const { return m_flags & static_cast<uint32_t>(flag); }
    void SetFlag(GObjectFlag flag, bool on);

    /// Sizes the lists of a slot, free or in use, ahead of need. What they hold is kept.
    void AllocLists(GSceneRoot& root, const GObjectCapacities& capacities);

    /// Grows each list that has less room than this.
    void Reserve(const GObjectCapacities& capacities);

    // Hierarchy

    /// The object that carries this one: its "objPrnt" if it has one, unless `hierarchyOnly`; else its parent.
    GObject* GetParent(bool hierarchyOnly = false) const
    {
        GObject* holder = hierarchyOnly ? nullptr : m_overrideParent.Get();
        return holder ? holder : m_parent;
    }

    CFixedList<GObject*, 4>& GetChildren() { return m_children; }

    /// The objects whose "objPrnt" names this one.
    CFixedList<GObject*, 1>& GetAttached() { return m_attached; }

    /// Takes `child` from its parent. False, and nothing changes, if that would make an object its own ancestor.
    bool AddChild(GObject& child, GKeepPose keep);
    bool AddParent(GObject& parent) { return parent.AddChild(*this, GKeepPose::World); }
    void RemoveParent();

    /// Whether `zone` is above this object in the hierarchy. "objPrnt" does not count.
    bool InZone(const GObject* zone) const;

    // Data sets

    /// Adds a set and registers it. Null when the root does not know the type, or if `unique` and there is one already.
    GDataSet* AddDataSet(GSetType type, bool unique = false);

    /// Shares a set, also one of its own, and takes copies of the owner's attributes of that set.
    GDataSet* AddDataSet_AsReference(GDataSet& shared, bool unique = false);

    bool HasSet(GSetType type) { return GetDataSet(type) != nullptr; }

    /// The first set of that type, or of exactly that name. A reference is returned as it is.
    GDataSet* GetDataSet(GSetType type);
    GDataSet* GetDataSet(std::string_view setName);

    /// The set that a view binds to: the newest Transform or Volume, found without a search; else the first.
    GDataSet* GetViewedSet(GSetType type)
    {
        if (type != GSetType::Transform && type != GSetType::Volume)
            return GetDataSet(type);
        const int8_t index = type == GSetType::Transform ? m_transformIndex : m_volumeIndex;
        return index == kNoSet ? nullptr : &SetAt(index);
    }

    CFixedList<GDataSet, 4>& GetDataSets() { return m_sets; }

    // Attributes. Names ignore case, and one of more than eight characters finds nothing.

    /// Adds an attribute under the first eight characters of `name`; false if there is one already. The object's
    /// other attributes may move. `setName` is not copied.
    bool RegisterAttribute(std::string_view name, const char* setName, GVariant value);

    bool HasAttribute(std::string_view name) const { return GetAttribute(name) != nullptr; }
    GAttribute* GetAttribute(std::string_view name) const;
    GAttributeIndex GetAttribute_Lookup(std::string_view name) const;
    GAttribute& GetAttribute(GAttributeIndex index) { return *m_attributes.GetAt(static_cast<int32_t>(index)); }
    CFixedList<GAttribute, 8>& GetAttribList() { return m_attributes; }

    // A missing attribute reads as kAbsentFloat, kAbsentInt or null, and ignores writes. See GAttribute for the rest.
    float GetAttributeVal_Float(std::string_view name) const;
    int32_t GetAttributeVal_Int(std::string_view name) const;
    const char* GetAttributeVal_String(std::string_view name) const;

    void SetAttrib(std::string_view name, int32_t value);
    void SetAttrib(std::string_view name, float value);
    void SetAttrib(std::string_view name, std::string_view text);
    void SetAttrib(std::string_view name, const Vector& color);
    void SetAttrib(std::string_view name, GObject* object);
    void SetAttrib(std::string_view name, GSequence* sequence);
    void SetAttrib(std::string_view name, const GAttribute& source);
    void SetAttrib_Bool(std::string_view name, int32_t value) { SetAttrib(name, value); }
    void SetAttrib_Enum(std::string_view name, int32_t value) { SetAttrib(name, value); }
    void SetAttrib_Color(std::string_view name, uint32_t rgba);

    // Behaviours, named like attributes. Every object has "always", "onLoad" and "onUnld".

    /// False if there is one of that name already.
    bool RegisterBehavior(std::string_view name, GScript* script = nullptr);

    GBehavior* GetBehavior(std::string_view name) const;
    CFixedList<GBehavior, 4>& GetBehaviors() { return m_behaviors; }

    /// Binds a behaviour that exists.
    void SetBehavior(std::string_view name, GScript* script);

    /// Runs the behaviour's script on this object and returns its result; false when there is none.
    bool ExecuteBehavior(std::string_view name, GObject* other = nullptr);

    // Scene files. Each reads one record, from the object's name on. A bad record fails the reader.

    /// The sets, the attribute values and the children. It can name only objects whose records came before.
    bool LoadFromFile_Bin(ByteReader& in);

    /// The sets' custom blocks, the shared sets, the links and the behaviours, once all else in the file exists.
    bool LoadFromFile_BinDef(ByteReader& in);

    // Walks

    /// Runs "onLoad" here and then below.
    void OnLoad();

    /// Runs "onUnld" here and then below, at most once in an object's life. An inactive subtree is left out, and is
    /// unloaded by a later call that finds it active.
    void OnUnload();

    /// Updates the sets, the children, the attached objects and last the "always" behaviour; once for each `time`.
    void Update(float dt, SEngineTime time, bool flag = false);

    /// Draws the sets, the children and the attached objects. Sky objects are drawn in pass 1, or if `forceSky`.
    void Render(IRenderingList& list, const GFrustum& frustum, int32_t pass, bool forceSky);

private:
    friend class GObjectRef;
    friend class GSceneRoot;
    friend struct GAttribute;

    struct UpdateWalk;
    struct RenderWalk;

    /// The positions of the behaviours that every object has.
    enum BuiltInBehavior { kAlways, kOnLoad, kOnUnload };

    static constexpr int8_t kNoSet = -1;

    // The life of a slot, driven by its root.
    void Init(GSceneRoot& root, GSlotLists lists);
    void Reset(GSlotLists lists);
    void Destroy();

    bool DescendsFrom(const GObject& ancestor) const;
    bool IsOverrideParent(const GAttribute& attribute) const { return attribute.value.GetField() == &m_overrideParent; }
    bool SetOverrideParent(GObject* holder);
    void LeaveHolder();
    void KeepWorldPoseUnder(GObject& parent);

    GDataSet& SetAt(int32_t index) { return *m_sets.GetAt(index); }
    GDataSet* TakeSetNode(GSetType type, bool unique);
    /// The set just added at `index` is the one that views of its type bind to, wherever it stands in the list.
    void IndexNewSet(GSetType type, int32_t index);
    void IndexSets();
    void ResizeSets(int32_t capacity);
    void DestroyDataSets();
    void RebindSets(const GRelocation& move);
    void RemoveReferencesTo(GDataSet& shared, GMemoryRange record);
    bool HasReferenceOfSet(const char* setName) const;
    bool IsShared() const;

    void ResizeAttributes(int32_t capacity);
    void ResizeBehaviors(int32_t capacity);

    /// Visits the entries of one of this object's lists. Stops, with false, as soon as the object has been removed.
    template <class List, class Visit>
    bool VisitEntries(List& list, Visit visit);
    void RunBuiltIn(BuiltInBehavior behavior);

    // What the walks read comes first.
    uint32_t m_serial = 0;  ///< Counts the slot's creations and removals: odd while it holds an object.
    uint32_t m_flags = 0;
    GBool m_active;
    GBool m_sky;
    int32_t m_id = 0;
    int8_t m_transformIndex = kNoSet;
    int8_t m_volumeIndex = kNoSet;
    bool m_queued = false;
    bool m_unloaded = false;
    SEngineTime m_lastUpdate;

    GObject* m_parent = nullptr;
    GObjectRef m_overrideParent;  ///< "objPrnt".
    GObject* m_holder = nullptr;  ///< Whose list of attached objects this one stands in.
    CFixedList<GObject*, 4> m_children;
    CFixedList<GObject*, 1> m_attached;

    CFixedList<GDataSet, 4> m_sets;
    CFixedList<GAttribute, 8> m_attributes;
    CFixedList<GBehavior, 4> m_behaviors;
    CHashTable_Dynamic<GAttribute*> m_attributeNames;
    CHashTable_Dynamic<GBehavior*> m_behaviorNames;

    GSceneRoot* m_root = nullptr;
    mutable uint32_t m_lastSearch = 0;  ///< The last ancestor search that came by.
    char m_name[kEngineNameSize] = {};
};
