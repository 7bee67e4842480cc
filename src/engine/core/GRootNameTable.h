#pragma once

#include "engine/core/EngineName.h"
#include "engine/core/GSetType.h"

#include <cstdint>
#include <string_view>

class GObject;

/// Finds what a scene root holds by name, case aside: a fixed number of slots, probed one after the other from a
/// start slot that the name's hash picks through `StartMask`, so that only the slots whose index fits the mask start a
/// search.
///
/// An empty slot ends no search, so that an entry is found wherever it stands: a removal only clears its slot and
/// moves nothing. A key is not copied: it has to stay in place, unchanged, while it is indexed.
template <class Value, int32_t Slots, uint32_t StartMask>
class GRootNameTable {
    static_assert(StartMask < static_cast<uint32_t>(Slots));

public:
    static constexpr int32_t kSlots = Slots;

    /// Indexes the value under `key`. False, and nothing indexed, when every slot is taken.
    bool Insert(const char* key, Value value)
    {
        const int32_t start = StartOf(key);
        int32_t slot = start;
        while (m_entries[slot].key) {
            slot = Next(slot);
            if (slot == start)
                return false;
        }
        m_entries[slot] = {value, key};
        ++m_count;
        return true;
    }

    /// `absent` when nothing bears the name.
    Value Find(std::string_view name, Value absent = {}) const
    {
        const int32_t slot = SlotOf(name);
        return slot >= 0 ? m_entries[slot].value : absent;
    }

    void Remove(std::string_view name)
    {
        if (const int32_t slot = SlotOf(name); slot >= 0) {
            m_entries[slot].key = nullptr;
            --m_count;
        }
    }

    void Clear()
    {
        for (Entry& entry : m_entries)
            entry = {};
        m_count = 0;
    }

    int32_t GetCount() const { return m_count; }

    /// Where the name stands; -1 when it is not there.
    int32_t SlotOf(std::string_view name) const
    {
        if (m_count == 0)
            return -1;

        // Only the other names count towards the end of a search: once all of them have been passed, it is absent.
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

private:
    struct Entry {
        Value value{};
        const char* key = nullptr;  ///< Null while the slot is empty.
    };

    static int32_t StartOf(std::string_view name) { return static_cast<int32_t>(EngineNameHash(name) & StartMask); }
    static int32_t Next(int32_t slot) { return slot + 1 < kSlots ? slot + 1 : 0; }

    Entry m_entries[kSlots];
    int32_t m_count = 0;
};

/// A root's objects: 1400 slots, with 1399 as the mask.
using GObjectNameTable = GRootNameTable<GObject*, 1400, 1399>;

/// The data-set types that a root knows, by their set names.
using GSetNameTable = GRootNameTable<GSetType, 1024, 1023>;
