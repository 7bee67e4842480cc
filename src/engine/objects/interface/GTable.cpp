/*
 * Shows a window of database rows as a grid of texts. HandleCustomTag gives the columns their
 * widths and names; Update then follows the bound attributes, and refills the cells only when the
 * source, the first row or the row count has changed. Draw reads nothing but what is stored, so it
 * never touches the database rows. The columns are constructed and destroyed by hand in the nodes
 * of a list that Register initialises, which is why they are replaced only by way of FreeColumns.
 */
#include "engine/objects/interface/GTable.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/database/GDatabaseTable.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingList.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Saturate.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kCellPriority = 500;
constexpr ITextStyle kCellStyle{.font = "Default", .formatting = 0, .color = Color::White, .scale = {0.5f, 0.5f}};

/// A column's entry in the custom block.
constexpr size_t kNameSize = 64;
// A width of 4 bytes and two names of 64 make 132 bytes.
constexpr size_t kEntrySize = sizeof(int32_t) + 2 * kNameSize;

void GTable_Register(GObject& object, GDataSet& set)
{
    GFn_Table(object, set).Register();
}

void GTable_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Table(object, set).Update();
}

bool GTable_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    GFn_Table(object, set).Draw(list);
    return true;
}

void GTable_Destroy(GObject& object, GDataSet& set)
{
    GFn_Table(object, set).FreeColumns();
}

void GTable_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_Table(object, set).HandleCustomTag(tag);
}

// A width of 300 over 2 columns gives 150 each. A count of 0 or less gives 0 instead of a division
// by zero.
int32_t EvenShare(int32_t total, int32_t parts)
{
    return parts > 0 ? Saturate(static_cast<float>(total) / static_cast<float>(parts)) : 0;
}

// The type decides how the value's bits are read: a float of 2.5 becomes "2.50". A missing value,
// or one of another type, gives an empty cell, which still takes up its row when drawn.
GTABLE_CELL CellFor(const GVariant* value)
{
    GTABLE_CELL cell;
    const GAttributeType type = value ? value->GetType() : GAttributeType::None;
    if (type == GAttributeType::Int)
        std::snprintf(cell.text, sizeof cell.text, "%d", *value->GetBits());
    else if (type == GAttributeType::Float)
        std::snprintf(cell.text, sizeof cell.text, "%.2f", std::bit_cast<float>(*value->GetBits()));
    else if (type == GAttributeType::Text)
        String::Copy(cell.text, value->GetText());
    return cell;
}

}  // namespace

const GDataSetCallbacks GTable::m_callbacks = {
    .Register = GTable_Register,
    .Update = GTable_Update,
    .Render = GTable_Render,
    .GetPriority = GFn_Table::GetPriority,
    .Destroy = GTable_Destroy,
    .HandleCustomTag = GTable_HandleCustomTag,
};

void GFn_Table::Register()
{
    GTable& table = Data();
    // The list is initialised first, because RebuildColumns frees and creates its nodes.
    table.columns.Init(Object().GetRoot()->GetHooks());
    RebuildColumns();
    table.rowHeight = EvenShare(table.height, table.rowCount);

    table.paddingIndex = Bind("celpad", table.padding);
    table.widthIndex = Bind("tblw", table.width);
    table.heightIndex = Bind("tblh", table.height);
    table.columnCountIndex = Bind("numcols", table.columnCount);
    table.rowCountIndex = Bind("numrows", table.rowCount);
    table.sourceNameIndex = Bind("dbtbl", table.sourceName);
    table.firstRowIndex = Bind("tblscrl", table.firstRow);
    DataSet().flags |= kDataSetRegistered;
}

void GFn_Table::Update()
{
    GTable& table = Data();
    // Padding and width are taken only to clear the change. Draw reads the padding each time, and
    // the width matters only to columns that are built later.
    TakeChanged(table.paddingIndex);
    TakeChanged(table.widthIndex);
    if (TakeChanged(table.columnCountIndex))
        RebuildColumns();

    const bool sourceChanged = TakeChanged(table.sourceNameIndex);
    if (sourceChanged)
        table.source = IMidLayer::GetDatabaseTable(table.sourceName);

    const bool rowCountChanged = TakeChanged(table.rowCountIndex);
    // TakeChanged stands to the left of the ||, here and below, so that it is not skipped and the
    // change left over for a later update. The row count affects both conditions, so its result is
    // kept in a variable.
    if (TakeChanged(table.heightIndex) || rowCountChanged)
        table.rowHeight = EvenShare(table.height, table.rowCount);
    if (TakeChanged(table.firstRowIndex) || rowCountChanged || sourceChanged)
        ReformatColumns();
}

