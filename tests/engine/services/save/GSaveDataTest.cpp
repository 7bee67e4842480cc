/*
 * Compares save data written by the game with bytes laid out by hand, then loads such bytes, sound
 * or damaged, and looks at the objects afterwards. The fixture holds a live object, "Opt", with
 * some attributes backed by the fixture's own fields, so that a load shows up there directly.
 * Tests with persistent attributes follow the blocks kept per scene behind the object data. The
 * last three go through the debug console calls, which share the value encoding and the buffer of
 * gLoadSaveMan but use a bare count in place of the header.
 */
#include "engine/services/save/GSaveData.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "tests/support/engine/TestWorld.h"

#include <gmock/gmock.h>

namespace {

using disc::Bytes;
using disc::ByteWriter;

// A tag byte, a big-endian length and the characters without a terminator: Text("on") is 05 00 00
// 00 02 6F 6E. Tag 8 marks the name of a referenced object.
Bytes Text(std::string_view text, int tag = 5)
{
    return ByteWriter().U8(tag).U32(text.size()).Raw(Bytes(text.begin(), text.end())).Data();
}

Bytes Int(int value, int tag = 1)
{
    return ByteWriter().U8(tag).U32(value).Data();
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    ByteWriter out;
    for (const Bytes& part : parts)
        out.Raw(part);
    return out.Data();
}

// The header is 44 bytes, 32 for the scene name and three words. The first word says where the
// scopes begin and the last where the persistent blocks begin: 100 bytes of scopes put the blocks
// at 144.
Bytes Save(std::string_view scene, const Bytes& scopes, const Bytes& blocks = {})
{
    ByteWriter out;
    out.Raw(Bytes(scene.begin(), scene.end())).PadTo(32).U32(44).U32(0).U32(44 + scopes.size());
    return out.Raw(scopes).Raw(blocks).Data();
}

/// "Opt" has an attribute of every kind, and none of those that it was born with is saved.
struct SaveData : testing::Test {
    SaveData()
    {
        // Leaves the attributes registered below as the only ones to be written, so that the count
        // of 8 in Scopes() holds.
        for (GAttribute& attribute : opt.GetAttribList())
            attribute.flags |= kAttributeNotSaved;
        opt.RegisterAttribute("hits", nullptr, GVariant::Int(7));
        opt.RegisterAttribute("on", nullptr, GVariant::Bool(5));
        opt.RegisterAttribute("mode", nullptr, GVariant::Enum(2));
        opt.RegisterAttribute("eighteen", nullptr, GVariant::Float(1.0f));
        opt.RegisterAttribute("tag", nullptr, GVariant::Field(tag));
        opt.RegisterAttribute("ink", nullptr, GVariant::Field(ink));
        opt.RegisterAttribute("glow", nullptr, GVariant::Field(glow));
        opt.RegisterAttribute("pal", nullptr, GVariant::Field(pal));
        opt.RegisterAttribute("nobody", nullptr, GVariant::Field(nobody));
    }

    Bytes Make(const GObject* only)
    {
        const CDataBuffer& buffer = saves.MakeSaveData(only);
        return {buffer.GetDataBuffer().begin(), buffer.GetDataBuffer().end()};
    }

    // Entries stand in order of registration. A Bool is one byte, so 5 is written as 1. A vector
    // has one byte per component, the value times 255 cut to its low eight bits: 0.5 gives 127
    // (7F), -0.5 gives -127 (81) and 1.5 gives 382, which leaves 7E. A reference is two names,
    // object and scope; "nobody" refers to nothing and has no entry.
    static Bytes Values()
    {
        return Join({Text("hits"),
                     Int(7),
                     Text("on"),
                     {2, 1},
                     Text("mode"),
                     Int(2, 3),
                     Text("eighteen"),
                     Int(0x3F800000, 4),
                     Text("tag"),
                     Text("Al"),
                     Text("ink"),
                     Int(0x11223344),
                     Text("glow"),
                     {9, 0x7F, 0x81, 0xFF, 0x7E},
                     Text("pal"),
                     Text("Pal", 8),
                     Text("World_FE")});
    }

    // A scope is a name and an object count, then for an object its name, its attribute count and
    // the entries. World_FE counts 0 although "Pal" is in it, because the data is made for "Opt"
    // alone.
    static Bytes Scopes()
    {
        return Join({Text("G_Start"), Int(1), Text("Opt"), Int(8), Values(), Text("World_FE"), Int(0),
                     Text("Spawnable"), Int(0)});
    }

