/*
 * Answers whether a hand's button is held or newly pressed, by looking up its mask and asking the
 * input manager's focus.
 */
#include "game/GameButtons.h"

#include "engine/services/IMidLayer.h"
#include "engine/services/input/IInputMan.h"
#include "platform/input/ZRInput.h"

namespace {

// The enum's value is the index: Nunchuk is 0, which gives kButtonZ.
uint32_t MaskOf(HandButton button)
{
    return g_ButtonMap_BOP[static_cast<size_t>(button)];
}

}  // namespace

ZRInput& GetGameInput()
{
    return IMidLayer::connectToInputMan().GetInput();
}

bool GetPressedMult(uint32_t controller, HandButton button)
{
    return GetGameInput().GetPressed(controller, MaskOf(button));
}

bool GetEdge(HandButton button)
{
    return GetGameInput().GetEdge(0, MaskOf(button));
}
