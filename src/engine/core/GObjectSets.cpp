// An object's data sets: its own, and those that it shares with another object.

#include "engine/core/GDataSetPool.h"
#include "engine/core/GObject.h"
#include "engine/core/GSceneRoot.h"

#include <cstdint>
#include <string_view>

namespace {

/// The position of a set has to fit a signed byte.
constexpr int32_t kMaxSets = INT8_MAX;

/// Whether the attribute belongs to the set's type: the names are compared, so a set's attributes are those of its
/// type.
bool IsOfSet(const GAttribute& attribute, const GDataSet& set)
{
    return attribute.setName && set.setName && std::string_view(attribute.setName) == set.setName;
}

}  // namespace

GDataSet* GObject::AddDataSet(GSetType type, bool unique)
{
    const SRegistered_Set* registered = m_root->GetRegisteredSet(type);
    GDataSet* set = registered ? TakeSetNode(type, unique) : nullptr;
    if (!set)
        return nullptr;

    const int32_t index = m_sets.FindIndex(set);
    if (!m_root->CreateDataSet(*registered, *set)) {
        m_sets.RemoveAt(index);
        return nullptr;
    }
    IndexNewSet(type, index);
    set->callbacks->Register(*this, *set);
    return &SetAt(index);
}

GDataSet* GObject::AddDataSet_AsReference(GDataSet& shared, bool unique)
{
    // A share of a share stands for the set with the record: a view resolves one level only, and would take the
    // middle set for a record.
    GDataSet* original = &shared.Resolve();
    // An object may share a set of its own; taking the node may then move the list that holds the set.
    const int32_t ownIndex = original->owner == this ? m_sets.FindIndex(original) : -1;
    GDataSet* set = TakeSetNode(original->type, unique);
    if (!set)
        return nullptr;
    if (ownIndex >= 0)
        original = &SetAt(ownIndex);

    set->flags = original->flags;
    set->shared = original;
    set->callbacks = original->callbacks;
    set->setName = original->setName;
    ++original->referenceCount;
    IndexNewSet(original->type, m_sets.FindIndex(set));

    // By name, so that of an owner with two sets of one type the sharer gets the attributes the first one bound. An
    // object that shares its own set has every such name already, so its list does not grow under the loop.
    for (const GAttribute& attribute : original->owner->m_attributes) {
        if (IsOfSet(attribute, *original) && RegisterAttribute(attribute.name, attribute.setName, attribute.value))
            GetAttribute(attribute.name)->flags = attribute.flags | kAttributeShared;
    }
    return set;
}

GDataSet* GObject::GetDataSet(GSetType type)
{
    for (GDataSet& set : m_sets) {
        if (set.type == type)
            return &set;
    }
    return nullptr;
}

GDataSet* GObject::GetDataSet(std::string_view setName)
{
    for (GDataSet& set : m_sets) {
        if (set.setName == setName)
            return &set;
    }
    return nullptr;
}

GDataSet* GObject::TakeSetNode(GSetType type, bool unique)
{
    if ((unique && HasSet(type)) || m_sets.GetCount() == kMaxSets)
        return nullptr;
    if (m_sets.IsFull())
        ResizeSets(2 * m_sets.GetMaxCount());
    return m_sets.IsFull() ? nullptr : m_sets.Append({.type = type, .owner = this});
}

void GObject::IndexNewSet(GSetType type, int32_t index)
{
    if (type == GSetType::Transform)
        m_transformIndex = static_cast<int8_t>(index);
    else if (type == GSetType::Volume)
        m_volumeIndex = static_cast<int8_t>(index);
}

// When the set that views bind to goes, the newest of its type is not known: the last one in the list stands for it.
void GObject::IndexSets()
{
    m_transformIndex = m_volumeIndex = kNoSet;
    for (int32_t index = -1; const GDataSet* set = m_sets.GetNext(index);) {
        if (set->type == GSetType::Transform)
            m_transformIndex = static_cast<int8_t>(index);
        else if (set->type == GSetType::Volume)
            m_volumeIndex = static_cast<int8_t>(index);
    }
}

void GObject::ResizeSets(int32_t capacity)
{
    const GRelocation move = GTrackMove(m_sets, [&] { m_sets.Create(capacity); });
    if (!move.Moved())
        return;

    bool anyShared = false;
    for (GDataSet& set : m_sets) {
        m_root->UpdateSetDependencies(set);
        anyShared |= set.referenceCount > 0;
    }
    if (anyShared)
        m_root->RebindReferences(move);
}

void GObject::DestroyDataSets()
{
    // Each set leaves the list as it goes, so that a later one's Destroy callback finds no freed record.
    for (int32_t index = -1; GDataSet* set = m_sets.GetNext(index);) {
        m_root->DestroyDataSet(*set);
        m_sets.RemoveAt(index);
        IndexSets();
    }
}

void GObject::RebindSets(const GRelocation& move)
{
    for (GAttribute& attribute : m_attributes)
        attribute.value.Rebind(move);
}

bool GObject::IsShared() const
{
    for (const GDataSet& set : m_sets) {
        if (set.referenceCount > 0)
            return true;
    }
    return false;
}

bool GObject::HasReferenceOfSet(const char* setName) const
{
    for (const GDataSet& set : m_sets) {
        if (set.IsReference() && std::string_view(set.setName) == setName)
            return true;
    }
    return false;
}

// A sharer's set and the copies of the owner's attributes would point into the record once it is freed. So they go
// with it: the copies that point into it, and all the copies of its set's name once the sharer has no other such set,
// for those may point into another set of the owner, which is no longer shared when it goes and so is not looked for.
void GObject::RemoveReferencesTo(GDataSet& shared, GMemoryRange record)
{
    for (int32_t index = -1; const GDataSet* set = m_sets.GetNext(index);) {
        if (set->shared == &shared) {
            --shared.referenceCount;
            m_sets.RemoveAt(index);
            if (index == m_transformIndex || index == m_volumeIndex)
                IndexSets();
        }
    }

    const bool copiesUnused = !HasReferenceOfSet(shared.setName);
    for (int32_t index = -1; const GAttribute* attribute = m_attributes.GetNext(index);) {
        if ((attribute->flags & kAttributeShared) &&
            (record.Contains(attribute->value.GetField()) || (copiesUnused && IsOfSet(*attribute, shared)))) {
            m_attributeNames.removeData(attribute->name);
            m_attributes.RemoveAt(index);
        }
    }
}
