#pragma once

#include "engine/script/GNamedPool.h"
#include "engine/script/GScript.h"

/// Owns the scripts of a scene root.
class GTweakVSL_Manager {
public:
    static constexpr int32_t kMaxScripts = 512;

    explicit GTweakVSL_Manager(GSceneRoot& root) : m_scripts(root) {}

    /// A new, empty script; null when there is no room. A name that is taken gets a number.
    GScript* CreateScript(std::string_view name) { return m_scripts.Create(name); }

    /// The script of that name, case aside.
    GScript* GetScript(std::string_view name) const { return m_scripts.Find(name); }

    /// In the order of their creation.
    auto begin() { return m_scripts.begin(); }
    auto end() { return m_scripts.end(); }

    /// Deletes every script, with its running timelines. The other scopes' scripts forget this scope's scripts and
    /// sequences, which always go together.
    void ResetDelete();

private:
    GNamedPool<GScript, kMaxScripts> m_scripts;
};
