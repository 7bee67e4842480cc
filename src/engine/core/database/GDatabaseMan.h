#pragma once

#include "engine/core/database/GDatabaseTable.h"

/// The tables that Table objects can show. Nothing in the game adds one, so its users have to do without.
struct GDatabaseMan {
    void Init() { tables.Init(kMainHeapHooks); }
    void Destroy();

    /// The first table with exactly that name, or null.
    const GDatabaseTable* GetTable(std::string_view name) const;

    CFixedList<GDatabaseTable, 2> tables;
};

inline GDatabaseMan g_dbMan;
