// The interface's data sets, with their custom blocks.

#include "disc/formats/ByteWriter.h"
#include "disc/formats/scene/Scene.h"

namespace disc::scene {

// Vertical positions grow downwards: left 10, top 20, width 100 and height 50 give the corners
// (10, 20), (110, 20), (110, 70) and (10, 70).
Object& Object::Quad(float left, float top, float width, float height, const Properties& values)
{
    const float right = left + width;
    const float bottom = top + height;
    return Quad({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}, values);
}

Object& Object::Quad(const std::array<Point2D, 4>& corners, const Properties& values)
{
    ByteWriter block;
    for (const Point2D& corner : corners)
        block.F32(corner.x).F32(corner.y);
    // An object that already has a QuadShape set keeps it and gets no second one.
    return Needing("QuadShape").Set(values).CustomBlock("QuadShape", block.Data());
}

Object& Object::Text(std::string_view block, std::string_view key, const Properties& values)
{
    // The caller's values are added after the two keys, and so are written after them.
    return With("Text", {{"blckid", block}, {"strid", key}}).Set(values);
}

Object& Object::Table(const std::vector<TableColumn>& columns, const Properties& values)
{
    constexpr size_t kNameSize = 64;

    ByteWriter block;
    for (const TableColumn& column : columns)
        block.U32(column.width).FixedString(column.name, kNameSize).FixedString(column.secondName, kNameSize);
    // The number of columns comes from the same list as the block, so the two agree.
    return With("Table", {{"numcols", columns.size()}}).Set(values).CustomBlock("Table", block.Data());
}

}  // namespace disc::scene