    // Members are initialised in this order, so world has to stay ahead of opt and pal, whose
    // objects are added to it.
    TestWorld world{{{"GLOBAL"}, {"FE"}, {"Stage"}}};
    GSaveData saves;
    GObject& opt = TestWorld::Add("Opt", {}, g_pGlobalRoot->GetRootObject());
    char tag[8] = "Al";
    uint32_t ink = 0x11223344;
    Vector glow{0.5f, -0.5f, 1.0f, 1.5f};
    GObjectRef pal = &TestWorld::Add("Pal");
    GObjectRef nobody;
};

TEST_F(SaveData, HoldsEveryKindOfValueAsLaidOutByHand)
{
    const Bytes byHand = Save("FE", Scopes());
    ASSERT_EQ(Make(&opt), byHand);

    // Wipes the values, so that the last comparison holds only if the load has restored them, pal
    // by its two names.
    for (const char* name : {"hits", "on", "mode", "eighteen", "ink"})
        opt.SetAttrib(name, 0);
    tag[0] = '\0';
    pal = nullptr;
    EXPECT_TRUE(saves.ParseLoadData(byHand, true, "SETTINGS"));
    CDataBuffer& loaded = *saves.GetDataBuffer();
    loaded.SetWritePos(byHand.size() + 1);
    EXPECT_EQ(loaded.GetWritePos(), byHand.size()) << "the loaded data is held in a block of exactly its size";
    // Bytes come back unsigned and divided by 255, so sign and range are lost: -0.5 returns as
    // 129/255 and 1.5 as 126/255.
    EXPECT_EQ(glow, Vector(0x7F / 255.0f, 0x81 / 255.0f, 1.0f, 0x7E / 255.0f));
    glow = {0.5f, -0.5f, 1.0f, 1.5f};
    EXPECT_EQ(Make(&opt), byHand);
}

TEST_F(SaveData, ThatIsDamagedChangesNothing)
{
    const Bytes sound = Save("Stage", Scopes());
    // In order: a path in the scene name, a name that fills its 32 bytes with no terminator, an
    // unknown value tag (6) behind sound scopes, and a persistent block whose lengths, 8 and 0, do
    // not differ by 4.
    std::vector<Bytes> damaged = {
        Save("../Stage", Scopes()), Save(std::string(32, 'x'), Scopes()),
        Save("Stage", Join({Scopes(), Text("G_Start"), Int(1), Text("Opt"), Int(1), Text("hits"), Int(0, 6)})),
        Save("Stage", Scopes(), ByteWriter().U32(1).U32(8).Zeros(8).Data())};
    for (size_t size = 0; size < sound.size(); ++size)
        damaged.emplace_back(sound.begin(), sound.begin() + size);

    opt.SetAttrib("hits", 1);
    for (const Bytes& bytes : damaged) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saves.ParseLoadData(bytes, false, "AUTOSAVE"));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("AUTOSAVE: "));
    }
    // A requested scene change would happen in this step. In the third case a 7 for "hits" lies
    // ahead of the damage, yet 1 remains: the data is checked to its end before anything is
    // applied.
    world.Step();
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 1);
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "FE");

    // A flipped byte can still leave valid data, such as another number for "hits", so the result
    // is left open.
    for (size_t index = 0; index < sound.size(); ++index) {
        Bytes spoilt = sound;
        spoilt[index] ^= 0xFF;
        saves.ParseLoadData(spoilt, true, "SETTINGS");
    }
}

TEST_F(SaveData, IsAppliedUpToTheFirstObjectOrScopeThatIsMissing)
{
    // "gone" names no attribute of "Opt"; it is passed over and the "hits" behind it still
    // applies.
    const auto hits = [](int value) {
        return Join({Text("G_Start"), Int(1), Text("Opt"), Int(2), Text("gone"), Int(0), Text("hits"), Int(value)});
    };
    const Bytes noObject = Join({Text("G_Start"), Int(1), Text("Gone"), Int(0)});
    // A missing object ends the load at that point, so 2 is not applied, but the result is still
    // true.
    EXPECT_TRUE(saves.ParseLoadData(Save("FE", Join({hits(1), noObject, hits(2)})), true, "SETTINGS"));
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 1);
    // Scope names must match in case here, so "g_start" is missing. That gives false, yet the 3
    // applied before it stays.
    EXPECT_FALSE(saves.ParseLoadData(Save("FE", Join({hits(3), Text("g_start"), Int(0), hits(4)})), true, "SETTINGS"));
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 3);
}

