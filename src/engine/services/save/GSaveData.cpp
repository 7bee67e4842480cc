/*
 * Turns the attributes of the game's objects into save data and applies such data to them again.
 * MakeSaveData lays out a header, a scope for each root and then the persistent blocks, which are
 * kept by scene from one save to the next. ParseLoadData reads the same layout into views, changes
 * the scene if it has to, and applies the attributes, with ParsePersistentData to finish. Making
 * and loading share one data buffer, so each overwrites what the other left there.
 */
#include "engine/services/save/GSaveData.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/loading/GLoadScene.h"
#include "engine/services/save/SavedAttributes.h"
#include "engine/services/scene/GSceneMan.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"

#include <algorithm>

namespace {

constexpr uint32_t kSceneNameSize = sizeof(GSceneName);
// Follows the scene name and two raw integers, so the name field has to take 32 bytes: 32 + 4 + 4
// = 40.
constexpr uint32_t kBlocksStartField = 40;
constexpr uint32_t kHeaderSize = 44;
// A tag byte and a four-byte length, then a tag byte and a four-byte count: 1 + 4 + 1 + 4.
constexpr size_t kSmallestObject = 10;  // an empty name and a count

// The names here and in the structs below own no characters, so the buffer that they were read
// from must stay unchanged while they are in use.
struct SavedObject {
    std::string_view name;
    SavedAttributes attributes;
};

struct SavedScope {
    std::string_view root;
    std::vector<SavedObject> objects;
};

struct PersistentBlock {
    std::span<const uint8_t> bytes;
    std::string_view scene;
    std::vector<SavedScope> entries;  ///< One object each.
};

struct SaveContents {
    std::string_view scene;
    std::vector<SavedScope> scopes;
    std::vector<PersistentBlock> blocks;
};

enum class Outcome { Applied, NoSuchRoot, NoSuchObject };

// Writing

void WriteHeader(CDataBuffer& out)
{
    uint8_t scene[kSceneNameSize] = {};
    std::ranges::copy(std::string_view(gSceneMan.getActiveSceneName()), scene);
    out.WriteRawData(scene);
    out.WriteRawInteger(kHeaderSize);  // where the scopes start
    out.WriteRawInteger(0);
    out.WriteRawInteger(0);  // where the persistent blocks start
}

// `count` must be the number of attributes that `choice` selects, since a reader has nothing else
// to tell it where the object ends.
void WriteObject(CDataBuffer& out, GObject& object, AttributeChoice choice, int32_t count)
{
    out.WriteString(object.GetName());
    out.WriteInteger(count);
    WriteAttributes(out, object, choice);
}

/// Writes a raw integer over the one at that place.
void Overwrite(CDataBuffer& out, uint32_t position, uint32_t value)
{
    const uint32_t end = out.GetWritePos();
    out.SetWritePos(position);
    out.WriteRawInteger(value);
    out.SetWritePos(end);
}

// Every root gets a scope, even when only one object is saved: its own root then counts 1 and the
// others 0, which keeps the count equal to the objects that follow.
void WriteScope(CDataBuffer& out, GSceneRoot& root, const GObject* only)
{
    out.WriteString(root.GetName());
    out.WriteInteger(only ? only->GetRoot() == &root : root.GetObjectList().GetCount());
    for (GObject& object : root.GetObjectList()) {
        if (!only || only == &object)
            WriteObject(out, object, AttributeChoice::Saved, CountAttributes(object, AttributeChoice::Saved));
    }
}

// Reading

SavedObject ReadObject(ByteReader& in)
{
    // ReadAttributes takes the count itself, so only the tag in front of it is skipped here.
    const std::string_view name = ReadTaggedString(in);
    in.Skip(sizeof(DataTag));
    return {name, ReadAttributes(in)};
}

SavedScope ReadScope(ByteReader& in)
{
    SavedScope scope{ReadTaggedString(in), {}};
    in.Skip(sizeof(DataTag));
    scope.objects.resize(in.Count(kSmallestObject));
    for (SavedObject& object : scope.objects)
        object = ReadObject(in);
    return scope;
}

/// From the start of a persistent block.
std::string_view ReadSceneOfBlock(ByteReader& in)
{
    in.Skip(4);
    return ReadTaggedString(in);
}

PersistentBlock ReadBlock(ByteReader& file)
{
    // The block gets a reader of its own, confined to its bytes, so a bad count inside cannot run
    // on into the next block. The padding at its end is left unread.
    const std::span<const uint8_t> bytes = file.Bytes(file.U32());
    ByteReader in(bytes);
    PersistentBlock block{bytes, ReadSceneOfBlock(in), {}};
    block.entries.resize(in.Count(kSmallestObject));
    // Braces are evaluated from left to right, so the root's name is read before the object, in
    // the order written.
    for (SavedScope& entry : block.entries)
        entry = {ReadTaggedString(in), {ReadObject(in)}};
    // Hands a failure inside the block on to the reader of the whole file.
    file.Require(in.Ok(), in.Error());
    return block;
}

// Leaves the reader at 44, just past the header, which is where ReadSave goes on with the scopes.
uint32_t ReadBlocksStart(ByteReader& in)
{
    in.Seek(kBlocksStartField);
    return in.U32();
}

/// From where the header says they start.
std::vector<PersistentBlock> ReadBlocks(ByteReader& in)
{
    // A save without blocks has no count either, but its file may be padded with zeros.
    std::vector<PersistentBlock> blocks(in.Remaining() >= sizeof(uint32_t) ? in.Count(sizeof(uint32_t)) : 0);
    for (PersistentBlock& block : blocks)
        block = ReadBlock(in);
    return blocks;
}

SaveContents ReadSave(ByteReader& in)
{
    SaveContents save{in.FixedString(kSceneNameSize), {}, {}};
    const uint32_t blocksStart = ReadBlocksStart(in);
    // A scope that runs past the start of the blocks ends the loop too, and is caught by the exact
    // comparison below.
    while (in.Ok() && in.Position() < blocksStart)
        save.scopes.push_back(ReadScope(in));
    in.Require(in.Position() == blocksStart, "its objects do not end where its header says");
    save.blocks = ReadBlocks(in);
    return save;
}

// Stops at the first root or object that is not found. What was applied before it stays applied.
Outcome Apply(const std::vector<SavedScope>& scopes)
{
    for (const SavedScope& scope : scopes) {
        const GSceneRoot* root = FindRoot(scope.root);
        if (!root)
            return Outcome::NoSuchRoot;
        for (const SavedObject& saved : scope.objects) {
            GObject* object = root->GetObj(saved.name);
            if (!object)
                return Outcome::NoSuchObject;
            ApplyAttributes(saved.attributes, *object);
        }
    }
    return Outcome::Applied;
}

}  // namespace

