#pragma once

#include "engine/core/attributes/GVariant.h"
#include "engine/core/containers/CFixedList.h"

#include <string_view>

/// Rows of typed cells under named columns. Positions count the entries that are in use, from 0.
struct GDatabaseTable {
    using Row = CFixedList<GVariant>;

    struct Column {
        char name[64];
    };

    /// Frees the rows and the columns.
    void Destroy();

    /// Of the first column with exactly that name; -1 if there is none.
    int32_t GetColumnIndex(std::string_view columnName) const;

    /// Null outside the table, and beyond the end of a short row.
    const GVariant* GetData(int32_t row, int32_t column) const;

    char name[64] = {};
    CFixedList<Row> rows;
    CFixedList<Column> columns;
};
