#include "game/GameButtons.h"

#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"

namespace {

uint32_t MaskOf(HandButton button)
{
    return g_ButtonMap_BOP[static_cast<size_t>(button)];
}

}  // namespace

ZRInput& GetGameInput()
{
    return *g_App->inputManager->GetDefaultInput();
}

bool GetPressedMult(uint32_t controller, HandButton button)
{
    return GetGameInput().GetPressed(controller, MaskOf(button));
}

bool GetEdge(HandButton button)
{
    return GetGameInput().GetEdge(0, MaskOf(button));
}