// Makes a block for the active scene when no blocks are held, or in place of the one that it
// removes for that scene. Once `renew` is set, the remaining blocks are kept without being read.
void GSaveData::UpdatePersistentData()
{
    bool renew = m_blocks.IsEmpty();
    m_blocks.RemoveIf([&renew](CDataBuffer& block) {
        ByteReader in(block.GetDataBuffer());
        if (renew || ReadSceneOfBlock(in) != gSceneMan.getActiveSceneName())
            return false;
        // Gives the memory back here, before the new block is made, whatever the list does with a
        // removed node.
        block = {};
        renew = true;
        return true;
    });
    if (!renew)
        return;
    CDataBuffer block;
    block.Reset();
    MakePersistentData(block);
    Keep(std::move(block));
}

const CDataBuffer& GSaveData::MakeSaveData(const GObject* only)
{
    CDataBuffer& out = TakeDataBuffer();
    out.Reset();
    WriteHeader(out);
    for (GSceneRoot* root : g_scopes)
        WriteScope(out, *root, only);
    // The start is known only now: one root named "R" without objects takes 6 + 5 bytes, so the
    // blocks start at 44 + 11 = 55.
    Overwrite(out, kBlocksStartField, out.GetWritePos());

    if (!m_blocks.IsEmpty())
        out.WriteRawInteger(m_blocks.GetCount());
    for (const CDataBuffer& block : m_blocks) {
        // This size includes the block's padding, unlike the length inside the block.
        out.WriteRawInteger(block.GetWritePos());
        out.WriteRawData(block.GetDataBuffer());
    }
    return out;
}

int32_t GSaveData::GetPersistentAttribCount(GObject& object)
{
    return CountAttributes(object, AttributeChoice::Persistent);
}

