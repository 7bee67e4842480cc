#include "engine/core/database/GDatabaseTable.h"

namespace {

template <class T>
const T* NthInUse(const CFixedList<T>& list, int32_t position)
{
    for (const T& element : list) {
        if (position == 0)
            return &element;
        --position;
    }
    return nullptr;
}

}  // namespace

void GDatabaseTable::Destroy()
{
    for (Row& row : rows)
        row.Destroy();
    rows.Destroy();
    columns.Destroy();
}

int32_t GDatabaseTable::GetColumnIndex(std::string_view columnName) const
{
    int32_t position = 0;
    for (const Column& column : columns) {
        if (columnName == column.name)
            return position;
        ++position;
    }
    return -1;
}

const GVariant* GDatabaseTable::GetData(int32_t row, int32_t column) const
{
    if (row < 0 || column < 0 || column >= columns.GetCount())
        return nullptr;
    const Row* cells = NthInUse(rows, row);
    return cells ? NthInUse(*cells, column) : nullptr;
}
