/*
 * Maps names to indices in a hash table with linear probing. A search stops at the first unused
 * slot, so both insertions refuse to fill the last one.
 */
#include "platform/util/NameTable.h"

#include "platform/util/Hash.h"

void NameTable::Create(int32_t slotCount)
{
    m_slots.assign(slotCount, Slot{});
    m_used = 0;
    m_ownedKeys.clear();
}

bool NameTable::Insert(std::string_view name, int32_t index)
{
    // Also true with no slots at all, which keeps the modulo below from dividing by zero.
    if (IsFull())
        return false;
    const uint32_t hash = Hash::CalcChecksum(name);
    size_t slot = hash % m_slots.size();
    while (m_slots[slot].used)
        slot = After(slot);
    m_slots[slot] = {.used = true, .hash = hash, .index = index, .key = name};
    ++m_used;
    return true;
}

bool NameTable::InsertCopy(std::string_view name, int32_t index)
{
    if (IsFull())
        return false;
    // Each copy has its own allocation, so the stored views survive growth of this vector.
    char* copy = m_ownedKeys.emplace_back(std::make_unique<char[]>(name.size())).get();
    return Insert({copy, name.copy(copy, name.size())}, index);
}

int32_t NameTable::Lookup(std::string_view name) const
{
    if (name.empty() || m_slots.empty())
        return kNotFound;
    const uint32_t hash = Hash::CalcChecksum(name);
    for (size_t slot = hash % m_slots.size(); m_slots[slot].used; slot = After(slot)) {
        if (m_slots[slot].hash == hash && m_slots[slot].key == name)
            return m_slots[slot].index;
    }
    return kNotFound;
}
