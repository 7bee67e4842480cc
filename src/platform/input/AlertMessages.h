#pragma once

#include "platform/util/LocalisedText.h"

#include <array>

enum class AlertMessage { Interrupted, TooFar, LowBattery, ConnectNunchuk };

/// By AlertMessage. Each has one "%s", for the player's number.
extern const std::array<LocalisedText, 4> ZRInputControllerPullTable;

extern const std::array<LocalisedText, 1> ZRInputChoicesTable;
