#pragma once

#include "platform/storage/MC_RESULT.h"
#include "platform/storage/SaveBanner.h"
#include "platform/storage/SaveContainer.h"
#include "platform/storage/SaveMessages.h"
#include "platform/ui/PopupInfo.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

class HALMemCard;
class PopupItem;
class Texture;
class ZRThread;
struct _Device;

enum class _MEMCARD_OPERATION : int32_t {
    None = 0,
    Detect = 1,
    Cancel = 2,
    Load = 3,
    Save = 4,
    Delete = 5,
    DeleteProfile = 6,
    GetHeader = 7,
    Format = 8,  ///< System memory needs neither this nor the next: they finish with the last result.
    Unformat = 9,
    Hold = 10,  ///< Stays pending until another operation is set.
    StartupCheck = 11,
    Report = 12,    ///< Finishes with the last result.
    Finished = 13,  ///< For one Update, after any other.
    ControllerCheck = 14,
};

/// The save service: loads, saves and deletes files in system memory, asking the player as it goes.
///
/// A user describes the file, calls SetOperation, and calls Update every frame until the operation is Finished. The
/// work is done by a thread of its own, which never draws: it fills `popupInfo`, and Update has the hooks show it.
/// The description and the buffer must stay as they are meanwhile.
class ZRMemCard {
public:
    static constexpr const char* kPopupName = "Memcard";
    static constexpr uint32_t kBlockSize = 16384;

    ZRMemCard();
    ~ZRMemCard();

    /// Starts the worker and creates the popup. `iconFile` is the texture file with the banner's pictures; without it
    /// the answer is false, but saving still works.
    bool Init(const char* title, const char* product, const char* iconFile, Texture* backdrop, Texture* cursor,
              const PopupSounds& sounds = {});

    /// Ends and joins the worker, which completes a write that the player has agreed to but asks nothing more.
    /// Call it while the other services still run.
    void Shutdown();

    /// Runs the popup hooks and moves the operation on. False when it is held up by an assertion report, or shut down.
    bool Update();

    /// False when no such device is mounted.
    bool SetDevice(const char* id);

    /// What a save writes `dataSize` bytes from, and what a load fills. A file that holds more counts as damaged.
    void SetBuffer(void* buffer, uint32_t capacity) { m_buffer = {static_cast<uint8_t*>(buffer), capacity}; }
    void SetFilename(const char* name);

    /// An operation that replaces one under way starts when the worker is through with that, and only it reports.
    void SetOperation(_MEMCARD_OPERATION operation);
    _MEMCARD_OPERATION GetOperation() const { return m_operation; }

    /// Pending until the operation is Finished.
    MC_RESULT GetResult() const { return m_result; }

    /// Whether the worker has nothing to do, so that the power may go.
    bool IsIdle() const { return m_request == Request::Idle; }

    static constexpr uint64_t BytesToBlocks(uint64_t bytes) { return (bytes + kBlockSize - 1) / kBlockSize; }
    static constexpr uint64_t BytesFromBlocks(uint64_t blocks) { return blocks * kBlockSize; }

    /// Makes `path` the base path of a save device, and lists it.
    void GetProfileDirectory(const char* device, const char* path);

    /// Has the next Update forget the answer to the dialog that is showing.
    void ClearPopupResult() { m_clearRequested = true; }

    void RegisterPopupFunc(const PopupHooks& hooks) { m_hooks = hooks; }

    /// The look of the dialogs. Each does nothing before Init.
    void SetTitleColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetBodyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetUnselectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetSelectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetMemcardTitleFontScale(float x, float y, float z);
    void SetMemcardFooterFontScale(float x, float y, float z);
    void SetMemcardBodyFontScale(float x, float y, float z);
    void SetMemcardOptionsFontScale(float x, float y, float z);
    void SetMemcardFontWrapAdjust(float adjust);

    /// False when the font service has no such font.
    bool SetMemcardFont(const char* name);

    // The next operation

    uint32_t dataSize = 0;
    char profileDirectory[64] = {};  ///< The folder of the title's home that holds the file; empty for the home.
    SaveType saveType = SaveType::Game;
    SaveHeader* headerDestination = nullptr;  ///< For GetHeader. Its total size is 0 when that fails.
    bool skipLoadConfirmation = false;

    // The title

    char productCode[20] = {};
    char shortTitle[34] = {};  ///< The first line of the banner.
    char comment[64] = {};     ///< Its second line.
    SaveBanner banner;
    SaveContainer container;
    uint64_t expectedSaveSize = 0;    ///< The data for which the start-up check wants room.
    int32_t controllerCheckWord = 0;  ///< The engine sets it before each controller check; nothing reads it.
    bool controllerCheckPassed = false;

    // The dialogs

    _PopupInfo popupInfo;
    bool displayRequested = false;  ///< The close hook clears these three.
    bool closeRequested = false;
    bool shown = false;          ///< The display hook sets this.
    bool waitForButton = false;  ///< Any button of the first pad ends a timed message.
    char extraText[24] = {};     ///< For messages that quote it.

private:
    friend class HALMemCard;

    /// What the main thread asks of the worker, which answers Finished and then Idle.
    enum class Request {
        Idle,
        Finished,
        Detect,
        StartupCheck,
        Load,
        Save,
        Delete,
        DeleteProfile,
        GetHeader,
        Report,
        ControllerCheck
    };

    void UpdatePopup();
    void OperationHandler();
    void StartOperation(Request request);
    static Request RequestFor(_MEMCARD_OPERATION operation);

    // For the worker. DisplayPopup returns at once; a timed message keeps it for two seconds.
    void DisplayPopup(SaveMessage message, SaveChoice preselected, std::initializer_list<SaveChoice> options);
    void DisplayTimedMessage(SaveMessage message);
    void RemovePopup();
    void FormatArgument(SaveArgument argument, std::span<char> out) const;
    const char* GetSaveTypeWord() const;

    /// Whether the worker must stop waiting for the player: reset, power, or the end of the program.
    bool IsInterrupted() const;

    std::unique_ptr<HALMemCard> m_backEnd;
    std::unique_ptr<ZRThread> m_thread;
    bool m_stop = false;

    _Device* m_device = nullptr;
    std::span<uint8_t> m_buffer;
    char m_filename[64] = {};

    _MEMCARD_OPERATION m_operation = _MEMCARD_OPERATION::None;
    _MEMCARD_OPERATION m_started = _MEMCARD_OPERATION::None;  ///< The one that the worker was last given.
    MC_RESULT m_result = MC_RESULT::Ok;
    Request m_request = Request::Idle;
    MC_RESULT m_workerResult = MC_RESULT::Ok;

    PopupItem* m_popup = nullptr;
    PopupHooks m_hooks;
    bool m_clearRequested = false;
    SaveChoice m_choice = SaveChoice::None;
    char m_popupTitle[64] = {};
};
