#pragma once

#include "engine/core/GObjectRef.h"
#include "engine/services/save/GSaveData.h"
#include "engine/services/save/ZRMemoryCard.h"
#include "platform/storage/MC_RESULT.h"
#include "platform/storage/SaveContainer.h"

#include <optional>

class GSceneRoot;
class GScript;
enum class _MEMCARD_OPERATION : int32_t;

/// What the load/save manager is doing. A request is known by the state that it starts in.
/// No request starts 1, 2 and 7: 1 and 2 hold the dialogs' font and never end, 7 does nothing.
enum class LoadSaveState : int32_t {
    Idle = 0,
    Held1 = 1,
    Held2 = 2,
    SaveScene = 3,
    LoadDialog = 4,
    LoadingScene = 5,
    AutoSave = 6,
    Held7 = 7,
    ControllerCheck = 8,
    ReadingSceneHeader = 9,
    ReadingSettingsHeader = 10,
    ReadingBufferHeader = 11,
    DebugDialog = 12,
    SaveSettings = 13,
    LoadSettings = 14,
    LoadingSettings = 15,
    SaveBuffer = 16,
    LoadBuffer = 17,
    LoadingBuffer = 18,
    SpaceCheck = 19,
    BeforeControllerCheck = 20,
};

/// Set when the start-up checks have finished.
inline bool gControllerStartupCheckDone = false;

/// Turns requests to save and load into operations of the save service, follows them from frame to frame, and applies
/// what they load. In the first frames after start-up it holds the game for the controller and free-space checks.
///
/// A request made while the service is busy waits until it is free; of several, only the last does.
class GLoadSaveMan {
public:
    /// Hears of each operation that ends, successful or not. A request may take two.
    using ResultCallback = void (*)(LoadSaveState request, MC_RESULT result);

    enum class LoadKind { Scene, Settings, Buffer };

    static constexpr const char* kProfileDirectory = "ZRDev2007";
    static constexpr const char* kComment = "comment";
    static constexpr size_t kFileNameSize = 32;
    static constexpr size_t kObjectMessageSize = 16384;
    static constexpr float kStatusSeconds = 3.0f;  ///< How long each of the manager's own status lines is for.

    void Init();

    /// Stops the save service, which finishes a write that is under way, and frees the buffers. The requests, the
    /// state and what was set stay.
    void destroy();

    void Update();

    // Requests. A `quiet` load does not ask the player first. Only the settings and buffer requests set whether the
    // manager's loads are quiet; the others leave it as it was.

    /// Saves every object under the active scene's name.
    void Save() { Request({LoadSaveState::SaveScene}); }
    void AutoSave() { Request({LoadSaveState::AutoSave}); }

    /// Lets the player choose among those saves.
    void Load() { Request({LoadSaveState::LoadDialog}); }

    /// Saves one object or, for null, all of them. `quiet` is only kept: the service is not told, so a later scene
    /// load asks or not as the last load or buffer save left it.
    void SaveSettings(GObject* object, bool quiet)
    {
        Request({LoadSaveState::SaveSettings, quiet, object, object != nullptr});
    }
    /// The file names the object that it is for, so `object` is not used.
    void LoadSettings(GObject* /*object*/, bool quiet) { Request({LoadSaveState::LoadSettings, quiet}); }

    /// The custom buffer, byte for byte. `quiet` is handed to the service, for a later scene load to go by.
    void SaveBuffer(bool quiet) { Request({LoadSaveState::SaveBuffer, quiet}); }
    void LoadBuffer(bool quiet) { Request({LoadSaveState::LoadBuffer, quiet}); }

    /// Runs the start-up checks again, without holding the game. `value` goes to the save service's controller-check
    /// word.
    void PS2ControllerInit(int32_t value);

    /// The buffer stays the caller's, and must outlive the manager's use of it.
    void SetCustomIOBuffer(std::span<char> buffer) { m_customBuffer = buffer; }

    void SetResultCallback(ResultCallback callback) { m_callback = callback; }

    /// The script that is to run after each such load that succeeds; may be null.
    void SetCompletionScript(LoadKind load, GScript* script);

    /// The root's scripts have been deleted.
    void ForgetScriptsOf(const GSceneRoot& root);

    LoadSaveState GetState() const { return m_state; }
    void SetState(LoadSaveState state) { m_state = state; }

    /// A line about the latest event, to be shown for so many seconds, at first opaque. Nothing shows it to the player,
    /// nor fades it. Formatted as by printf, and cut to 127 characters.
    [[gnu::format(printf, 3, 4)]] void AddStatusMessage(float seconds, const char* format, ...);
    const char* GetStatusMessage() const { return m_status; }
    float GetStatusAlpha() const { return m_statusAlpha; }
    float GetStatusTime() const { return m_statusTime; }

    const ZRMemoryCard& GetFrontEnd() const { return m_frontEnd; }

    /// The buffer that save data is made in and loaded data is read from, and that the debug console's requests use.
    /// Null until something has needed it; the manager owns it.
    CDataBuffer* GetDataBuffer() const { return m_saveData.GetDataBuffer(); }
    void SetDataBuffer(std::unique_ptr<CDataBuffer> buffer) { m_saveData.SetDataBuffer(std::move(buffer)); }

    // For the front end.
    void ReportResult(MC_RESULT result) const;
    void LoadSceneFile(const char* name);

    // For the debug console. A message is a raw count and that many attributes, in kObjectMessageSize bytes. Names
    // ignore case, and the answer is whether there is such an object.
    static bool RemoteObjectRequest(char* reply, const char* rootName, const char* objectName);
    static bool RemoteObjectApply(char* message, const char* rootName, const char* objectName);

private:
    struct PendingRequest {
        LoadSaveState state;
        std::optional<bool> quiet = {};
        GObjectRef object = {};
        bool needsObject = false;
    };

    struct Completion {
        GScript* script = nullptr;
        const GSceneRoot* root = nullptr;
    };

    struct File;

    void Request(const PendingRequest& request);
    void Begin(const PendingRequest& request);
    void Advance();
    void Finish(MC_RESULT result);
    void StartChecksOnce();

    void StartOperation(_MEMCARD_OPERATION operation, const File& file);
    /// False when it is refused, which is reported at once.
    bool SaveObjects(const File& file, const GObject* only);
    void ReadHeader(const File& file, LoadSaveState next);
    void LoadPayload(const File& file, bool quiet, LoadSaveState next);
    void LoadCustomBuffer(LoadSaveState waiting);
    void ApplyPayload(LoadKind load);
    void RunCompletionScript(LoadKind load) const;

    ZRMemoryCard m_frontEnd{*this};
    GSaveData m_saveData;

    LoadSaveState m_state = LoadSaveState::Idle;
    LoadSaveState m_request = LoadSaveState::Idle;
    std::optional<PendingRequest> m_waiting;
    bool m_quiet = false;
    bool m_checksStarted = false;

    char m_fileName[kFileNameSize] = {};
    SaveHeader m_header;
    std::span<char> m_customBuffer;

    Completion m_completions[3];
    ResultCallback m_callback = nullptr;
    char m_status[128] = {};
    float m_statusAlpha = 0.0f;
    float m_statusTime = 0.0f;
};

inline GLoadSaveMan gLoadSaveMan;
