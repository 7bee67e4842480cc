/*
 * Decodes the image of one model into its parts, their textures and their meshes.
 * Geo::CreateFromData reads the header and then seeks to the parts in turn; a part reads its box
 * and texture slots before it seeks to its mesh. Offsets count from the start of the image, so one
 * reader serves the whole descent. A failed check stays with that reader, which is why some
 * results of Require are not tested on the spot.
 */
#include "graphics/geometry/Geo.h"

#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ReadFields.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

constexpr size_t kVertexSize = 36;
constexpr size_t kSkinSize = 24;
constexpr size_t kTextureNameSize = 24;

// The file's layout and the hardware's are the same: 12 bytes of position, 12 of normal, 4 of
// colour and 8 of texture coordinates make 36.
static_assert(sizeof(GeoVertex) == kVertexSize);

BBox ReadBox(ByteReader& in)
{
    // Four unused bytes follow either corner, so a box takes 32 bytes.
    const Vector3 min = ReadVector3(in);
    in.Skip(4);
    const Vector3 max = ReadVector3(in);
    in.Skip(4);
    return {min, max};
}

GeoVertex ReadVertex(ByteReader& in)
{
    // Braced initialisers run from left to right, so the order of the fields is the order of the
    // reads. Moving one changes what is decoded.
    return {.position = ReadVector3(in),
            .normal = ReadVector3(in),
            .color = Color::FromPacked(in.U32()),
            .texCoord = {in.F32(), in.F32()}};
}

GeoSkin ReadSkin(ByteReader& in)
{
    return {.influenceCount = in.U32(),
            .bones = {in.U8(), in.U8(), in.U8(), in.U8()},
            .weights = {in.F32(), in.F32(), in.F32(), in.F32()}};
}

template <class T>
void ReadArray(ByteReader& image, size_t offset, size_t count, size_t itemSize, T (*read)(ByteReader&),
               HeapArray<T>& items)
{
    // The slice covers just this array: 100 vertices of 36 bytes get 3600 bytes.
    ByteReader in = image.Slice(offset, count * itemSize);
    if (AllocateRecords(image, items, g_App->mainHeap, count))
        std::generate(items.begin(), items.end(), [&] { return read(in); });
}

bool ReadMesh(ByteReader& image, GeoMesh& mesh)
{
    image.Skip(2);
    const uint16_t vertexCount = image.U16();
    const uint16_t indexCount = image.U16();
    image.Skip(2);
    const uint32_t vertexOffset = image.U32();
    const uint32_t indexOffset = image.U32();
    image.Skip(4);
    const uint32_t skinOffset = image.U32();

    ReadArray(image, vertexOffset, vertexCount, kVertexSize, ReadVertex, mesh.vertices);
    ReadArray(
        image, indexOffset, indexCount, 2, +[](ByteReader& in) { return in.U16(); }, mesh.indices);
    // Offset 0 marks a mesh without a skin. A skin has no count of its own and uses the vertices'
    // count.
    if (skinOffset != 0)
        ReadArray(image, skinOffset, vertexCount, kSkinSize, ReadSkin, mesh.skin);

    const auto namesVertex = [&](uint16_t index) { return index < vertexCount; };
    // Indices are checked once here, so that later users need not. With 3 vertices, 2 passes and 3
    // fails; an empty list passes.
    image.Require(std::all_of(mesh.indices.begin(), mesh.indices.end(), namesVertex), "an index names no vertex");
    if (!AllocateRecords(image, mesh.deformed, g_App->secondHeap, vertexCount))
        return false;

    // The shadow pass can draw a skinned mesh before its first pose.
    std::copy(mesh.vertices.begin(), mesh.vertices.end(), mesh.deformed.begin());
    return true;
}

Texture* FindTexture(std::string_view storedName, const char* textureSetName)
{
    // The copy holds at most 23 characters and the terminator.
    char name[kTextureNameSize];
    String::Copy(name, storedName);
    const ZRTextureMgr& textures = *g_App->textureMgr;
    Texture* texture = textureSetName ? textures.GetTexture(textureSetName, name) : textures.GetTexture(name);
    // A texture that is not loaded does not fail the geometry.
    return texture ? texture : g_NullTexture;
}

}  // namespace

bool SubGeo::Read(ByteReader& image, const char* textureSetName)
{
    image.Skip(32);
    m_box = ReadBox(image);
    image.Skip(4);
    ReadTextures(image, textureSetName);
    image.Skip(24);
    // The texture slots end 232 bytes into the part; after the 24 skipped bytes, the mesh's offset
    // is read at byte 256.
    image.Seek(image.U32());
    return ReadMesh(image, m_mesh);
}

void SubGeo::ReadTextures(ByteReader& image, const char* textureSetName)
{
    const int32_t count = image.I32();
    if (!image.Require(count >= 0 && count <= kMaxTextures, "a sub-geometry has too many textures"))
        return;
    // A count of 0 becomes 1, and slot 0 then holds the null texture.
    m_textureCount = std::max(count, 1);

    image.Skip(4 * kMaxTextures);
    // The file has room for four slots whatever the count, so the unused ones are read too, to
    // keep the reader in step.
    for (int32_t i = 0; i < kMaxTextures; ++i) {
        TextureSlot& slot = m_textures[i];
        const std::string_view name = image.FixedString(kTextureNameSize);
        const _TEXTURE_WRAP_MODE wrapMode{image.U16()};
        image.Skip(2);
        for (float& value : slot.data)
            value = image.F32();

        slot.texture = i < count ? FindTexture(name, textureSetName) : g_NullTexture;
        // The wrap mode of an unused slot is ignored, not rejected; that slot keeps Repeat.
        if (i < count && image.Require(wrapMode <= _TEXTURE_WRAP_MODE::Mirror, "a texture has an unknown wrap mode"))
            slot.wrapMode = wrapMode;
    }
}

void SubGeo::ForgetTextures(const TextureSet& set)
{
    for (TextureSlot& slot : m_textures) {
        // Comparing the pointers matters, as another set may have a different texture of the same
        // name. The texture must still exist here, because its name is read.
        if (slot.texture && set.FindTexture(slot.texture->GetName()) == slot.texture)
            slot.texture = g_NullTexture;
    }
}

std::unique_ptr<Geo> Geo::CreateFromData(ByteReader& image, const char* textureSetName)
{
    auto geo = std::make_unique<Geo>();
    geo->m_box = ReadBox(image);
    image.Skip(4);
    String::Copy(geo->m_name, image.FixedString(sizeof m_name));
    const uint32_t count = image.U32();
    image.Skip(4);
    const uint32_t offsets[kMaxSubGeos] = {image.U32(), image.U32(), image.U32(), image.U32()};
    // The count must pass before it bounds the loop over the fixed arrays of offsets and parts.
    if (!image.Require(count <= kMaxSubGeos, "a geometry has too many parts"))
        return nullptr;

    geo->m_subGeoCount = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        image.Seek(offsets[i]);
        if (!geo->m_subGeos[i].Read(image, textureSetName))
            return nullptr;
    }
    return geo;
}
