#pragma once

// The pools that hold the data sets' records, and the rows by which a table of types describes them.

#include "engine/core/GDataSet.h"
#include "engine/core/GLifetime.h"
#include "engine/core/GScope.h"
#include "engine/core/containers/CFixedList.h"

#include <new>
#include <span>
#include <type_traits>

/// The records of one type: a list for each scope, which starts with room for N and doubles when it is full.
template <class Record, int32_t N>
using GPools = PerScope<CFixedList<Record, N>>;

enum class GPoolOp {
    Create,   ///< Construct a record for the set, whose owner is filled in. Without memory its data stays null.
    Release,  ///< Destroy the set's record.
    Repoint,  ///< The set itself has moved: from now on keep this one's data current.
};

/// The only code that takes records from a type's pools and gives them back. Returns how the pool moved, if it did.
template <class Record, auto& Pools>
GRelocation Allocate_GDataSet(GScope scope, GDataSet& set, GPoolOp op)
{
    auto& pool = Pools[scope];
    if (op == GPoolOp::Create) {
        const GRelocation move = GTrackMove(pool, [&pool] { pool.MakeRoom(); });
        int32_t index;
        if (Record* node = pool.Add(index)) {
            Record* record = new (node) Record{};
            record->owner = set.owner;
            set.data = record;
            pool.SetBackReference(index, &set.data);
        }
        return move;
    }

    const int32_t index = pool.FindIndex(static_cast<Record*>(set.data));
    if (index < 0)
        return {};
    if (op == GPoolOp::Repoint) {
        pool.SetBackReference(index, &set.data);
    } else {
        pool.GetAt(index)->~Record();
        pool.RemoveAt(index);
    }
    return {};
}

/// A data-set type as the scene roots know it: one row of a table of types.
struct SRegistered_Set {
    /// The row for a view and its pools: `SRegistered_Set::Of<GFn_Light, g_lights>()`.
    template <class View, auto& Pools>
    static constexpr SRegistered_Set Of()
    {
        using Record = typename View::Record;
        static_assert(std::is_base_of_v<GRecord, Record>);
        return {
            .type = View::m_iType,
            .setName = Record::m_cSetName,
            .callbacks = &Record::m_callbacks,
            .recordSize = sizeof(Record),
            .allocator = Allocate_GDataSet<Record, Pools>,
            .createPool = [](GScope scope) { Pools[scope].Create(); },
            .destroyPool = [](GScope scope) { Pools[scope].Destroy(); },
        };
    }

    GSetType type;
    const char* setName;
    const GDataSetCallbacks* callbacks;
    size_t recordSize;
    GRelocation (*allocator)(GScope scope, GDataSet& set, GPoolOp op);
    void (*createPool)(GScope scope);
    void (*destroyPool)(GScope scope);
};

using GTypeTable = std::span<const SRegistered_Set>;

/// Registers each type with all three roots.
void GRegisterTypes(GTypeTable types);

/// Gives each type an empty pool of its starting size in the scope.
void GCreatePools(GTypeTable types, GScope scope);

/// Frees each type's pool of the scope, whose objects have to be gone.
void GDestroyPools(GTypeTable types, GScope scope);

/// The engine's own types.
GTypeTable GEngineTypes();
