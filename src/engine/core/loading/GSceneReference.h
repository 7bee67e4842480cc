#pragma once

#include <string_view>

class GObject;
class GSceneRoot;
class GScript;
class GSequence;

/// How a scene file names an object, a sequence or a script: "World_Stage:drummer".
///
/// The scene's name is matched exactly, the rest without regard to case. The lookups give null for whatever is not
/// there, and for a text without a colon.
class GSceneReference {
public:
    /// `from` is the root that is being loaded; the scene is that one or a sibling. The text is not copied.
    GSceneReference(GSceneRoot& from, std::string_view text);
    GSceneReference(GSceneRoot& from, std::string_view scene, std::string_view name);

    /// Whether the scene is loaded.
    bool HasScene() const { return m_root != nullptr; }

    GObject* Object() const;
    GSequence* Sequence() const;
    GScript* Script() const;

private:
    GSceneRoot* m_root = nullptr;
    std::string_view m_name;
};
