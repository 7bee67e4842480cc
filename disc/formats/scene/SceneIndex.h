#pragma once

#include "disc/formats/scene/Scene.h"

#include <map>

namespace disc::scene {

std::string Quoted(std::string_view name);

/// When the engine looks an attribute up. A scene's objects get their shared sets only at the end of its file.
enum class Lookup { BeforeSharing, AfterSharing };

/// The names of a scene that is being written: resolves references, and remembers what each attribute is taken for.
/// Every complaint is thrown as a std::invalid_argument that names the scene and the place last entered.
class SceneIndex {
public:
    /// Refuses names that are malformed or taken, and more of anything than a scene root holds.
    explicit SceneIndex(const Scene& scene);

    void Enter(std::string place) { m_place = std::move(place); }
    [[noreturn]] void Refuse(const std::string& reason) const;

    /// "Scene:name" for the name of an object, a sequence or a script; empty for an empty name.
    std::string Reference(Value::Kind kind, std::string_view name) const;
    /// By a result of Reference. Null for an object of a scene that is not known.
    const Object* FindObject(const std::string& reference) const;

    /// For the name of an attribute or a behaviour.
    void CheckMemberName(std::string_view name) const;

    /// Refuses an attribute that is taken for two kinds. The object is a reference, or empty if it is not known.
    /// `takenFor` is a value that the attribute is given or compared with; an attribute there tells nothing.
    void NoteAttribute(const std::string& object, std::string_view name, const Value& takenFor,
                       Lookup lookup = Lookup::AfterSharing);
    void NoteBehavior(const std::string& object, std::string_view name);
    const std::vector<Use>& Uses() const { return m_uses; }

private:
    using Key = std::pair<Value::Kind, std::string>;

    static Key KeyOf(Value::Kind kind, const std::string& reference);
    void CheckName(std::string_view name) const;
    void Declare(const Scene& scene, const Object& object);
    void Declare(Value::Kind kind, const Scene& scene, const std::string& name, const Object& holder);
    void CheckCount(Value::Kind kind, int most, const char* things) const;

    std::vector<std::string> m_scenes;  ///< the scene being written, then those it imports
    std::map<Key, const Object*> m_names;
    std::map<Value::Kind, int> m_counts;
    std::map<std::pair<const Object*, std::string>, Use> m_firstUses;
    std::vector<Use> m_uses;
    std::string m_place;
};

}  // namespace disc::scene
