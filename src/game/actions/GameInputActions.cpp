// The game's own questions about buttons and gestures. Unless they take a controller, they are about the first.

#include "engine/core/GRandom.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Comparison.h"
#include "game/GameButtons.h"
#include "game/WiiControlData.h"
#include "game/actions/GameActions.h"
#include "platform/input/ZRInput.h"

namespace {

constexpr int32_t kPollSlots = 103;
constexpr int32_t kNoPoll = -1;

/// The first sixteen entries are the bits of a pad's buttons. The rest stand for no button.
constexpr std::array<uint32_t, kPollSlots> g_buttonMap_BOP = [] {
    std::array<uint32_t, kPollSlots> masks{};
    for (uint32_t bit = 0; bit < 16; ++bit)
        masks[bit] = 1u << bit;
    return masks;
}();

/// Counts the presses of the entry of g_buttonMap_BOP that has its number. It lasts through scene changes.
struct SButtonPollBOP {
    int32_t presses = 0;
    bool free = true;
};

std::array<SButtonPollBOP, kPollSlots> g_buttonPollBOP;
int32_t g_iLastButtonPollBOP = kNoPoll;

/// The number of a button in `Map`.
template <auto& Map, auto Query>
bool action_If_Button(const GActionCall& call)
{
    const auto index = static_cast<size_t>(call.Int(0));
    return index < Map.size() && (GetGameInput().*Query)(0, Map[index], nullptr);
}

/// The lane whose gesture to look for: 0 to 3 for the first player, and 4 to 7 for the second.
bool action_If_ACTION_Button_Pressed(const GActionCall& call)
{
    constexpr uint32_t kLanes = std::size(kLaneGestures);
    const auto index = static_cast<uint32_t>(call.Int(0));
    return index < kLanes * WiiControlData::kPlayers &&
           gWiiControl.IsTriggered(static_cast<int32_t>(index / kLanes), kLaneGestures[index % kLanes]);
}

/// Slot. One beyond the last stands for any of the first four. A poll that is running goes on counting.
bool action_Start_BOP_Button_Poll(const GActionCall& call)
{
    const int32_t slot = call.Int(0) < kPollSlots ? call.Int(0) : static_cast<int32_t>(GGetRandom(0, 3));
    if (slot >= 0 && g_buttonPollBOP[slot].free) {
        g_buttonPollBOP[slot] = {.presses = 0, .free = false};
        g_iLastButtonPollBOP = slot;
    }
    return true;
}

/// Slot, comparison, number of presses. A slot beyond the last stands for the latest poll. The poll stops counting.
bool action_Check_BOP_Button_Poll(const GActionCall& call)
{
    const int32_t slot = call.Int(0) < kPollSlots ? call.Int(0) : g_iLastButtonPollBOP;
    if (slot < 0)
        return false;

    g_buttonPollBOP[slot].free = true;
    return Compare(g_buttonPollBOP[slot].presses, call.Enum<GComparison>(1), call.Int(2));
}

bool action_IfBOPJoystickConnected(const GActionCall&)
{
    return false;
}

/// For the keywords of keyboards and control schemes, which mean nothing on this console.
bool action_Nothing(const GActionCall&)
{
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"IF_BOP_BTN_RELEASED", action_If_Button<g_buttonMap_BOP, &ZRInput::GetReleased>},
    {"IF_BOP_BUTTON_PRESSED", action_If_Button<g_buttonMap_BOP, &ZRInput::GetEdge>},
    {"IF_BOP_BUTTON_HELD", action_If_Button<g_buttonMap_BOP, &ZRInput::GetPressed>},
    {"IF_ACTION_BUTTON_PRESSED", action_If_ACTION_Button_Pressed},
    {"IF_ACTION_BTN_RELEASED", action_If_Button<g_ButtonMap_BOP, &ZRInput::GetReleased>},
    {"IF_ACTION_BUTTON_HELD", action_If_Button<g_ButtonMap_BOP, &ZRInput::GetPressed>},
    {"START_BOP_BUTTON_POLL", action_Start_BOP_Button_Poll},
    {"CHECK_BOP_BUTTON_POLL", action_Check_BOP_Button_Poll},
    {"IF_BOP_JOYSTICK", action_IfBOPJoystickConnected},
    {"SET_PC_KEYS", action_Nothing},
    {"SET_CONTROL_SCHEME", action_Nothing},
    {"SAVE_PC_CONTROL_SCHEME", action_Nothing},
    {"SHOW_INPUT_CHARACTER", action_Nothing},
};

}  // namespace

constexpr GActionTable g_gameInputActions = kActions;

void bopUpdateInputActions()
{
    for (int32_t slot = 0; slot < kPollSlots; ++slot) {
        if (!g_buttonPollBOP[slot].free && GetGameInput().GetEdge(0, g_buttonMap_BOP[slot]))
            ++g_buttonPollBOP[slot].presses;
    }
}

void bopResetButtonPolls()
{
    g_buttonPollBOP = {};
    g_iLastButtonPollBOP = kNoPoll;
}