TEST_F(SaveData, KeepsOnePersistentBlockFromSceneToScene)
{
    // The inner length, 54, is 4 plus 7 for the name, 4 for the count and 39 for the entry; the
    // outer length is 4 more. The size does not depend on the value of hits.
    const auto blocks = [](int hits) {
        const Bytes entry = Join({Text("G_Start"), Text("Opt"), Int(1), Text("hits"), Int(hits)});
        return ByteWriter().U32(1).U32(58).U32(54).Raw(Text("FE")).U32(1).Raw(entry).U32(0).Data();
    };
    const auto savedBlocks = [&] {
        const Bytes all = Make(nullptr);
        return Bytes(all.end() - blocks(0).size(), all.end());
    };
    opt.GetAttribute("hits")->flags |= kAttributePersistent;

    saves.UpdatePersistentData();
    opt.SetAttrib("hits", 8);
    // A second update in the same scene replaces its block; an added one would raise the leading
    // count to 2.
    saves.UpdatePersistentData();
    EXPECT_EQ(savedBlocks(), blocks(8));

    // Scopes() carries 7 for "hits" and the FE block 9. FE is still active when the call returns,
    // and the block's value has won; the change to Stage waits for the step.
    EXPECT_TRUE(saves.ParseLoadData(Save("Stage", Scopes(), blocks(9)), false, "STAGE"));
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 9);
    world.Step();
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "Stage");
    saves.UpdatePersistentData();
    EXPECT_EQ(savedBlocks(), blocks(9));
}

TEST_F(SaveData, PersistentDataIsTakenFromTheLoadedDataWhenAskedFor)
{
    const auto block = [](std::string_view scene, int hits) {
        const Bytes entry = Join({Text("G_Start"), Text("Opt"), Int(1), Text("hits"), Int(hits)});
        const Bytes name = Text(scene);
        const auto length = static_cast<uint32_t>(4 + name.size() + 4 + entry.size());
        return ByteWriter().U32(length + 4).U32(length).Raw(name).U32(1).Raw(entry).U32(0).Data();
    };
    opt.GetAttribute("hits")->flags |= kAttributePersistent;
    opt.GetAttribute("nobody")->flags |= kAttributePersistent;
    EXPECT_EQ(GSaveData::GetPersistentAttribCount(opt), 1) << "a reference to nothing is not written";

    const Bytes blocks = Join({ByteWriter().U32(2).Data(), block("Stage", 4), block("FE", 5)});
    const Bytes data = Save("Stage", Join({Text("G_Start"), Int(0)}), blocks);
    ASSERT_TRUE(saves.ParseLoadData(data, true, "SETTINGS"));
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 7) << "a settings load keeps to the objects";

    EXPECT_TRUE(saves.ParsePersistentData());
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 5) << "the active scene's block";
    const Bytes all = Make(nullptr);
    EXPECT_EQ(Bytes(all.end() - blocks.size(), all.end()), blocks);
}

TEST_F(SaveData, ASceneLoadLetsGoOfThePersistentBlocksWhateverItFinds)
{
    // The word at offset 40 is where blocks begin. Data that ends there holds none, not even a
    // count of 0.
    const auto holdsBlocks = [this] {
        const Bytes all = Make(nullptr);
        const uint32_t blocksStart = all[40] << 24 | all[41] << 16 | all[42] << 8 | all[43];
        return all.size() > blocksStart;
    };
    saves.UpdatePersistentData();
    ASSERT_TRUE(holdsBlocks());

    testing::internal::CaptureStderr();
    const Bytes noScene = Save("../Stage", Scopes());
    // The scene name does not matter to a settings load, so it accepts this data. As a scene load
    // the same bytes fail, but the blocks are gone by then.
    EXPECT_TRUE(saves.ParseLoadData(noScene, true, "SETTINGS"));
    EXPECT_TRUE(holdsBlocks()) << "a settings load keeps them";
    EXPECT_FALSE(saves.ParseLoadData(noScene, false, "AUTOSAVE"));
    EXPECT_FALSE(holdsBlocks());
    testing::internal::GetCapturedStderr();
}

