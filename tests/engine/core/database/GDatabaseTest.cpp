/*
 * Checks lookups in a database table by name and by position, where freed rows and columns do not
 * count.
 */
#include "engine/core/database/GDatabaseMan.h"
#include "platform/util/String.h"
#include "tests/support/engine/TestEngine.h"

#include <gtest/gtest.h>

namespace {

template <class T, int32_t N>
T& Grow(CFixedList<T, N>& list)
{
    // Room comes first, so that Add finds a free node, which it hands out unconstructed.
    list.MakeRoom();
    return *new (list.Add()) T;
}

TEST(Database, FindsCellsByTheirPositionAmongThoseInUse)
{
    const TestEngine engine;  // which also sees that the table is freed
    EXPECT_EQ(g_dbMan.GetTable("scores"), nullptr);

    GDatabaseTable& table = Grow(g_dbMan.tables);
    String::Copy(table.name, "scores");
    for (const char* name : {"gone", "tag", "points"})
        String::Copy(Grow(table.columns).name, name);
    for (const int cells : {0, 2, 1, 3}) {
        GDatabaseTable::Row& row = Grow(table.rows);
        for (int cell = 0; cell < cells; ++cell)
            row.Append(GVariant::Int(10 * cells + cell));
    }
    table.columns.RemoveAt(0);
    table.rows.RemoveAt(0);

    EXPECT_EQ(g_dbMan.GetTable("scores"), &table);
    EXPECT_EQ(g_dbMan.GetTable("Scores"), nullptr);
    EXPECT_EQ(table.GetColumnIndex("points"), 1);
    EXPECT_EQ(table.GetColumnIndex("Points"), -1);
    // The rows left hold 2, 1 and 3 cells, so row 2 holds 30, 31 and 32.
    EXPECT_EQ(table.GetData(2, 1)->GetBits(), 31);
    // Row 2 does have a third cell, but just two columns are left.
    for (const auto& [row, column] : {std::pair{3, 0}, {2, 2}, {1, 1}, {-1, 0}, {0, -1}})
        EXPECT_EQ(table.GetData(row, column), nullptr) << row << ", " << column;
}

}  // namespace
