/*
 * Packs models into one binary set: a header with the size of each model's image, then the images,
 * each padded to a multiple of 1024 bytes. Every model gets a writer of its own, so the offsets
 * inside an image count from that image's start. Offsets are not known in advance, so their fields
 * are first written as zeros and patched when the data they point to begins.
 */
#include "disc/formats/geometry/GeoSetWriter.h"

#include "disc/formats/Require.h"
#include "disc/formats/WriteFields.h"

#include <algorithm>

namespace disc {
namespace {

constexpr size_t kMaxParts = 4;
constexpr size_t kMaxBonesPerVertex = 4;
constexpr size_t kUnit = 1024;
constexpr size_t kPartOffsets = 0x50;
constexpr size_t kModelSize = 0x64;

void WriteBox(ByteWriter& out, std::span<const ModelPart> parts)
{
    // Starts inside out, so that the first vertex sets both corners.
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max = -min;
    for (const ModelPart& part : parts) {
        for (const Vertex& vertex : part.mesh.Vertices()) {
            for (int axis = 0; axis < 3; ++axis) {
                min[axis] = std::min(min[axis], vertex.position[axis]);
                max[axis] = std::max(max[axis], vertex.position[axis]);
            }
        }
    }
    WriteVector3(out, min).F32(1.0f);
    WriteVector3(out, max).F32(1.0f);
}

void WriteSkin(ByteWriter& out, std::vector<BoneWeight> bones)
{
    Require(bones.size() <= kMaxBonesPerVertex, "a vertex has more than four bones");
    out.U32(std::ssize(bones));
    // Unused places get bone 0 with weight 0, so that each record takes 24 bytes whatever its
    // count.
    bones.resize(kMaxBonesPerVertex, {0, 0.0f});
    for (const BoneWeight& bone : bones)
        out.U8(bone.bone);
    for (const BoneWeight& bone : bones)
        out.F32(bone.weight);
}

void WriteMesh(ByteWriter& out, const Mesh& mesh)
{
    const std::vector<Vertex>& vertices = mesh.Vertices();
    const size_t record = out.Size();
    // Aligns the end of the data and stores that offset in a field of the record. The field has to
    // exist already, hence the padding to 0x1C before the first call.
    const auto startArray = [&](size_t field) { out.PatchU32(record + field, out.Align(32).Size()); };
    out.Zeros(2).U16(std::ssize(vertices)).U16(std::ssize(mesh.Strip())).PadTo(record + 0x1C);

    startArray(0x08);
    for (const Vertex& v : vertices)
        WriteVector3(WriteVector3(out, v.position), v.normal).U32(v.color.Packed()).F32(v.texCoord.x).F32(v.texCoord.y);

    startArray(0x0C);
    for (const int index : mesh.Strip())
        out.U16(index);

    // Without bones the field at 0x14 stays zero. A single bound vertex brings in a record for
    // every vertex, since records are found by vertex index.
    if (std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.bones.empty(); }))
        return;
    startArray(0x14);
    for (const Vertex& v : vertices)
        WriteSkin(out, v.bones);
}

void WritePart(ByteWriter& out, const ModelPart& part)
{
    const size_t start = out.Size();
    WriteBox(out.Zeros(32), {&part, 1});
    out.Zeros(4).U32(!part.texture.empty()).Zeros(16);
    out.FixedString(part.texture, 24).U16(static_cast<int>(part.wrapMode));
    // The word at 0x100 holds the offset of the mesh record, which begins right behind it.
    out.PadTo(start + 0x100).U32(start + 0x104);
    WriteMesh(out, part.mesh);
}

Bytes WriteModel(const Model& model)
{
    Require(model.parts.size() <= kMaxParts, "the model " + model.name + " has more than four parts");

    ByteWriter out;
    WriteBox(out, model.parts);
    out.Zeros(4).FixedString(model.name, 36).U32(std::ssize(model.parts)).PadTo(kModelSize);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        // Four offsets from 0x50 end at 0x60, within the 0x64 bytes already written.
        out.PatchU32(kPartOffsets + 4 * i, out.Align(32).Size());
        WritePart(out, model.parts[i]);
    }
    return out.Data();
}

}  // namespace

Bytes WriteGeoSet(const std::vector<Model>& models)
{
    ByteWriter header, images;
    header.Zeros(4).U32(std::ssize(models)).PadTo(0x28);
    for (const Model& model : models) {
        const Bytes image = WriteModel(model);
        // The size is listed without its padding: an image of 1500 bytes is listed as 1500 but
        // takes up 2048.
        header.U32(std::ssize(image));
        images.Raw(image).Align(kUnit);
    }
    // Measured before the header is padded: 0x28 bytes and 4 for each model, so 48 for two models.
    header.PatchU16(0, header.Size());
    return header.Align(kUnit).Raw(images.Data()).Data();
}

}  // namespace disc
