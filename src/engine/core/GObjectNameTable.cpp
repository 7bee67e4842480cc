/*
 * Maps names to objects in a fixed array with linear probing. Find and Remove both go through
 * SlotOf, which starts at the slot where Insert would start for the same name. The count that
 * Insert, Remove and Clear keep in step tells SlotOf when to give up.
 */
#include "engine/core/GObjectNameTable.h"

// Does not look for an equal name, which would take a second slot; GSceneRoot makes names unique
// first.
bool GObjectNameTable::Insert(const char* key, GObject* object)
{
    const int32_t start = StartOf(key);
    int32_t slot = start;
    while (m_entries[slot].key) {
        slot = Next(slot);
        if (slot == start)
            return false;
    }
    m_entries[slot] = {object, key};
    ++m_count;
    return true;
}

GObject* GObjectNameTable::Find(std::string_view name) const
{
    const int32_t slot = SlotOf(name);
    return slot >= 0 ? m_entries[slot].object : nullptr;
}

void GObjectNameTable::Remove(std::string_view name)
{
    if (const int32_t slot = SlotOf(name); slot >= 0) {
        // The key alone marks a slot as taken, so the object pointer may stay behind.
        m_entries[slot].key = nullptr;
        --m_count;
    }
}

void GObjectNameTable::Clear()
{
    for (Entry& entry : m_entries)
        entry = {};
    m_count = 0;
}

int32_t GObjectNameTable::SlotOf(std::string_view name) const
{
    if (m_count == 0)
        return -1;

    // Only the other names count towards the end of a search: once all of them have been passed, the name is absent.
    const int32_t start = StartOf(name);
    int32_t slot = start;
    int32_t othersSeen = 0;
    do {
        if (const char* key = m_entries[slot].key) {
            if (EngineNamesMatch(key, name))
                return slot;
            if (++othersSeen == m_count)
                return -1;
        }
        slot = Next(slot);
    } while (slot != start);
    return -1;
}
