#pragma once

#include "engine/core/EngineName.h"
#include "engine/core/containers/AllocHooks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

/// Finds values by name, without regard to case. Open addressing; it grows only when its owner calls Create again.
///
/// A key is not copied: it has to stay in place, unchanged, while its entry is in the table. `Hash` picks a name's
/// home slot.
template <class T, uint32_t (*Hash)(std::string_view) = EngineNameHash>
class CHashTable_Dynamic {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CHashTable_Dynamic() = default;
    CHashTable_Dynamic(const CHashTable_Dynamic&) = delete;
    CHashTable_Dynamic& operator=(const CHashTable_Dynamic&) = delete;
    ~CHashTable_Dynamic() { Destroy(); }

    /// Takes its slots from these hooks, which must outlive the table, in place of the main heap.
    void Init(const AllocHooks& hooks)
    {
        Destroy();
        m_hooks = &hooks;
    }

    /// Empties the table and gives it the first power of two of slots at or above `size`.
    void Create(int32_t size)
    {
        const uint32_t rounded = std::bit_ceil(static_cast<uint32_t>(size));
        if (rounded != m_size) {
            Destroy();
            m_slots = static_cast<Slot*>(m_hooks->allocate(rounded * sizeof(Slot)));
            m_size = m_slots ? rounded : 0;
        }
        Clear();
    }

    void Destroy()
    {
        if (m_slots)
            m_hooks->release(m_slots);
        m_slots = nullptr;
        m_size = m_count = 0;
    }

    /// Drops every entry and keeps the slots.
    void Clear()
    {
        std::fill_n(m_slots, m_size, Slot{});
        m_count = 0;
    }

    /// Adds an entry, even if its name is there already. False when the table is full.
    bool storeData(const char* key, T value)
    {
        if (m_count == m_size)
            return false;
        uint32_t index = Home(key);
        while (m_slots[index].key)
            index = Next(index);
        m_slots[index] = {value, key};
        ++m_count;
        return true;
    }

    /// The value stored under this name; T{} when there is none.
    T getData(std::string_view name) const
    {
        const Slot* slot = Find(name);
        return slot ? slot->value : T{};
    }

    void removeData(std::string_view name)
    {
        Slot* slot = Find(name);
        if (!slot)
            return;
        *slot = {};
        --m_count;

        // A search ends at an empty slot, so the entries behind the new gap are placed again.
        uint32_t index = Next(static_cast<uint32_t>(slot - m_slots));
        for (uint32_t left = m_count; left > 0 && m_slots[index].key; --left, index = Next(index)) {
            const Slot entry = m_slots[index];
            m_slots[index] = {};
            --m_count;
            storeData(entry.key, entry.value);
        }
    }

    /// Where the name stands; -1 when it is not there.
    int32_t SlotOf(std::string_view name) const
    {
        const Slot* slot = Find(name);
        return slot ? static_cast<int32_t>(slot - m_slots) : -1;
    }

    int32_t GetCount() const { return static_cast<int32_t>(m_count); }
    int32_t GetSize() const { return static_cast<int32_t>(m_size); }

private:
    struct Slot {
        T value{};
        const char* key = nullptr;  ///< Null while the slot is empty.
    };

    uint32_t Home(std::string_view name) const { return Hash(name) & (m_size - 1); }
    uint32_t Next(uint32_t index) const { return (index + 1) & (m_size - 1); }

    Slot* Find(std::string_view name) const
    {
        uint32_t index = Home(name);
        for (uint32_t left = m_count; left > 0 && m_slots[index].key; --left, index = Next(index)) {
            if (EngineNamesMatch(m_slots[index].key, name))
                return &m_slots[index];
        }
        return nullptr;
    }

    Slot* m_slots = nullptr;
    uint32_t m_size = 0;
    uint32_t m_count = 0;
    const AllocHooks* m_hooks = &kMainHeapHooks;
};
