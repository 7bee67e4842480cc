#pragma once

#include "engine/core/GScope.h"
#include "engine/services/scene/GSceneStorage.h"

#include <string_view>

class IRenderingList;

/// The scene that is loaded at start-up and stays through every scene change.
inline constexpr const char* kGlobalScene = "GLOBAL";

/// Knows the game's scenes, and keeps the static worlds of up to four of them loaded. One of those is active: it is
/// drawn and collided with, and gives its name to saves. Names are compared exactly.
class GSceneMan {
public:
    static constexpr int32_t kMaxLoadedScenes = 4;

    /// Where the table and the scene files are.
    void SetLocation(std::string_view device, std::string_view folder);

    /// A file that is missing or damaged leaves the table empty. Either is reported, unless `damage` is given: then
    /// that receives what is wrong with a damaged file, and the caller tells of it.
    bool loadSceneTable(const char* fileName, const char** damage = nullptr);

    /// Unloads every scene, and forgets the table.
    void shutdown();

    const char* getStartScene() const { return m_table.startScene.data(); }

    /// The scene's index in the table, or -1.
    int32_t findScene(std::string_view name) const;

    /// True also for a scene that is loaded already, which is then not activated. False for an index outside the
    /// table, when every slot is taken, and when the file is missing or damaged. A file that is named for another
    /// scene is damaged: the scene changes keep "GLOBAL" by the name in its file, and saves take that name.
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

    // Rooms

    /// Null unless that scene is loaded and has the room.
    SRoomInfo* getRoomInfo(int32_t room, int32_t scene);

    /// A negative `scene` is the active one. "SCENE.ROOM" names its scene itself.
    SRoomInfo* getRoomInfo(std::string_view name, int32_t scene = GSceneStorage::kNoScene);

    /// The index of that room, or -1.
    int32_t getRoomID(std::string_view name, int32_t scene = GSceneStorage::kNoScene);

    /// Gives a room its portals, looks up where they lead and opens them. False if there is no such room.
    bool setPortal(std::string_view roomName, std::span<IPortal> portals, int32_t scene = GSceneStorage::kNoScene);

    /// Takes their portals from the rooms of the active scene.
    void clearPortal();

    /// Takes these portals from whichever rooms have them, as their owner must before it frees them.
    void forgetPortals(std::span<const IPortal> portals);

    // For each camera: resetSetsForRender, the walk of the objects, in which sets enter rooms, then renderWithPortal.

    void resetSetsForRender();

    /// False if the active scene has no such room.
    bool addRenderSetToRoom(int32_t room, GObject& object, GDataSet& set);

    /// Draws the sets and the placements of the camera's room, of room 0, and of every room as far as it shows through
    /// the portals. A camera in room 0, or in none, sees all the rooms of the active scene.
    void renderWithPortal(IRenderingList& list, int32_t room, const GFrustum& frustum);

private:
    void resetPortalCheckedFlag();
    void buildFrustums(GSceneStorage& slot, int32_t room, const Matrix4& camera, const GFrustum& frustum,
                       int32_t fromRoom);

    template <class Contents, class... Expected>
    bool ReadFile(const char* fileName, const char** damage, Contents& contents, Expected... expected) const;

    GSceneTable m_table;
    GSceneStorage m_slots[kMaxLoadedScenes];
    GSceneStorage* m_active = nullptr;
    char m_device[20] = {};
    char m_folder[128] = {};
};

inline GSceneMan gSceneMan;
