#pragma once

#include <cstdint>

// The buttons of a pad, as the masks of ZRInput's queries.
constexpr uint32_t kButtonPlus = 0x0001;
constexpr uint32_t kButtonMinus = 0x0002;
constexpr uint32_t kButtonUp = 0x0004;
constexpr uint32_t kButtonDown = 0x0008;
constexpr uint32_t kButtonLeft = 0x0010;
constexpr uint32_t kButtonRight = 0x0020;
constexpr uint32_t kButton1 = 0x0040;  ///< X of a Classic Controller.
constexpr uint32_t kButtonB = 0x0080;
constexpr uint32_t kButtonA = 0x0100;
constexpr uint32_t kButton2 = 0x0200;  ///< Y of a Classic Controller.
constexpr uint32_t kButtonC = 0x0400;  ///< L of a Classic Controller.
constexpr uint32_t kButtonZL = 0x0800;
constexpr uint32_t kButtonZ = 0x1000;  ///< R of a Classic Controller.
constexpr uint32_t kButtonZR = 0x2000;
constexpr uint32_t kButtonHome = 0x8000;

/// In place of a mask: any button at all. Asking uses up the pad's Home edge, which therefore does not count.
constexpr uint32_t kAnyButton = 0x10000;

constexpr uint32_t kPadCount = 4;

/// In place of a pad's number: the first pad that answers yes.
constexpr uint32_t kAnyPad = 8;

/// In place of a pad's number, with 0 to 3 added: the pad in that logical slot.
constexpr uint32_t kLogicalPad = 0x80;

// The directions of ZRInput::GetAnalogAsDigital.
constexpr int32_t kStickUp = 10;
constexpr int32_t kStickDown = 11;
constexpr int32_t kStickLeft = 12;
constexpr int32_t kStickRight = 13;
constexpr int32_t kDirectionsPerStick = 4;  ///< Add this for the second stick.

// The accelerometers of a pad.
constexpr uint32_t kRemoteSensor = 0;
constexpr uint32_t kNunchukSensor = 1;
constexpr float kNoAcceleration = 9999.0f;  ///< What a sensor that is not there reads.

/// What a player holds.
enum class PadDevice : int8_t { None = -1, Remote = 1, Nunchuk = 2, Classic = 4 };
