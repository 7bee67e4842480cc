#pragma once

#include "engine/core/EngineName.h"

#include <cstdint>
#include <string_view>

class GObject;

/// Finds a scene root's objects by name, case aside: 1400 slots, probed one after the other from a start slot that
/// the name's hash picks through the mask 1399, so that only the slots whose index fits the mask start a search.
///
/// An empty slot ends no search, so that an entry is found wherever it stands: a removal only clears its slot and
/// moves nothing. A key is not copied: it is the object's own name, and has to stay in place while it is indexed.
class GObjectNameTable {
public:
    static constexpr int32_t kSlots = 1400;

    /// Indexes the object under `key`. False, and nothing indexed, when every slot is taken.
    bool Insert(const char* key, GObject* object);

    /// Null when no object bears the name.
    GObject* Find(std::string_view name) const;

    void Remove(std::string_view name);
    void Clear();

    int32_t GetCount() const { return m_count; }

    /// Where the name stands; -1 when it is not there.
    int32_t SlotOf(std::string_view name) const;

private:
    struct Entry {
        GObject* object = nullptr;
        const char* key = nullptr;  ///< Null while the slot is empty.
    };

    static constexpr uint32_t kStartMask = kSlots - 1;

    static int32_t StartOf(std::string_view name) { return static_cast<int32_t>(EngineNameHash(name) & kStartMask); }
    static int32_t Next(int32_t slot) { return slot + 1 < kSlots ? slot + 1 : 0; }

    Entry m_entries[kSlots];
    int32_t m_count = 0;
};
