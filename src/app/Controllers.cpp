/*
 * Brings up the controller libraries and then the game's input service. StartControllerLibraries
 * runs once the heaps and services exist, because the remotes' driver takes its memory from the
 * second heap through the two functions here. ZRApp::Init calls the rest: the focus is made before
 * the first scenes load, and the buttons and alerts are set up after them.
 */
#include "app/Controllers.h"

#include "app/DialogStyle.h"
#include "engine/services/input/IInputMan.h"
#include "host/pad/KPAD.h"
#include "host/pad/PAD.h"
#include "host/pad/WPAD.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/input/ZRInputManager.h"

void* WIIPadAlloc(uint32_t size)
{
    return g_App->secondHeap->InternalMalloc(size);
}

int32_t WIIPadFree(void* block)
{
    // A block that comes back when there is no second heap is dropped, as there is nothing to
    // return it to.
    if (block && g_App->secondHeap)
        g_App->secondHeap->Free(block);
    return 1;
}

void StartControllerLibraries()
{
    // Has to come before the libraries start, so that their first blocks already come from the
    // second heap.
    WPADRegisterAllocator(WIIPadAlloc, WIIPadFree);
    PADInit();
    KPADInit();
    WPADInit();
    // Waits without a time limit; start-up goes no further until the driver reports that it is set
    // up.
    while (WPADGetStatus() != WPADLibraryStatus::SetUp) {
    }
}

void StartInput(ZRInputManager& input)
{
    input.Init();
    input.CreateNewFocus("Main");
    input.SetDefaultInput("Main");
    input.SetFocus("Main");
}

void EndInputStartup(ZRInputManager& input)
{
    input.DisconnectPad(2);
    input.DisconnectPad(3);
    input.alertChecksEnabled = false;
}

void MapActionButtons()
{
    // The position in this list is what counts, so entries cannot be reordered. kButtonB stands at
    // both index 1 and index 10.
    constexpr uint32_t kButtons[] = {kButtonA,     kButtonB,  kButtonC,    kButton2, kButton1, kButtonLeft,
                                     kButtonRight, kButtonUp, kButtonDown, kButtonZ, kButtonB};
    g_IInputMan.SetActionButtonMap(kButtons);
}

void SetUpControllerAlerts(ZRInputManager& input)
{
    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        input.pads[pad].active = true;
        input.SetRequiresPointer(pad, false);
    }

    using Input = ZRInputManager;
    DialogStyle::SetColor(input, kDialogStyle.accent, &Input::SetPopupTitleColor, &Input::SetPopupSelectedColor);
    DialogStyle::SetColor(input, kDialogStyle.text, &Input::SetPopupBodyColor, &Input::SetPopupUnselectedColor);
    kDialogStyle.SetFontScale(input, &Input::SetPopupTitleFontScale, &Input::SetPopupFooterFontScale,
                              &Input::SetPopupBodyFontScale, &Input::SetPopupOptionsFontScale);
    input.SetPopupFontWrapAdjust(kDialogStyle.wrapAdjust);
}
