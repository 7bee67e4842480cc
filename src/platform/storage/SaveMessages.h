#pragma once

// The texts of the save service's dialogs.

#include "platform/util/LocalisedText.h"

#include <array>
#include <cstdint>

/// The entries of ZRMemCardMsg that the game shows.
enum class SaveMessage : uint32_t {
    LacksBlocks = 1,
    ConfirmLoad = 6,
    ConfirmSave = 7,
    ConfirmDelete = 8,
    Loading = 10,
    Saving = 11,
    Overwriting = 12,
    Deleting = 13,
    LoadCancelled = 14,
    SaveCancelled = 15,
    DeleteCancelled = 16,
    FileCorrupt = 28,
    DeleteCompleted = 37,
    LoadCompleted = 38,
    SaveCompleted = 39,
    SaveFailed = 45,
    LacksFiles = 47,
    OverwriteFailed = 50,
    RemoteInterrupted = 57,
    DeleteFailed = 59,
    MemoryFull = 66,
    MemoryDamaged = 67,
    ConnectNunchuk = 68,
};

/// The options of a dialog: the entries of ZRMemCardChoicesTable that the game offers.
enum class SaveChoice : int8_t {
    None = -1,
    Ok = 0,
    Cancel = 1,
    Yes = 2,
    No = 3,
    ContinueWithoutSaving = 5,
    ContinueWithoutLoading = 6,
    Retry = 7,
    ReturnToMenu = 9,
    DeleteFile = 10,
};

/// What the dialogs call the data.
enum class SaveType : int32_t { Game, Player, Settings, Profile, Patch, Account };

/// What fills a "%s" of a message. A "%s" without an argument becomes empty.
enum class SaveArgument : int8_t {
    None,
    ShortTitle,
    SaveTypeWord,
    ExtraText,
    SubNumber,
    DeviceNumber,
    FreeSpace,
    BlocksNeeded
};

struct SaveMessageEntry {
    LocalisedText text;  ///< Null in every language for an entry that is not in use.
    std::array<SaveArgument, 4> arguments;
};

extern const std::array<SaveMessageEntry, 69> ZRMemCardMsg;
extern const std::array<LocalisedText, 16> ZRMemCardChoicesTable;
extern const std::array<LocalisedText, 6> ZRMemCardSaveTypesTable;

extern const LocalisedText ZRMemCardSaveText;
extern const LocalisedText ZRMemCardLoadText;
extern const LocalisedText ZRMemCardDeleteText;
extern const LocalisedText ZRMemCardDeleteProfileText;
extern const LocalisedText ZRMemCardAlertText;
extern const LocalisedText ZRMemCardControllerAlertText;