TEST_F(SaveData, TheDebugConsoleReadsAndWritesOneObject)
{
    std::vector<char> message(GLoadSaveMan::kObjectMessageSize);
    // The count in a message is a plain word without a tag byte, and no scope or object name
    // follows it.
    const Bytes expected = ByteWriter().U32(8).Raw(Values()).Data();
    gLoadSaveMan.SetDataBuffer(std::make_unique<CDataBuffer>());
    const CDataBuffer* const buffer = gLoadSaveMan.GetDataBuffer();
    EXPECT_TRUE(GLoadSaveMan::RemoteObjectRequest(message.data(), "g_start", "OPT"));
    EXPECT_EQ(Bytes(message.begin(), message.begin() + expected.size()), expected);
    EXPECT_EQ(gLoadSaveMan.GetDataBuffer(), buffer) << "the reply is made in the save-data buffer";
    EXPECT_EQ(Bytes(buffer->GetDataBuffer().begin(), buffer->GetDataBuffer().end()), expected);

    ink = 0;
    // "Opt" is not under World_FE, so root and object must match together. Case is ignored for
    // both, unlike in save data.
    EXPECT_FALSE(GLoadSaveMan::RemoteObjectApply(message.data(), "World_FE", "Opt"));
    EXPECT_TRUE(GLoadSaveMan::RemoteObjectApply(message.data(), "G_START", "opt"));
    EXPECT_EQ(ink, 0x11223344u);

    EXPECT_FALSE(GLoadSaveMan::RemoteObjectRequest(message.data(), "G_Start", "Gone"));
    EXPECT_EQ(message[3], 0);

    // An object with nothing to tell answers an empty message, which changes nothing.
    for (GAttribute& attribute : pal->GetAttribList())
        attribute.flags |= kAttributeNotSaved;
    message.assign(message.size(), '\x7F');
    EXPECT_TRUE(GLoadSaveMan::RemoteObjectRequest(message.data(), "world_fe", "pal"));
    EXPECT_EQ(Bytes(message.begin(), message.begin() + 5), (Bytes{0, 0, 0, 0, 0x7F}));
    EXPECT_TRUE(GLoadSaveMan::RemoteObjectApply(message.data(), "G_Start", "Opt"));
    EXPECT_EQ(ink, 0x11223344u);
}

TEST_F(SaveData, TheDebugConsoleOverwritesTheSaveDataBufferAlsoForAMissingObject)
{
    std::vector<char> message(GLoadSaveMan::kObjectMessageSize, '\x7F');
    gLoadSaveMan.SetDataBuffer(std::make_unique<CDataBuffer>());
    CDataBuffer* const buffer = gLoadSaveMan.GetDataBuffer();
    // Six old bytes against the four found below show that the buffer is emptied and not just
    // written over from the start.
    buffer->WriteRawData(Bytes{1, 2, 3, 4, 5, 6});

    EXPECT_FALSE(GLoadSaveMan::RemoteObjectRequest(message.data(), "G_Start", "Gone"));
    EXPECT_EQ(Bytes(buffer->GetDataBuffer().begin(), buffer->GetDataBuffer().end()), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(message.begin(), message.begin() + 5), (Bytes{0, 0, 0, 0, 0x7F}));

    message.assign(message.size(), '\x05');
    EXPECT_FALSE(GLoadSaveMan::RemoteObjectApply(message.data(), "Nowhere", "Opt"));
    EXPECT_EQ(gLoadSaveMan.GetDataBuffer(), buffer);
    EXPECT_EQ(Bytes(buffer->GetDataBuffer().begin(), buffer->GetDataBuffer().end()),
              Bytes(GLoadSaveMan::kObjectMessageSize, 5))
        << "the message is copied in before any object is looked for";
}

TEST_F(SaveData, TheDebugConsoleServesEveryRootOfTheName)
{
    // Two roots of one name each hold an "Opt": the reply counts the attributes of both, and an apply message gives
    // each object the next run of entries.
    g_pSpawnableRoot->SetName("G_Start");
    GObject& other = TestWorld::Add("OPT", {}, g_pSpawnableRoot->GetRootObject());
    for (GObject* object : {&opt, &other}) {
        for (GAttribute& attribute : object->GetAttribList())
            attribute.flags |= kAttributeNotSaved;
    }
    opt.GetAttribute("hits")->flags &= ~kAttributeNotSaved;
    other.RegisterAttribute("hits", nullptr, GVariant::Int(9));

    std::vector<char> message(GLoadSaveMan::kObjectMessageSize);
    EXPECT_TRUE(GLoadSaveMan::RemoteObjectRequest(message.data(), "g_start", "opt"));
    const Bytes both = Join({ByteWriter().U32(2).Data(), Text("hits"), Int(7), Text("hits"), Int(9)});
    EXPECT_EQ(Bytes(message.begin(), message.begin() + both.size()), both);

    // The count here is per object, where the reply gave a total: with 1, the first "Opt" takes 3
    // and the second reads on from there and takes 4.
    const Bytes apply = Join({ByteWriter().U32(1).Data(), Text("hits"), Int(3), Text("hits"), Int(4)});
    std::ranges::copy(apply, message.begin());
    EXPECT_TRUE(GLoadSaveMan::RemoteObjectApply(message.data(), "G_START", "Opt"));
    EXPECT_EQ(opt.GetAttributeVal_Int("hits"), 3);
    EXPECT_EQ(other.GetAttributeVal_Int("hits"), 4);
}

}  // namespace
