#pragma once

// The game's saved state is one text, a value to a line, which the load/save manager stores as it stands.

#include "platform/storage/MC_RESULT.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum class LoadSaveState : int32_t;

constexpr size_t kSaveTextSize = 6144;
constexpr size_t kSaveTextLines = 1000;
constexpr size_t kProfileCount = 3;
constexpr size_t kGamerTagSize = 11;  ///< With its terminator.

/// How the latest load or save of the text ended. Seen is any of these once a script has been told of it.
enum class SaveTextOutcome : int32_t { None, Loaded, LoadCancelled, Saved, SaveCancelled, Seen };

// All of these lie in the main heap.
inline char* g_cCustomSaveData = nullptr;
inline char* tempCustomSaveData = nullptr;  ///< The text as it was before the save that is under way, or null.
inline std::array<char*, kProfileCount> g_cProfile{};

inline SaveTextOutcome gCallBackResult = SaveTextOutcome::None;

/// Makes a text in which every value is unset, and empty gamer tags.
void CreateSaveText();
void DestroySaveText();

/// Unsets every value.
void ClearSaveText();

/// Keeps the text as it is now, for a cancelled save to go back to, in place of any earlier copy.
void BackUpSaveText();

/// Hears from the load/save manager that a request has ended. A cancelled save puts the earlier text back. A failure
/// leaves gCallBackResult as it was. After the start-up checks the Home menu is forbidden until a script allows it.
void IOCallBack(LoadSaveState request, MC_RESULT result);
