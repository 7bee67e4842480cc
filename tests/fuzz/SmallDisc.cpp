/*
 * Makes a whole disc in memory, with tiny files of the formats that the engine loads, each written
 * by the matching writer. Nearly everything is called "small", so that one name leads to a
 * texture, a model, a sound, a font or a text. The files also refer to one another and to the
 * objects in the fuzzed scenes by name, so names have to be changed together. SmallDisc builds the
 * list once and hands out the same one afterwards.
 */
#include "tests/fuzz/SmallDisc.h"

#include "disc/formats/PakWriter.h"
#include "disc/formats/StaticSceneWriter.h"
#include "disc/formats/StringFileWriter.h"
#include "disc/formats/audio/AudioWriter.h"
#include "disc/formats/geometry/AnimationStreamWriter.h"
#include "disc/formats/geometry/GeoSetWriter.h"
#include "disc/formats/picture/FontWriter.h"
#include "disc/formats/picture/MovieWriter.h"
#include "disc/formats/picture/TargaWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "host/home/MenuArt.h"
#include "tests/support/engine/SongScenes.h"
#include "tests/support/engine/TestFigure.h"

namespace fuzz {
namespace {

using namespace disc;

// The one odd texel is half transparent and off the diagonal, so the picture has some alpha and no
// symmetry. The side must be at least 3 for it to fit.
Image Tile(int side = 8)
{
    Image image(side, side, Color::Red);
    image.At(1, 2) = {0, 200, 90, 128};
    return image;
}

// A sawtooth that repeats after 40 samples. Its peak is 39 * 500 = 19500, which fits into 16 bits.
std::vector<int16_t> Buzz(size_t length)
{
    std::vector<int16_t> samples(length);
    for (size_t i = 0; i < length; ++i)
        samples[i] = static_cast<int16_t>(i % 40 * 500);
    return samples;
}

Bytes PlainTextures(std::initializer_list<const char*> names)
{
    std::vector<EncodedTexture> textures;
    for (const char* name : names)
        textures.push_back(EncodeTexture(name, Tile()));
    return WriteTextureSet(textures);
}

// "small", "flare" and "clear" are also the textures that the models name.
Bytes TexturesOfEveryFormat()
{
    using enum TexelFormat;
    return WriteTextureSet({
        EncodeTexture("small", Tile(), RGBA8, 2),
        EncodeTexture("flare", Tile(), RGB565),
        EncodeTexture("metal", Tile(), Compressed),
        EncodeTexture("ia4", Tile(), IA4),
        EncodeTexture("ia8", Tile(), IA8),
        EncodeTexture("indexed", Tile(), IndexedRGB565),
        EncodeTexture("clear", Tile(), IndexedRGB5A3, 2),
    });
}

Bytes Letters()
{
    // One glyph serves for all letters. Characters that are not listed, such as the 'c' in the
    // text "small", fall to the default glyph.
    const FontGlyph glyph{.s1 = 0.5f, .t1 = 0.5f, .advanceBefore = 1, .width = 8, .advanceAfter = 9};
    return WriteFont({.height = 10,
                      .lineAdvance = 12,
                      .defaultGlyph = glyph,
                      .glyphs = {{' ', glyph}, {'A', glyph}, {'a', glyph}, {0xE9, glyph}},
                      .page = EncodeTexture("page", Tile())});
}

Bytes Models()
{
    // The limb hangs on the arm, but vertices with x above 0 are shared by root and hand, half
    // each, so that the weights add up to 1. Both kinds of vertex thus occur in one mesh.
    const Mesh limb = Mesh::Rectangle(2, 2).BindTo(figure::kArm).Edit([](Vertex& vertex) {
        if (vertex.position.x > 0)
            vertex.bones = {{figure::kRoot, 0.5f}, {figure::kHand, 0.5f}};
    });
    return WriteGeoSet({{"small", {{Mesh::Rectangle(2, 2), "flare"}, {Mesh::Rectangle(1, 3), "clear"}}},
                        {"skinned", {{limb, "small"}}}});
}

Bytes CutScene()
{
    // This has to be a copy, as the rig it comes from is gone at the end of the statement.
    const Animation walk = figure::MakeRig().animations.back();
    // The tracks are named after two objects that the fuzzed scenes contain.
    return WriteAnimationStream({{"figure", 3, walk}, {"ball", 3, walk}}, 8);
}

Bytes Clip()
{
    Movie movie;
    for (int frame = 0; frame < 3; ++frame)
        movie.AddPicture(Tile(16));
    return movie.SetSound(Buzz(2000), Buzz(2000)).Write();
}

Bytes Effects()
{
    using enum VariationGroup::Mode;
    return WriteSoundBank({
        .effects = {{"small", Buzz(100), "effects"}, {"loop", Buzz(60), "music", -10, 16000, true}},
        .groups = {{"any", {"small", "loop"}, Uniform, -20, 20}, {"each", {"loop", "small"}, Shuffled}},
    });
}

Bytes Streams()
{
    // Both entries play the one stream file "small", in different categories.
    return WriteStreamBank({.streams = {{"small", "small", "music"}, {"loop", "small", "effects", -10}},
                            .groups = {{"any", {"small", "loop"}}}});
}

Bytes Song()
{
    using enum Lane;
    Chart chart;
    chart.Note(0.1f, DownLeft).Note(0.2f, DownRight).Note(0.3f, UpRight);
    // The last two notes fall on the same moment, 1.4, in different lanes.
    chart.Note(1.0f, DownLeft).Note(1.1f, UpRight).Event(6).WaitUntil(0.3f).Note(1.4f, DownRight).Note(1.4f, UpLeft);
    return chart.Data();
}

Bytes Texts()
{
    // Between them the texts use alignment, size, colour, italics, a paragraph, a named font and
    // values taken from objects. The long row of letters is there to be wrapped. A game starts
    // with "small" loaded, while "nook" has to be asked for.
    return WriteStringFile({
        {"nook", {{"small", "Aa"}}},
        {"small",
         {{"small", "[align=\"center\"][size=20]A [i]a[/i][p][color=FF8000]caf\xE9 {World_small|ball|tx}"},
          {"any", "[font=\"Default\"][align=\"right\"]{G_Start|Variables_z0|p1diff} a A a A a A a A a A a A a A a"}}},
    });
}

Bytes Hall()
{
    // All the rooms share this box. The modifier number 7 is the one that the "SceneMod" kit
    // addresses.
    const BBox box{{-2, -2, -2}, {2, 2, 2}};
    return WriteStaticScene({.name = "small",
                             .textureSets = {"small"},
                             .geoSets = {"small"},
                             .fonts = {"Default"},
                             .bounds = {{-100, -100, -100}, {100, 100, 100}},
                             .rooms = {{"OUTSIDE", {{.bounds = box}}},
                                       {"HALL", {{.bounds = box, .lighting = 1, .modifierID = 7}}},
                                       {"YARD", {{.geoIndex = 1, .bounds = box, .renderMode = 1}}}}},
                            1);
}

Bytes HomeMenuPictures()
{
    ByteWriter out;
    // Each picture is its width and height, 4 by 4, and then 4 * 4 * 2 = 32 zero bytes, 36 bytes
    // in all. The loop follows the enumeration, so a new picture there gets its place here.
    for (int picture = 0; picture < static_cast<int>(host::MenuPicture::Count); ++picture)
        out.U16(4).U16(4).Zeros(4 * 4 * 2);
    return out.Data();
}

}  // namespace

const std::vector<DiscFile>& SmallDisc()
{
    // The packed file holds a geometry and a texture set called "member", which Console::Clear
    // unloads by that name.
    static const std::vector<DiscFile> files = {
        {"anims/small.ani", CutScene()},
        {"anims/small.bin", WriteAnimationSet(figure::MakeRig())},
        {"audio/sfx/small.sbk", Effects()},
        {"audio/streams/small.adp", WriteStream(Buzz(3000), Buzz(3000))},
        {"audio/streams/small.stb", Streams()},
        {"fmv/small.thp", Clip()},
        {"fonts/Default.fnt", Letters()},
        {"fonts/mainfont.fnt", Letters()},
        {"fonts/small.fnt", Letters()},
        {"geos/small.gse", Models()},
        {"geos/packed.pak", WritePak({{"geos/member.gse", Models()}, {"textures/member.tex", PlainTextures({"a"})}})},
        {"homebtn/homeBtn.arc", HomeMenuPictures()},
        {"scenes/GLOBAL.scn", WriteStaticScene({.name = "GLOBAL"}, 0)},
        {"scenes/SceneDB.smf", WriteSceneTable({"GLOBAL", "small"}, "small")},
        {"scenes/small.scn", Hall()},
        {"scripts/G_Start.blo", GlobalSceneForSongs().Bytes()},
        {ChartPathOf(0), Song()},
        {ChartPathOf(1), Song()},
        {"strings/English.str", Texts()},
        {"textures/memcard.tex", PlainTextures({"popupframe", "cursor"})},
        {"textures/SaveIcon.tex", PlainTextures({"banner"})},
        {"textures/small.tex", TexturesOfEveryFormat()},
        {"textures/small.tga", WriteTarga(Tile(4))},
    };
    return files;
}

}  // namespace fuzz
