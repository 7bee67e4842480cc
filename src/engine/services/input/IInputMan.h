#pragma once

#include "platform/input/Buttons.h"

#include <array>
#include <cstdint>
#include <span>

class ZRInput;

/// What a menu can be told. The values index the two tables below.
enum class MenuButton { Up, Down, Left, Right, Select, Back };

inline constexpr uint32_t g_ButtonMap[] = {kButtonUp, kButtonDown, kButtonLeft, kButtonRight, kButtonA, kButtonMinus};

/// The last two are no directions, so a stick neither selects nor goes back.
inline constexpr int32_t g_AnalogButtonMap[] = {kStickUp, kStickDown, kStickLeft, kStickRight, kButtonA, kButtonMinus};

/// The buttons that scripts know by number.
inline std::array<uint32_t, 12> g_actionButtonMap = {
    kButtonA,     kButtonB,  kButtonC,    kButton2, kButtonPlus, kButtonLeft,
    kButtonRight, kButtonUp, kButtonDown, kButtonZ, kButtonB,    kButtonMinus,
};

/// The engine's share of the controllers: an input focus, which is current except while a system screen shows.
class IInputMan {
public:
    void Init();

    /// Gives the controllers back to the application's focus, "Main".
    void Shutdown();

    /// Between Init and Shutdown.
    ZRInput& GetInput() const { return *m_input; }

    /// Replaces all of g_actionButtonMap but its last entry.
    void SetActionButtonMap(std::span<const uint32_t, 11> buttons);

    /// Whether the button has just gone down on any pad, or one of the first two sticks has been pushed that way.
    bool IsButtonEdge(MenuButton button) const;

    int32_t GetMouseX(uint32_t pad) const;
    int32_t GetMouseY(uint32_t pad) const;
    bool IsMouseLButtonEdge(uint32_t pad) const;

    /// The size of the virtual screen.
    void GetScreenBounds(int32_t& width, int32_t& height) const;

private:
    ZRInput* m_input = nullptr;
};

inline IInputMan g_IInputMan;
