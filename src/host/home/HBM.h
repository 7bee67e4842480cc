#pragma once

// The console's Home Button menu: resume, restart or quit, chosen with the pointer or the d-pad.
// It copes with files that are missing or damaged, by doing without their pictures and sounds.

#include "host/pad/KPAD.h"

#include <array>
#include <span>

/// The memory stays the caller's, until HBMDelete.
struct HBMDataInfo {
    std::span<const uint8_t> layout;         ///< See MenuArt.h.
    std::span<const uint8_t> speakerSounds;  ///< See MenuSounds.h.
    float wideAdjust = 1.0f;                 ///< How much wider than 608 units a wide picture is.
};

/// Each remote's newest sample, or null.
using HBMControllerData = std::array<const KPADStatus*, kWPADChannels>;

enum class HBMSelection : int32_t { None = -1, Resume = 0, Quit = 1, Restart = 2 };

/// Whether a file holds all the pictures, or all the sounds, that the menu takes from it.
bool HBMIsLayoutWhole(std::span<const uint8_t> layout);
bool HBMAreSoundsWhole(std::span<const uint8_t> archive);
bool HBMAreSpeakerSoundsWhole(std::span<const uint8_t> speakerSounds);

/// The calls from here on need a menu that has been created. Deleting none is harmless.
void HBMCreate(const HBMDataInfo& info);
void HBMDelete();

/// Opens the menu.
void HBMInit();

void HBMSetAdjustFlag(bool wide);

/// Runs one frame. Answers the player's choice once the menu has taken its leave.
HBMSelection HBMCalc(const HBMControllerData& controllers);

/// Fades to black. Unless the player has chosen otherwise, the answer is then Restart.
void HBMStartBlackOut();

/// Covers the picture, which the caller's projection spans with 456 units in height, y up, around the origin. Uses the
/// second position matrix and the first vertex format.
void HBMDraw();

/// The sounds are played from `memory`, which must last until HBMDeleteSound.
void HBMCreateMemorySound(std::span<const uint8_t> archive, std::span<uint8_t> memory);
void HBMDeleteSound();

/// Plays what the latest HBMCalc called for.
void HBMUpdateSound();
