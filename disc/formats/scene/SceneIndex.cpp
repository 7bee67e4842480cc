/*
 * Builds a table of the names in a scene and its imports, then answers questions against it. The
 * constructor fills m_names and m_firstUses; Reference turns a name into a "Scene:name" text, by
 * which FindObject, NoteAttribute and NoteBehavior find the object. Both tables hold pointers into
 * the scene given to the constructor, so that scene must outlive the index and its objects must
 * not move. Failures go through Refuse, which throws.
 */
#include "disc/formats/scene/SceneIndex.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace disc::scene {
namespace {

using Kind = Value::Kind;

constexpr size_t kLongestName = 63;
constexpr size_t kLongestMemberName = 8;
// The scene itself is declared as an object, so it takes one of these.
constexpr int kMostObjects = 700;
constexpr int kMostSequences = 128;
constexpr int kMostScripts = 512;

std::string Folded(std::string_view name)
{
    std::string folded(name);
    // tolower is undefined for a negative char, hence the detour through unsigned char.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

std::string Quoted(std::string_view name)
{
    return '"' + std::string(name) + '"';
}

SceneIndex::SceneIndex(const Scene& scene) : m_scenes{scene.Name()}
{
    Declare(scene, scene);
    // Counted before the imports are declared, as those add to the same counters.
    CheckCount(Kind::Object, kMostObjects, "objects");
    CheckCount(Kind::Sequence, kMostSequences, "sequences");
    CheckCount(Kind::Script, kMostScripts, "scripts");

    for (const Scene& imported : scene.m_imports) {
        m_scenes.push_back(imported.Name());
        Declare(imported, imported);
    }
}

void SceneIndex::Refuse(const std::string& reason) const
{
    throw std::invalid_argument(m_scenes.front() + (m_place.empty() ? "" : ", " + m_place) + ": " + reason);
}

std::string SceneIndex::Reference(Kind kind, std::string_view name) const
{
    if (name.empty())
        return {};

    const size_t colon = name.find(':');
    // The scene being written comes first, so its own names win over imported ones: "door" tries
    // "Main:door" and then the imports. The result keeps the caller's spelling.
    for (const std::string& scene : m_scenes) {
        const std::string reference = colon == name.npos ? scene + ":" + std::string(name) : std::string(name);
        if (m_names.contains(KeyOf(kind, reference)))
            return reference;
    }
    // A bare name, or one in a known scene, must have been found by now. One in another scene
    // cannot be looked up and is passed on unless the next test refuses it.
    if (colon == name.npos || std::ranges::find(m_scenes, name.substr(0, colon)) != m_scenes.end())
        Refuse(Quoted(name) + " is not the name of " + Describe(kind));
    if (name.starts_with("World_"))
        Refuse(Quoted(name) + " lies in a scene that is not loaded when this one's names are bound");
    return std::string(name);
}

const Object* SceneIndex::FindObject(const std::string& reference) const
{
    const auto found = m_names.find(KeyOf(Kind::Object, reference));
    return found != m_names.end() ? found->second : nullptr;
}

void SceneIndex::CheckMemberName(std::string_view name) const
{
    if (name.empty() || name.size() > kLongestMemberName)
        Refuse(Quoted(name) + " cannot name an attribute or a behaviour, whose names have 1 to 8 characters");
}

void SceneIndex::NoteAttribute(const std::string& object, std::string_view name, const Value& takenFor, Lookup lookup)
{
    CheckMemberName(name);
    const Object* owner = FindObject(object);
    if (!owner)
        return;

    const Kind kind = takenFor.kind;
    const size_t textLength = kind == Kind::Text ? takenFor.text.size() : 0;
    // The colon in the prefix keeps a scene "Main" from claiming the objects of "Main2".
    const Use use{.where = m_place,
                  .object = object,
                  .name = std::string(name),
                  .kind = kind,
                  .textLength = textLength,
                  .beforeSharing = lookup == Lookup::BeforeSharing && object.starts_with(m_scenes.front() + ":")};
    m_uses.push_back(use);
    if (kind == Kind::Attribute)
        return;
    // The entry that came first stays, be it a Var or an earlier use, and later kinds are held
    // against it. The key is the object's address, so differently spelled references meet in one
    // entry.
    const Use& first = m_firstUses.try_emplace({owner, Folded(name)}, use).first->second;
    if (!AreAlike(first.kind, kind))
        Refuse(Quoted(name) + " of " + Quoted(owner->Name()) + " is taken for " + Describe(kind) + " here, but for " +
               Describe(first.kind) + " in " + first.where);
}

void SceneIndex::NoteBehavior(const std::string& object, std::string_view name)
{
    CheckMemberName(name);
    if (FindObject(object))
        m_uses.push_back({.where = m_place, .object = object, .name = std::string(name), .isBehavior = true});
}

// The scene's part of a reference is matched exactly, and the rest without regard to case.
SceneIndex::Key SceneIndex::KeyOf(Kind kind, const std::string& reference)
{
    // For "Main:Door" this is 5 and the key is "Main:door". With no colon, npos + 1 wraps to 0, so
    // an empty reference gives an empty key, which Declare never enters.
    const size_t name = reference.find(':') + 1;
    return {kind, reference.substr(0, name) + Folded(reference.substr(name))};
}

void SceneIndex::CheckName(std::string_view name) const
{
    if (name.empty() || name.size() > kLongestName)
        Refuse(Quoted(name) + " cannot be a name, which has 1 to 63 characters");
    if (name.find(':') != name.npos)
        Refuse(Quoted(name) + " cannot be a name, as a colon marks the scene in a reference");
}

void SceneIndex::Declare(const Scene& scene, const Object& object)
{
    Declare(Kind::Object, scene, object.Name(), object);
    if (Folded(object.Name()) == "spawns")
        Refuse("the engine makes the object \"spawns\" itself");

    for (const Object::NamedSequence& sequence : object.m_sequences)
        Declare(Kind::Sequence, scene, sequence.name, object);
    for (const Object::NamedScript& script : object.m_scripts)
        Declare(Kind::Script, scene, script.name, object);
    // Entered before any use is noted, so that the kind of a Var prevails over later uses.
    for (const Property& variable : object.m_variables)
        m_firstUses.try_emplace({&object, Folded(variable.name)}, Use{.where = "its Var", .kind = variable.value.kind});
    for (const Object& child : object.m_children)
        Declare(scene, child);
}

void SceneIndex::Declare(Kind kind, const Scene& scene, const std::string& name, const Object& holder)
{
    CheckName(name);
    // The kind is part of the key, so an object and a script may share a name. Two objects of one
    // scene may not, even at different depths or in different case.
    if (!m_names.try_emplace(KeyOf(kind, scene.Name() + ":" + name), &holder).second)
        Refuse(Quoted(name) + " is already the name of " + Describe(kind));
    ++m_counts[kind];
}

void SceneIndex::CheckCount(Kind kind, int most, const char* things) const
{
    if (const auto count = m_counts.find(kind); count != m_counts.end() && count->second > most)
        Refuse(std::to_string(count->second) + " " + things + " are more than the " + std::to_string(most) +
               " that a scene holds");
}

}  // namespace disc::scene
