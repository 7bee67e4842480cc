#pragma once

#include "engine/core/GScope.h"
#include "engine/services/scene/GSceneStorage.h"

#include <string_view>

/// The scene that is loaded at start-up and stays through every scene change.
inline constexpr const char* kGlobalScene = "GLOBAL";

/// Knows the game's scenes, and keeps the static worlds of up to four of them loaded. One of those is active: it is
/// drawn and collided with, and gives its name to saves. Names are compared exactly.
class GSceneMan {
public:
    static constexpr int32_t kMaxLoadedScenes = 4;

    /// Where the table and the scene files are.
    void SetLocation(std::string_view device, std::string_view folder);

    /// A file that is missing or damaged is reported, and leaves the table empty.
    bool loadSceneTable(const char* fileName);

    /// Unloads every scene, and forgets the table.
    void shutdown();

    const char* getStartScene() const { return m_table.startScene.data(); }

    /// The scene's index in the table, or -1.
    int32_t findScene(std::string_view name) const;

    /// True also for a scene that is loaded already, which is then not activated. False for an index outside the
    /// table, when every slot is taken, and when the file is missing or damaged.
    bool loadScene(int32_t index, bool activate);

    void unloadScene(GSceneStorage& slot);
    void unloadAllButGlobal();

    /// False, and nothing changes, unless that scene is loaded.
    bool setActiveScene(std::string_view name);

    /// Null unless the scene of that index is loaded.
    GSceneStorage* getLoadedScene(int32_t index);

    // Each is null while no scene is active.
    GSceneStorage* getActiveScene() const { return m_active; }
    const GSceneInfo* getActiveSceneInfo() const { return m_active ? &m_active->info : nullptr; }
    GOcttree* getActiveOcttree() const { return m_active ? &m_active->octree : nullptr; }

    /// Empty while no scene is active.
    const char* getActiveSceneName() const { return m_active ? m_active->info.GetName() : ""; }

    /// Finds the objects that modify the placements of a scope's scene: "GLOBAL" for the Global scope, else the
    /// active one.
    void bindSceneModIDs(GScope scope);

private:
    template <class Contents>
    bool ReadFile(const char* fileName, Contents& contents) const;

    GSceneTable m_table;
    GSceneStorage m_slots[kMaxLoadedScenes];
    GSceneStorage* m_active = nullptr;
    char m_device[20] = {};
    char m_folder[128] = {};
};

inline GSceneMan gSceneMan;