void GFn_Table::RebuildColumns()
{
    GTable& table = Data();
    FreeColumns();
    if (table.columnCount <= 0 || !table.columns.Create(table.columnCount))
        return;
    while (GTABLE_COLUMN* node = table.columns.Add()) {
        // The column has to be constructed in its node before any field is set, the cell list
        // included.
        GTABLE_COLUMN& column = *std::construct_at(node);
        column.width = EvenShare(table.width, table.columnCount);
        column.cells.Init(Object().GetRoot()->GetHooks());
    }
}

void GFn_Table::FreeColumns()
{
    // The destructors must run while the list still holds the nodes that the columns live in. With
    // no columns this does nothing.
    for (GTABLE_COLUMN& column : Data().columns)
        std::destroy_at(&column);
    Data().columns.Destroy();
}

void GFn_Table::ReformatColumns()
{
    for (GTABLE_COLUMN& column : Data().columns)
        ReformatCol(column);
}

void GFn_Table::ReformatCol(GTABLE_COLUMN& column) const
{
    const GTable& table = Data();
    const int32_t sourceColumn = table.source && column.name[0] ? table.source->GetColumnIndex(column.name) : -1;
    if (sourceColumn < 0)
        return;

    column.cells.Clear();
    column.firstPlace = 0;
    // The old cells are gone by now, so such a column ends up empty rather than showing earlier
    // rows.
    if (column.secondName[0] != '\0')
        return;
    // In 64 bits neither the negation nor the sum below can overflow, however far the table is
    // scrolled.
    const int64_t first = table.firstRow;
    const int64_t places = std::max(table.rowCount, 0);
    // With a first row of -2, 5 places and 10 source rows, the first place is 2 and the end is 3,
    // so rows 0 to 2 land in places 2 to 4. With a first row of 8 the end is 10, and only places 0
    // and 1 are filled.
    column.firstPlace = static_cast<int32_t>(std::clamp<int64_t>(-first, 0, places));
    const int64_t end = std::min<int64_t>(first + places, table.source->rows.GetCount());
    for (int64_t row = first + column.firstPlace; row < end; ++row)
        column.cells.Append(CellFor(table.source->GetData(static_cast<int32_t>(row), sourceColumn)));
}

void GFn_Table::Draw(IRenderingList& list) const
{
    const GTable& table = Data();
    const GFn_2DTransform transform(Object());
    // Cells may outlive their source, since ReformatCol keeps them when there is none. The test
    // for a source keeps them from being drawn.
    if (!list.IsFirstList() || !transform || !table.source)
        return;

    const Vector3 origin = transform.GetOrientation_Final()[2];
    const auto padding = static_cast<float>(table.padding);
    const auto rowHeight = static_cast<float>(table.rowHeight);
    // Only the object's position is cut to whole units: an x of 10.7 with a padding of 3 starts
    // the first column at 13.
    float x = std::trunc(origin.x) + padding;
    for (const GTABLE_COLUMN& column : table.columns) {
        float y = std::trunc(origin.y) + padding + static_cast<float>(column.firstPlace) * rowHeight;
        for (const GTABLE_CELL& cell : column.cells) {
            list.AddRenderingObject_Text(cell.text, {x, y}, kCellPriority, kCellStyle);
            y += rowHeight;
        }
        x += static_cast<float>(column.width);
    }
}

void GFn_Table::HandleCustomTag(const GCustomTag& tag)
{
    GTable& table = Data();
    ByteReader* in = tag.readFrom;
    const auto entries = static_cast<size_t>(std::max(table.columnCount, 0));
    // The count is checked before anything is allocated for it. Dividing the remaining bytes,
    // rather than multiplying the count, cannot overflow.
    if (!in || !in->Require(entries <= in->Remaining() / kEntrySize, "a table has more columns than the file holds"))
        return;

    RebuildColumns();
    in->Require(static_cast<size_t>(table.columns.GetCount()) == entries, "there is no memory for a table's columns");
    for (GTABLE_COLUMN& column : table.columns) {
        column.width = in->I32();
        String::Copy(column.name, in->FixedString(kNameSize));
        String::Copy(column.secondName, in->FixedString(kNameSize));
    }
    // Or the first update would rebuild the columns, and lose these names.
    TakeChanged(table.columnCountIndex);
}
