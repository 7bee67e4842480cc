#pragma once

#include "engine/core/GFunctionSet.h"

struct GDatabaseTable;

struct GTABLE_CELL {
    char text[64] = {};
};

struct GTABLE_COLUMN {
    int32_t width = 0;
    char name[64] = {};        ///< Of the database's column.
    char secondName[64] = {};  ///< A column that has one stays empty.
    CFixedList<GTABLE_CELL, 2> cells;
    int32_t firstPlace = 0;  ///< The place of the first cell. The places above it, before the first row, stay open.
};

/// A grid of texts at the object's 2DTransform, neither scaled nor turned, that shows some rows of a database table.
///
/// The columns get their widths and names from the set's custom block. A later change of "numcols" loses them for good.
struct GTable : GRecord {
    static constexpr const char* m_cSetName = "Table";
    static const GDataSetCallbacks m_callbacks;

    int32_t columnCount = 2;   ///< "numcols". A negative one counts as 0, here and in the next.
    int32_t rowCount = 2;      ///< "numrows".
    int32_t firstRow = 0;      ///< "tblscrl". The places of rows before the first stay open.
    int32_t width = 300;       ///< "tblw". Shared evenly among new columns.
    int32_t height = 225;      ///< "tblh". Shared evenly among the rows.
    int32_t padding = 3;       ///< "celpad".
    char sourceName[32] = {};  ///< "dbtbl".

    const GDatabaseTable* source = nullptr;
    int32_t rowHeight = 0;
    CFixedList<GTABLE_COLUMN, 2> columns;

    GAttributeIndex columnCountIndex;
    GAttributeIndex rowCountIndex;
    GAttributeIndex firstRowIndex;
    GAttributeIndex widthIndex;
    GAttributeIndex heightIndex;
    GAttributeIndex paddingIndex;
    GAttributeIndex sourceNameIndex;
};

inline GPools<GTable, 1> g_tables;

class GFn_Table : public GFunctionSetOf<GTable, GSetType::Table, 0> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();
    void Draw(IRenderingList& list) const;
    void HandleCustomTag(const GCustomTag& tag);

    /// Replaces the columns by "numcols" even ones without names or cells.
    void RebuildColumns();
    void FreeColumns();

    /// Fills the column from the database. It keeps its cells if there is no such table or column.
    void ReformatCol(GTABLE_COLUMN& column) const;

private:
    void ReformatColumns();
};