// `out` must be empty, as the length is written over the integer at 0. Objects without persistent
// attributes are left out, so their number is filled in afterwards.
void GSaveData::MakePersistentData(CDataBuffer& out)
{
    out.WriteRawInteger(0);  // the length
    out.WriteString(gSceneMan.getActiveSceneName());
    const uint32_t countField = out.GetWritePos();
    out.WriteRawInteger(0);

    uint32_t count = 0;
    for (GSceneRoot* root : g_scopes) {
        for (GObject& object : root->GetObjectList()) {
            const int32_t attributes = GetPersistentAttribCount(object);
            if (attributes == 0)
                continue;
            out.WriteString(root->GetName());
            WriteObject(out, object, AttributeChoice::Persistent, attributes);
            ++count;
        }
    }
    // For a scene named "A" with no such objects the length is 4 + 6 + 4 = 14, and the padding
    // makes the block 18 bytes.
    Overwrite(out, 0, out.GetWritePos());
    Overwrite(out, countField, count);
    // The padding is written, not stepped over, so that the block has room for it.
    out.WriteRawInteger(0);
}

// With `keepScene`, the blocks held and the current scene stay as they are, and the scene that the
// data names need not exist. Otherwise the held blocks are dropped first, and stay dropped if the
// load then fails.
bool GSaveData::ParseLoadData(std::span<const uint8_t> data, bool keepScene, std::string_view fileName)
{
    if (!keepScene)
        ClearPersistentData();

    CDataBuffer& loaded = TakeDataBuffer();
    loaded.ReplaceWith(data);
    if (!loaded.IsWhole()) {
        ReportBadSave(fileName, "does not fit in memory");
        return false;
    }

    ByteReader in(loaded.GetDataBuffer());
    // Everything is read, persistent blocks included, before the scene changes or an object is
    // touched.
    const SaveContents save = ReadSave(in);
    if (!in.Require(keepScene || gSceneMan.findScene(save.scene) >= 0, "it names no scene of this game")) {
        ReportBadSave(fileName, in.Error());
        return false;
    }

    if (!keepScene)
        GChangeScene(save.scene);
    // A missing object ends the applying but still counts as success, while a missing root does
    // not. Persistent blocks are taken up only after a scene's objects have all been applied.
    if (const Outcome outcome = Apply(save.scopes); keepScene || outcome != Outcome::Applied)
        return outcome != Outcome::NoSuchRoot;
    return ParsePersistentData();
}

// Reads the blocks again from the data buffer, which must still hold the save. Having no block for
// the active scene counts as success.
bool GSaveData::ParsePersistentData()
{
    ByteReader in(TakeDataBuffer().GetDataBuffer());
    in.Seek(ReadBlocksStart(in));
    const std::vector<PersistentBlock> read = ReadBlocks(in);
    ClearPersistentData();
    if (!in.Ok())
        return false;

    const auto blocks = std::span(read).first(std::min<size_t>(read.size(), kMaxBlocks));
    for (const PersistentBlock& block : blocks) {
        CDataBuffer copy;
        // Copied, because the next save or load reuses the data buffer.
        copy.ReplaceWith(block.bytes);
        Keep(std::move(copy));
    }
    const auto own = std::ranges::find(blocks, gSceneMan.getActiveSceneName(), &PersistentBlock::scene);
    return own == blocks.end() || Apply(own->entries) == Outcome::Applied;
}

void GSaveData::ClearPersistentData()
{
    for (CDataBuffer& block : m_blocks)
        block = {};
    m_blocks.Clear();
}

// The buffers lie on the main heap, so this has to run while that heap still exists.
void GSaveData::Destroy()
{
    ClearPersistentData();
    m_dataBuffer.reset();
}

// Makes the buffer on first use. It stays owned here, and still holds what was last put in it.
CDataBuffer& GSaveData::TakeDataBuffer()
{
    if (!m_dataBuffer)
        m_dataBuffer = std::make_unique<CDataBuffer>();
    return *m_dataBuffer;
}

// A block that ran out of memory, or for which the list gives no node, is dropped without a
// report.
void GSaveData::Keep(CDataBuffer block)
{
    if (CDataBuffer* node = block.IsWhole() ? m_blocks.Add() : nullptr)
        *node = std::move(block);
}
