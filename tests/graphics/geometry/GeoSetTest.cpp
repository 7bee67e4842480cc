/*
 * Loads model files through the geometry manager and checks the sets, models, parts and meshes
 * that come out. One test spells a file out field by field, so reading is checked without the
 * model writer; the others build their files with WriteGeoSet. LoadSet puts the bytes on the
 * test's disc and loads them under a name the caller picks. Textures are attached by name during
 * that load, so a test loads its textures before its sets.
 */
#include "disc/formats/geometry/GeoSetWriter.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "platform/storage/Device.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/TestGraphics.h"

namespace {

using disc::Bytes;
using disc::Mesh;

GeoSet* LoadSet(const TestApp& app, const char* name, const Bytes& file, const char* textureSet = nullptr)
{
    app.data.Write("geos/set.gse", file);
    return g_App->geoMgr->LoadGeoSet(kDiscDevice, name, "set", textureSet);
}

void Floats(disc::ByteWriter& out, std::initializer_list<float> values)
{
    for (const float value : values)
        out.F32(value);
}

TEST(GeoSets, AFileLaidOutByHandDecodes)
{
    // Offsets in the image count from its own start, not from the file's: the word at 0x50 points
    // to the part at 0x100, the word at 0x200 to the mesh header at 0x220, and that header to
    // vertices at 0x240, indices at 0x280 and skin weights at 0x2A0.
    disc::ByteWriter image;
    Floats(image, {-1, -2, -3, 1, 4, 5, 6, 1});
    image.PadTo(0x24).FixedString("drum", 36).U32(1).Zeros(4).U32(0x100).PadTo(0x120);
    Floats(image, {-7, -8, -9, 1, 7, 8, 9, 1});
    image.PadTo(0x144).U32(2).PadTo(0x158).FixedString("wood", 24).U16(2).Zeros(2).F32(1.5f).F32(2.5f);
    image.FixedString("missing", 24).PadTo(0x200).U32(0x220).PadTo(0x220);
    image.Zeros(2).U16(1).U16(3).Zeros(2).U32(0x240).U32(0x280).Zeros(4).U32(0x2A0).PadTo(0x240);
    Floats(image, {1, 2, 3, 0, 1, 0});
    // The padding up to 0x2A0 also supplies the three 16-bit indices at 0x280, so they are 0, 0, 0
    // and name the single vertex.
    image.Raw(Bytes{10, 20, 30, 40}).F32(0.25f).F32(0.75f).PadTo(0x2A0).U32(2).Raw(Bytes{5, 6, 0, 0});
    Floats(image, {0.25f, 0.75f, 0, 0});

    disc::ByteWriter file;
    file.U16(1025).Zeros(2).U32(1).PadTo(0x10).FixedString("stored", 16).PadTo(0x28).U32(image.Size());
    // The image starts at 2048 here but at 1024 in the file that the damage test gets from
    // WriteGeoSet, so its start can't be taken as fixed.
    file.PadTo(2048).Raw(image.Data()).Align(1024);

    TestGraphics graphics;
    const Texture* wood = graphics.LoadTexture(disc::EncodeTexture("wood", {{Color::Brown}}));
    const GeoSet* set = LoadSet(graphics, "given", file.Data());
    ASSERT_TRUE(set);
    // The name given to the load wins over the "stored" one in the header.
    EXPECT_STREQ(set->GetName(), "given");
    Geo* geo = set->GetGeoByName("drum");
    ASSERT_TRUE(geo && geo->GetTotalSubGeoCount() == 1);
    EXPECT_THAT(geo->GetBBox().GetMax(), IsAt(4, 5, 6));

    const SubGeo& part = *geo->GetSubGeoAtIndex(0);
    EXPECT_THAT(part.GetBBox().GetMin(), IsAt(-7, -8, -9));
    EXPECT_EQ(part.GetTextureCount(), 2);
    EXPECT_EQ(part.GetTexture(0), wood);
    EXPECT_EQ(part.GetTexture(1), g_NullTexture);
    EXPECT_EQ(part.GetWrapMode(0), _TEXTURE_WRAP_MODE::Mirror);
    EXPECT_EQ(part.GetTextureData(0, 1), 2.5f);

    const GeoMesh& mesh = part.GetMesh();
    EXPECT_EQ(mesh.indices.size(), 3u);
    EXPECT_THAT(mesh.vertices[0].normal, IsAt(0, 1, 0));
    EXPECT_EQ(mesh.vertices[0].color, Color(10, 20, 30, 40));
    EXPECT_EQ(mesh.vertices[0].texCoord, Vector2(0.25f, 0.75f));
    EXPECT_THAT(mesh.deformed[0].position, IsAt(1, 2, 3)) << "before any pose";
    EXPECT_EQ(mesh.skin[0].influenceCount, 2u);
    EXPECT_EQ(mesh.skin[0].bones[1], 6);
    EXPECT_EQ(mesh.skin[0].weights[1], 0.75f);
}

TEST(GeoSets, LookupsTexturesAndNumberingAcrossSets)
{
    TestGraphics graphics;
    ZRGeoMgr& geos = *g_App->geoMgr;
    const Texture* wood = graphics.LoadTexture(disc::EncodeTexture("wood", {{Color::Brown}}));
    graphics.LoadTexture(disc::EncodeTexture("other", {{Color::Red}}));

    const Mesh box = Mesh::Box({2, 4, 6});
    const Bytes file =
        disc::WriteGeoSet({{"plain", {{box}}}, {"pair", {{box, "wood"}, {Mesh(box).Move({5, 0, 0}).BindTo(3)}}}});
    const GeoSet* first = LoadSet(graphics, "first", file);
    const GeoSet* second = LoadSet(graphics, "second", file, "other");
    ASSERT_TRUE(first && second);

    const SubGeo& plain = *first->GetGeoByIndex(0)->GetSubGeoAtIndex(0);
    EXPECT_EQ(plain.GetTextureCount(), 1);
    EXPECT_EQ(plain.GetTexture(0), g_NullTexture);
    EXPECT_TRUE(plain.GetMesh().skin.empty());

    std::pair<int32_t, int32_t> at;
    Geo* pair = geos.GetGeo("pair", &at.first, &at.second);
    EXPECT_EQ(at, std::pair(0, 1));
    EXPECT_THAT(pair->GetBBox().GetMin(), IsAt(-1, -2, -3));
    // A model's box joins those of its parts: the first ends at x = 1, the second is moved by 5
    // and ends at 6.
    EXPECT_THAT(pair->GetBBox().GetMax(), IsAt(6, 2, 3));
    EXPECT_EQ(pair->GetSubGeoAtIndex(0)->GetTexture(0), wood);
    EXPECT_EQ(pair->GetSubGeoAtIndex(1)->GetMesh().skin[23].bones[0], 3);
    EXPECT_FALSE(first->GetGeoByIndex(2) || first->GetGeoByIndex(-1) || geos.GetGeo("none") || geos.GetSet(-1));

    geos.UnloadGeoSet("nobody");
    geos.UnloadGeoSet("first");
    // Unloading the first set moves the second down to index 0, and an unknown name before it does
    // no harm.
    EXPECT_EQ(geos.FindSet("second", &at.first), second);
    EXPECT_EQ(at.first, 0);
    const SubGeo& again = *geos.GetGeo("pair")->GetSubGeoAtIndex(0);
    EXPECT_EQ(again.GetTexture(0), g_NullTexture) << "only the named texture set counts";
    // Parts are numbered from 0 across sets: the first set takes 0 to 2, the second starts at 3
    // with "plain", so "pair" begins at 4. Unloading doesn't renumber them.
    EXPECT_EQ(again.sequenceNumber, 4u);
}

TEST(GeoSets, ADamagedFileIsRefused)
{
    // Three vertices of 36 bytes make 108, padded to 128, which puts the indices 128 bytes after
    // the 0x1C bytes of mesh header.
    constexpr size_t kImage = 1024, kPart = kImage + 0x80, kMesh = kPart + 0x104, kIndices = kMesh + 0x1C + 128;
    const TestGraphics graphics;
    const Mesh triangle = Mesh().AddTriangle({}, {}, {}).BindTo(0);
    const DamagedFile file{graphics, "geos/bad.gse", disc::WriteGeoSet({{"a", {{triangle, "t"}}}}), [] {
                               const bool loaded = g_App->geoMgr->LoadGeoSet(kDiscDevice, "bad", "bad");
                               // The unload comes first in the condition so that it runs even when
                               // the load failed, and no set is carried over to the next damaged
                               // file.
                               return g_App->geoMgr->UnloadGeoSet("bad") && loaded;
                           }};
    // Numbers are stored high byte first, so a single changed byte can be a small or a huge error:
    // 5 at 0x4B makes five parts, while 1 at 0x50 adds 0x01000000 to an offset. An index of 3 is
    // the first one past three vertices.
    file.ExpectRefused({
        {0x00, disc::Bytes(file.sound.size()), "shorter than its list of sizes"},
        {0x00, {0, 0x2B}, "shorter than its list of sizes"},
        {0x04, {0x7F}, "count"},
        {0x28, {0, 0, 0, 0}, "empty"},
        {0x28, {0xFF}, "cut short"},
        {kImage + 0x4B, {5}, "too many parts"},
        {kImage + 0x50, {1}, "outside"},
        {kPart + 0x47, {5}, "too many textures"},
        {kPart + 0x71, {3}, "wrap mode"},
        {kMesh + 0x02, {1}, "outside"},
        {kMesh + 0x14, {0xFF}, "outside"},
        {kIndices + 5, {3}, "names no vertex"},
    });
    // The last bytes in use are three skin records of 24 bytes, after the indices' padded 32.
    file.ExpectTruncationsRefused(kIndices + 32 + 3 * 24);
    file.ExpectCorruptionSurvived(0, 0x2C);
    file.ExpectCorruptionSurvived(kImage + 0x44, kIndices + 6);
}

}  // namespace
