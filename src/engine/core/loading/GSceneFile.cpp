// The outer layout of a scene script file. It is big-endian, and its strings are padded to four bytes.
//
//   object records      children before their parents, the root object's last
//   sequences           each after the position of its asset zone among the root object's children
//   reference count
//   scripts             each after its asset zone, too
//   script references   one for each script parameter, in the order in which those were read
//   definition records
//   trailer             the numbers of objects, sequences, scripts and definition records

#include "engine/core/loading/GSceneFile.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/loading/GSceneReference.h"
#include "engine/objects/GAssetZone.h"
#include "engine/script/GScript.h"
#include "engine/script/GSequence.h"
#include "platform/util/ByteReader.h"

#include <vector>

namespace {

constexpr size_t kTrailerSize = 16;

/// The name that a record starts with. The record's own reader expects to find it still there.
std::string_view PeekName(ByteReader& in)
{
    const size_t start = in.Position();
    const std::string_view name = in.PaddedString();
    in.Seek(start);
    in.Require(name.size() < kEngineNameSize, "a name has more than 63 characters");
    return name;
}

GFn_AssetZone ReadZone(ByteReader& in, const GSceneRoot& root)
{
    const int32_t index = in.I32();
    const auto& children = root.GetRootObject()->GetChildren();
    const GFn_AssetZone zone(children.IsInUse(index) ? *children.GetAt(index) : nullptr);
    in.Require(zone.hasValidDataSet(), "a script or a sequence has no asset zone");
    return zone;
}

void ReadObjects(ByteReader& in, GSceneRoot& root, uint32_t count)
{
    in.Require(count > 0, "there is no root object");
    for (uint32_t i = 1; i < count && in.Ok(); ++i) {
        GObject* object = root.CreateNewObject(PeekName(in));
        if (in.Require(object, "there are more objects than the scope has room for"))
            object->LoadFromFile_Bin(in);
    }
    root.GetRootObject()->LoadFromFile_Bin(in);
}

void ReadSequences(ByteReader& in, GSceneRoot& root, uint32_t count)
{
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        GFn_AssetZone zone = ReadZone(in, root);
        GSequence* sequence = root.CreateSequence(PeekName(in));
        if (in.Require(sequence, "there are more sequences than the scope holds") && sequence->LoadFromFile_Bin(in))
            zone.AddSequence(sequence);
    }
}

void ReadScripts(ByteReader& in, GSceneRoot& root, uint32_t count)
{
    const uint32_t referenceCount = in.U32();
    std::vector<GScript**> references;
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        GFn_AssetZone zone = ReadZone(in, root);
        GScript* script = root.CreateScript(PeekName(in));
        if (in.Require(script, "there are more scripts than the scope holds") &&
            script->LoadFromFile_Bin(in, references))
            zone.AddScript(script);
    }

    if (!in.Require(references.size() == referenceCount, "the count of script references is wrong"))
        return;
    for (GScript** reference : references)
        *reference = GSceneReference(root, in.PaddedString()).Script();
}

void ReadDefinitions(ByteReader& in, const GSceneRoot& root, uint32_t count)
{
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        GObject* object = root.GetObj(PeekName(in));
        if (in.Require(object, "a definition names no object"))
            object->LoadFromFile_BinDef(in);
    }
}

}  // namespace

bool GReadSceneFile(ByteReader& file, GSceneRoot& root)
{
    if (!file.Require(file.Size() >= kTrailerSize, "the file is cut short"))
        return false;
    ByteReader in = file.Slice(0, file.Size() - kTrailerSize);
    ByteReader counts = file.Slice(in.Size(), kTrailerSize);

    ReadObjects(in, root, counts.U32());
    ReadSequences(in, root, counts.U32());
    ReadScripts(in, root, counts.U32());
    ReadDefinitions(in, root, counts.U32());
    in.Require(in.Remaining() == 0, "the counts do not account for the whole file");
    return in.Ok() || file.Fail(in.Error());
}
