/*
 * Writes a whole scene in the constructor, from a copy that it owns. The copy first gets a default
 * asset zone if one is needed, and is indexed so that names can be resolved. Order then lists the
 * objects so that children and carriers come first, and the object records follow in that order.
 * Sequences and scripts come next, and then the definition records, which hold the links, custom
 * blocks, shared sets and behaviours that need everything else to exist. The numbers of records
 * close the file.
 */
#include "disc/formats/scene/SceneEncoder.h"

#include "disc/formats/scene/ScriptEncoder.h"
#include "disc/formats/scene/Vocabulary.h"

#include <strings.h>

#include <algorithm>

namespace disc::scene {
namespace {

using Kind = Value::Kind;

// What the engine gives every object before it reads the record.
constexpr size_t kBuiltInAttributes = 4;
constexpr size_t kBuiltInBehaviors = 3;

bool NamesCarrier(const Property& value)
{
    return strcasecmp(value.name.c_str(), "objPrnt") == 0;
}

/// Links wait for the definition record, by when everything exists. The carrier cannot: attaching an object replaces
/// its pose, so it has to come before the pose.
bool IsLink(const Property& value)
{
    return (value.value.kind == Kind::Object || value.value.kind == Kind::Sequence) && !NamesCarrier(value);
}

// The id must be one that TypeOf gave, since the result of the search is used without a test.
const SetType& TypeWithId(int32_t id)
{
    return *std::ranges::find(SetTypes(), id, &SetType::id);
}

}  // namespace

// The index, m_order and the holders refer to objects of m_scene and not of the caller's scene, so
// the copy has to be complete before the index is built.
SceneEncoder::SceneEncoder(const Scene& scene) : m_scene(WithDefaultZone(scene)), m_index(m_scene)
{
    Order(m_scene);
    for (const Object* object : m_order)
        WriteObject(*object);

    const std::vector<Holder> holders = FindHolders(m_scene);
    const size_t sequences = WriteSequences(holders);
    const size_t scripts = WriteScripts(holders);

    size_t definitions = 0;
    for (const Object* object : m_order)
        definitions += WriteDefinition(*object);

    // These totals are known only after the records are written, and their order is part of the
    // format.
    for (const size_t count : {m_order.size(), sequences, scripts, definitions})
        m_out.U32(count);
}

Scene SceneEncoder::WithDefaultZone(Scene scene)
{
    const std::vector<Holder> holders = FindHolders(scene);
    // A holder whose zone equals the number of children points just past the last one. With three
    // children that is 3, the very position that the added "SceneAssets" takes.
    if (std::ranges::find(holders, scene.m_children.size(), &Holder::zone) != holders.end())
        scene.Add("SceneAssets").With("AssetZone");
    return scene;
}

std::vector<SceneEncoder::Holder> SceneEncoder::FindHolders(const Scene& scene)
{
    const std::list<Object>& children = scene.m_children;
    const bool hasDefault = !children.empty() && children.back().Name() == "SceneAssets";
    // An existing "SceneAssets" at the end is not counted. With it as the fourth child the default
    // is again 3, so the zones come out the same before and after it is added.
    const size_t defaultZone = children.size() - hasDefault;

    std::vector<Holder> holders;
    // Scripts and sequences of the scene object itself go to the default zone.
    if (!scene.m_scripts.empty() || !scene.m_sequences.empty())
        holders.push_back({&scene, defaultZone});
    size_t position = 0;
    for (const Object& child : children) {
        // The zone is settled at the scene's direct children and handed down, so an AssetZone set
        // deeper in the tree changes nothing.
        FindHolders(child, child.Has(child.TypeOf("AssetZone")) ? position : defaultZone, holders);
        ++position;
    }
    return holders;
}

void SceneEncoder::FindHolders(const Object& object, size_t zone, std::vector<Holder>& holders)
{
    if (!object.m_scripts.empty() || !object.m_sequences.empty())
        holders.push_back({&object, zone});
    for (const Object& child : object.m_children)
        FindHolders(child, zone, holders);
}

// A record can only name objects whose records came before it: its children and its carrier.
void SceneEncoder::Order(const Object& object)
{
    // A carrier may have been listed already, ahead of its turn as a child.
    if (m_ordered.contains(&object))
        return;
    // m_waiting holds the objects begun but not finished. Meeting one of them again means that it
    // would have to come before itself.
    if (std::ranges::find(m_waiting, &object) != m_waiting.end())
        RefuseCircularOrder(object);
    m_waiting.push_back(&object);
    Enter(object);

    const auto carrier = std::ranges::find_if(object.m_values, NamesCarrier);
    if (carrier != object.m_values.end() && carrier->value.kind == Kind::Object) {
        const std::string reference = m_index.Reference(Kind::Object, carrier->value.text);
        // A carrier in an imported scene has no record in this file, so it does not affect the
        // order.
        if (reference.starts_with(m_scene.Name() + ":"))
            Order(*m_index.FindObject(reference));
    }
    for (const Object& child : object.m_children)
        Order(child);
    // The object is listed only after what it depends on: a scene "World_Hall" with "door" and its
    // child "handle" gives "handle", "door", "World_Hall".
    m_waiting.pop_back();
    m_ordered.insert(&object);
    m_order.push_back(&object);
}

void SceneEncoder::RefuseCircularOrder(const Object& object) const
{
    std::string circle;
    // Starts at the first meeting with the object and leaves out what merely led there. If "a" and
    // "b" carry each other, the text is "a" after "b" after "a".
    for (auto waiting = std::ranges::find(m_waiting, &object); waiting != m_waiting.end(); ++waiting)
        circle += Quoted((*waiting)->Name()) + " after ";
    m_index.Refuse("a file lists an object after its children and its carrier, so it cannot list " + circle +
                   Quoted(object.Name()) + "; let a script set one of the carriers");
}

/// Returns a reference to the object.
std::string SceneEncoder::Enter(const Object& object)
{
    m_index.Enter("object " + Quoted(object.Name()));
    return m_index.Reference(Kind::Object, object.Name());
}

void SceneEncoder::CheckSets(const Object& object) const
{
    for (const Object::SetBlock& block : object.m_blocks) {
        const SetType& type = TypeWithId(block.type);
        if (!object.Has(type.id))
            m_index.Refuse("it has a custom block for " + Quoted(type.name) + ", but no such set");
        if (!type.readsBlock)
            m_index.Refuse("a " + Quoted(type.name) + " set has no custom block");
    }
    for (const Object::SharedSet& set : object.m_sharedSets)
        if (object.Has(set.type))
            m_index.Refuse("its own " + Quoted(TypeWithId(set.type).name) + " set would hide the one that it shares");
}

void SceneEncoder::WriteObject(const Object& object)
{
    const std::string self = Enter(object);
    CheckSets(object);

    Properties values = object.m_values;
    // Links are looked up as after sharing, because they are written in the definition record
    // behind the shared sets; the other values are written before any set is shared.
    for (const Properties* list : {&object.m_variables, &object.m_values})
        for (const Property& attribute : *list)
            m_index.NoteAttribute(self, attribute.name, attribute.value,
                                  IsLink(attribute) ? Lookup::AfterSharing : Lookup::BeforeSharing);
    std::erase_if(values, IsLink);
    // The carrier moves to the front, and the other values keep the order in which they were
    // given.
    std::stable_partition(values.begin(), values.end(), NamesCarrier);

    // The totals only size the engine's lists, which grow to hold what the sets bring.
    const size_t unlistedSets = object.m_sharedSets.size() + (&object == &m_scene ? 1 : 0);
    m_out.PaddedString(object.Name());
    // The total includes the shared sets, and one more for the scene itself, though the list below
    // names just the object's own sets. The separate number of unlisted sets makes up the
    // difference.
    m_out.U32(object.m_sets.size() + unlistedSets);
    m_out.U32(object.m_variables.size() + values.size() + kBuiltInAttributes);
    m_out.U32(object.m_children.size());
    m_out.U32(object.m_behaviors.size() + kBuiltInBehaviors);
    m_out.U32(unlistedSets);
    m_out.U32(kBuiltInAttributes);

    for (const int32_t type : object.m_sets)
        m_out.U32(type);
    for (const Property& variable : object.m_variables)
        WriteAttribute(variable, true);
    // Variables come first, with the flag that creates them, so that a value may refer to one.
    for (const Property& value : values)
        WriteAttribute(value, false);
    for (const Object& child : object.m_children)
        m_out.PaddedString(child.Name());
}

void SceneEncoder::WriteAttribute(const Property& attribute, bool create)
{
    const Value& value = attribute.value;
    // The index noted the attribute earlier, but the limits on kinds are enforced here, before any
    // of its bytes are written.
    if (create && value.kind != Kind::Float && value.kind != Kind::Int && value.kind != Kind::Bool)
        m_index.Refuse("the variable " + Quoted(attribute.name) + " must be a float, an integer or a bool");
    if (value.kind == Kind::Attribute || value.kind == Kind::Script)
        m_index.Refuse(Quoted(attribute.name) + " cannot be given " + Describe(value.kind));

    m_out.U32(create);
    m_out.PaddedString(attribute.name);
    WriteTag(m_out, value.kind);
    if (value.kind == Kind::Text)
        m_out.PaddedString(value.text);
    else if (value.kind == Kind::Object || value.kind == Kind::Sequence)
        WriteReference(value);
    else
        m_out.U32(value.bits);
}

size_t SceneEncoder::WriteSequences(const std::vector<Holder>& holders)
{
    ScriptEncoder encoder(m_index, m_out);
    size_t count = 0;
    for (const Holder& holder : holders) {
        for (const Object::NamedSequence& sequence : holder.object->m_sequences) {
            // The zone is a position among the scene's children, and it stands in front of the
            // sequence.
            m_out.U32(holder.zone);
            encoder.WriteSequence(sequence.name, sequence.tracks, sequence.frames);
            ++count;
        }
    }
    return count;
}

size_t SceneEncoder::WriteScripts(const std::vector<Holder>& holders)
{
    // The number of script references is not known until the scripts are encoded, so a zero holds
    // its place and is patched afterwards.
    const size_t referenceCountAt = m_out.Size();
    m_out.U32(0);

    // One encoder serves all the scripts, so that their references are gathered in a single list.
    ScriptEncoder encoder(m_index, m_out);
    size_t count = 0;
    for (const Holder& holder : holders) {
        const std::string self = Enter(*holder.object);
        for (const Object::NamedScript& script : holder.object->m_scripts) {
            m_out.U32(holder.zone);
            // A behaviour's script is given its object, which is known to be kMe. Other scripts
            // get an empty name, as they are not tied to one object.
            encoder.WriteScript(script.name, script.graph, script.isBehavior ? self : std::string());
            ++count;
        }
    }

    m_out.PatchU32(referenceCountAt, encoder.ScriptReferences().size());
    for (const std::string& reference : encoder.ScriptReferences())
        m_out.PaddedString(reference);
    return count;
}

/// Returns whether the object needed a definition record.
bool SceneEncoder::WriteDefinition(const Object& object)
{
    // An object with nothing to define gets no record, and the returned false keeps it out of the
    // total.
    const size_t links = std::ranges::count_if(object.m_values, IsLink);
    if (links == 0 && object.m_blocks.empty() && object.m_sharedSets.empty() && object.m_behaviors.empty())
        return false;

    const std::string self = Enter(object);
    m_out.PaddedString(object.Name());
    // The four numbers stand in the same order as the lists below, and links counts exactly the
    // values that pass IsLink there.
    for (const size_t count : {object.m_blocks.size(), object.m_sharedSets.size(), links, object.m_behaviors.size()})
        m_out.U32(count);

    for (const Object::SetBlock& block : object.m_blocks)
        m_out.U32(block.type).Raw(block.bytes);
    for (const Object::SharedSet& set : object.m_sharedSets)
        WriteSharedSet(set);
    for (const Property& link : object.m_values) {
        if (!IsLink(link))
            continue;
        m_out.PaddedString(link.name);
        WriteTag(m_out, link.value.kind);
        WriteReference(link.value);
    }
    for (const Object::Behavior& behavior : object.m_behaviors) {
        m_index.NoteBehavior(self, behavior.name);
        m_out.PaddedString(behavior.name);
        m_out.PaddedString(m_index.Reference(Kind::Script, behavior.script));
    }
    return true;
}

void SceneEncoder::WriteSharedSet(const Object::SharedSet& set)
{
    const std::string reference = m_index.Reference(Kind::Object, set.owner);
    const Object* owner = m_index.FindObject(reference);
    // The owner must have the set itself, so a set that it merely shares cannot be passed on. If
    // the index finds no object for the reference, this part of the check is skipped.
    if (reference.empty() || (owner && !owner->Has(set.type)))
        m_index.Refuse(Quoted(set.owner) + " has no " + Quoted(TypeWithId(set.type).name) + " set of its own to share");

    // A reference such as "G_Start:sky" is stored here as two strings, "G_Start" and "sky".
    const size_t colon = reference.find(':');
    m_out.U32(set.type);
    m_out.PaddedString(reference.substr(0, colon));
    m_out.PaddedString(reference.substr(colon + 1));
}

void SceneEncoder::WriteReference(const Value& value)
{
    // An ordinary reference carries kNobody in its bits and its target in the text. Other bits
    // stand for a role that exists only while a script runs.
    if (value.bits != static_cast<uint32_t>(kNobody))
        m_index.Refuse("kMe and kOther mean something only in a script");
    m_out.PaddedString(m_index.Reference(value.kind, value.text));
}

}  // namespace disc::scene
