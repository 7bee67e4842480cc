#pragma once

#include "engine/script/GNamedPool.h"
#include "engine/script/GScript.h"

class GTweakVSL;
struct SControlLink;

/// Owns the scripts of a scene root.
///
/// It is built with the root and given the registry, prepared by Init and ResetCreate, emptied by ResetDelete on each
/// scene change of its scope, and ends with Destroy. Finding a script by name needs ResetCreate first.
class GTweakVSL_Manager {
public:
    static constexpr int32_t kMaxScripts = 512;

    explicit GTweakVSL_Manager(GSceneRoot& root) : m_scripts(root) {}

    /// Leaves the script-name table without slots, on the main heap.
    void Init() { m_scripts.Init(); }

    /// Deletes every script and frees the script-name table.
    void Destroy() { m_scripts.Destroy(); }

    /// Deletes every script, with its running timelines. The other scopes' scripts forget this scope's scripts and
    /// sequences, which always go together, so that none of their parameters is left pointing at a deleted one.
    void ResetDelete();

    /// Gives the script-name table its slots again.
    void ResetCreate() { m_scripts.ResetCreate(); }

    /// The registry whose keywords the scripts call, and which plays their timelines.
    GTweakVSL* GetActionRegistry() const { return m_registry; }
    void SetActionRegistry(GTweakVSL& registry) { m_registry = &registry; }

    /// A new, empty script; null when there is no room. A name that is taken gets a number.
    GScript* CreateScript(std::string_view name) { return m_scripts.Create(name); }

    /// The script of that name, case aside.
    GScript* GetScript(std::string_view name) const { return m_scripts.Find(name); }

    /// Where the name stands in the script-name table of 1024 slots, which the registry's hash of the name picks
    /// (its low ten bits), probing on to the next slot; -1 when no script has it.
    int32_t GetNameSlot(std::string_view name) const { return m_scripts.SlotOf(name); }

    /// Rewrites a name that a script has: Fire_z1 becomes Fire1_z1, then Fire2_z1; Door becomes Do1or.
    void MakeNameUnique(char (&name)[kEngineNameSize]) const { m_scripts.MakeNameUnique(name); }

    /// Deletes the block that the link leads to: its actions' texts go back to the root's string pool.
    void DeleteControl(const SControlLink& link) const;

    /// In the order of their creation.
    auto begin() { return m_scripts.begin(); }
    auto end() { return m_scripts.end(); }

private:
    GNamedPool<GScript, kMaxScripts, RegistryNameHash> m_scripts;
    GTweakVSL* m_registry = nullptr;
};
