#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

/// Finds the index of an item in its owner's list by the item's exact name.
///
/// The table has a fixed size, and names are never removed singly: an owner whose list changes clears the table and
/// enters them all again. Of two equal names the one entered first is found.
class NameTable {
public:
    static constexpr int32_t kNotFound = -1;

    explicit NameTable(int32_t slotCount = 0) { Create(slotCount); }

    /// Starts afresh with that many slots. One of them always stays empty, to end the searches.
    void Create(int32_t slotCount);

    /// Keeps a view of `name`, normally the item's own name field. False if the table is full.
    bool Insert(std::string_view name, int32_t index);

    /// As Insert, with a copy of the name that the table owns.
    bool InsertCopy(std::string_view name, int32_t index);

    /// The index entered under that name, or kNotFound. The empty name is never found.
    int32_t Lookup(std::string_view name) const;

    bool IsFull() const { return m_used + 1 >= m_slots.size(); }
    void Clear() { Create(static_cast<int32_t>(m_slots.size())); }

private:
    struct Slot {
        bool used = false;
        uint32_t hash = 0;
        int32_t index = kNotFound;
        std::string_view key;
    };

    size_t After(size_t slot) const { return (slot + 1) % m_slots.size(); }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
    std::vector<std::unique_ptr<char[]>> m_ownedKeys;
};
