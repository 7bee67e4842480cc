/*
 * Fills a small database and checks which of its rows a table object shows, where their text is
 * drawn, and how the column list is read from bytes. The table takes its cells from the database
 * in each frame, so a test changes an attribute, runs a frame and looks at the cells or the
 * picture. Attributes keep their values from one check to the next.
 */
#include "engine/objects/interface/GTable.h"

#include "engine/core/database/GDatabaseMan.h"
#include "platform/util/ByteReader.h"
#include "platform/util/String.h"
#include "tests/engine/objects/interface/InterfaceStage.h"

namespace {

using namespace disc::scene;

struct Table : testing::Test {
    /// The database gets "scores": five rows of a place, a time, a name and a bool.
    Table()
    {
        g_dbMan.tables.MakeRoom();
        GDatabaseTable& scores = *std::construct_at(g_dbMan.tables.Add());
        String::Copy(scores.name, "scores");
        for (const GDatabaseTable::Column column : {GDatabaseTable::Column{"place"}, {"time"}, {"name"}, {"won"}})
            scores.columns.Append(column);
        scores.rows.Create(5);
        for (int32_t index = 0; index < 5; ++index) {
            // The rows share one buffer through Field, so a change to name shows in each of them.
            // Row 3 holds 4, 1.5, "Ann" and true.
            GDatabaseTable::Row& row = *std::construct_at(scores.rows.Add());
            for (const GVariant& value :
                 {GVariant::Int(index + 1), GVariant::Float(index * 0.5f), GVariant::Field(name), GVariant::Bool(true)})
                row.Append(value);
        }
        TestStage::AddCamera(scene);
    }

    /// After a frame: each column in brackets.
    std::string Cells()
    {
        stage.Step();
        std::string all;
        for (const GTABLE_COLUMN& column : GFn_Table(stage.Obj("table")).Data().columns) {
            all += '[';
            // The semicolon tells an empty cell from a missing one: "[;;]" is two cells without
            // text, "[]" is none.
            for (const GTABLE_CELL& cell : column.cells)
                all += cell.text + std::string(";");
            all += ']';
        }
        return all;
    }

    char name[80] = "Ann";
    InterfaceStage stage;
    Scene scene{"World_Test"};
};

TEST_F(Table, ShowsAWindowOfTheDatabase)
{
    // A bool comes out as empty text. The column with "off" as its second name gets no cells, nor
    // does "Place", as the capital matches nothing.
    scene.Add("table").Table({{10, "time"}, {10, "name"}, {10, "won"}, {10, "place", "off"}, {10, "Place"}},
                             {{"dbtbl", "scores"}});
    stage.Load(scene);
    GObject& table = stage.Obj("table");
    EXPECT_EQ(Cells(), "[0.00;0.50;][Ann;Ann;][;;][][]");

    table.SetAttrib("numrows", 4);
    table.SetAttrib("tblscrl", 3);
    // Four rows are wanted from row 3 on, but only rows 3 and 4 exist: 3 * 0.5 and 4 * 0.5.
    EXPECT_EQ(Cells(), "[1.50;2.00;][Ann;Ann;][;;][][]");

    String::Copy(name, std::string(70, 'x'));
    table.SetAttrib("numrows", 1);
    table.SetAttrib("tblscrl", 0);
    // A cell keeps 63 of the 70 characters.
    EXPECT_EQ(Cells(), "[0.00;][" + std::string(63, 'x') + ";][;][][]");

    // Places before the first row stay open, and have no cells.
    for (const int32_t firstRow : {-1, INT32_MIN, INT32_MAX}) {
        table.SetAttrib("tblscrl", firstRow);
        EXPECT_EQ(Cells(), "[][][][][]") << firstRow;
    }

    table.SetAttrib("numrows", -1);
    EXPECT_EQ(Cells(), "[][][][][]");

    table.SetAttrib("numrows", 2);
    table.SetAttrib("numcols", 2);
    // "tblscrl" is still INT32_MAX from the loop, so the columns stay empty and only their number
    // changes.
    EXPECT_EQ(Cells(), "[][]");
    table.SetAttrib("numcols", -1);
    EXPECT_EQ(Cells(), "");
}

TEST_F(Table, DrawsItsCellsInAGrid)
{
    constexpr GXColor kWhite{255, 255, 255};
    scene.Add("table").At(100.9f, 50.9f).Set("2Dsx", 3.0f).Table({{40, "place"}, {70, "name"}}, {{"dbtbl", "scores"}});
    stage.Load(scene);

    // Glyphs are 5 wide at half scale, and rows 112 high.
    const host::Picture picture = stage.Shoot();
    // The position loses its fraction, and "2Dsx" has no effect. With a padding of 3 the name
    // starts at 100 + 40 + 3 = 143 and ends three glyphs later at 158. Row 1 starts at 50 + 112 +
    // 3 = 165 and ends at 170.
    EXPECT_EQ(EdgesOf(picture, kWhite), (Edges{103, 53, 158, 170}));
    EXPECT_TRUE(IsNearRgb(picture.At(107, 167), kWhite));
    EXPECT_TRUE(IsNearRgb(picture.At(109, 167), {0, 0, 0}));

    stage.Obj("table").SetAttrib("celpad", 0);
    stage.Obj("table").SetAttrib("tblh", 40);
    // Two rows share the height of 40, so the second ends at 50 + 20 + 5 = 75.
    EXPECT_EQ(EdgesOf(stage.Shoot(), kWhite), (Edges{100, 50, 155, 75}));

    // Row 0 in the second place: the first stays open.
    stage.Obj("table").SetAttrib("tblscrl", -1);
    EXPECT_EQ(EdgesOf(stage.Shoot(), kWhite), (Edges{100, 70, 155, 75}));

    // Table names are matched with their case. Nothing is found, and the old cells must go too.
    stage.Obj("table").SetAttrib("dbtbl", "Scores");
    EXPECT_EQ(EdgesOf(stage.Shoot(), kWhite), Edges{});
}

TEST_F(Table, ReadsOneEntryForEachColumnAndNoMoreThanThereAre)
{
    // One entry: a big-endian width of 4 bytes, here 258, then two names of 64 bytes each, the
    // second at 4 + 64 = 68.
    uint8_t block[132] = {0, 0, 1, 2, 'a', 'b'};
    block[68] = 'c';
    GFn_Table table(stage.Add("table", {GSetType::Table}));
    EXPECT_EQ(table.Data().columns.GetAt(1)->width, 150);

    // The count asks for far more than the block holds, so the reader has to run out and report
    // it.
    table.Data().columnCount = INT32_MAX;
    ByteReader tooShort(block);
    table.HandleCustomTag({.readFrom = &tooShort});
    EXPECT_FALSE(tooShort.Ok());

    // A negative count reads no entry and leaves no column.
    table.Data().columnCount = -2;
    ByteReader none(block);
    table.HandleCustomTag({.readFrom = &none});
    EXPECT_TRUE(none.Ok() && none.Remaining() == sizeof block);
    EXPECT_EQ(table.Data().columns.GetCount(), 0);

    table.Data().columnCount = 1;
    ByteReader in(block);
    table.HandleCustomTag({.readFrom = &in});
    EXPECT_TRUE(in.Ok() && in.Remaining() == 0);
    const GTABLE_COLUMN& column = *table.Data().columns.GetAt(0);
    EXPECT_EQ(column.width, 258);
    EXPECT_STREQ(column.name, "ab");
    EXPECT_STREQ(column.secondName, "c");
}

}  // namespace
