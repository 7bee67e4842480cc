#pragma once

#include <cstdint>

/// How a storage call or a save operation ended. A device keeps the latest as its status, and the save service
/// reports one for each operation.
enum class MC_RESULT : int32_t {
    Ok = 0,
    LoadCompleted = 1,
    SaveCompleted = 2,
    HeaderRead = 4,
    HeaderFailed = 5,
    StartupCheckPassed = 6,
    Pending = 7,
    LoadCancelled = 8,
    SaveCancelled = 9,
    DeleteCancelled = 12,
    NoFile = 17,
    AlreadyExists = 18,
    TooManyFiles = 20,
    NoDevice = 21,
    NoDeviceOnSave = 22,
    NoDeviceOnLoad = 26,
    DevicePresent = 29,
    Corrupt = 31,  ///< Of a device: system memory is damaged. Of a load: the save is.
    CorruptDeviceOnLoad = 32,
    FullAtStartup = 39,
    DeleteFailed = 41,
    NoRoom = 45,  ///< And the player goes on without saving.
    LoadGivenUp = 46,
    SaveOverExisting = 47,
    HeaderNoFile = 48,
    Pal60Chosen = 49,
    ControllerCheckPassed = 50,
    SaveFailed = 51,
    LoadFailed = 52,
    LacksBlocks = 53,
    LacksFiles = 54,
    LacksSpace = 55,  ///< For some other reason.
    AllocationFailed = 57,
    Busy = 58,
    Invalid = 59,
    OtherError = 60,
    AccessDenied = 62,
    TooManyOpenFiles = 63,
    AuthenticationFailed = 64,
    EccCritical = 65,
    TooManyBlocks = 66,
};
