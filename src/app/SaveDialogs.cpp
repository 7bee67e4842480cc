/*
 * Gives the save service's dialogs the shared kDialogStyle and tells it the code, title and size
 * of the game's saves. It names "mainfont", which StartText has loaded by the time ZRApp::Init
 * calls this.
 */
#include "app/SaveDialogs.h"

#include "app/DialogStyle.h"
#include "app/GameTitle.h"
#include "game/SaveText.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/util/String.h"

void SetUpSaveDialogs(ZRMemCard& saves)
{
    using Saves = ZRMemCard;
    kDialogStyle.SetFontScale(saves, &Saves::SetMemcardTitleFontScale, &Saves::SetMemcardFooterFontScale,
                              &Saves::SetMemcardBodyFontScale, &Saves::SetMemcardOptionsFontScale);
    saves.SetMemcardFontWrapAdjust(kDialogStyle.wrapAdjust);
    saves.SetMemcardFont("mainfont");

    DialogStyle::SetColor(saves, kDialogStyle.accent, &Saves::SetTitleColor, &Saves::SetSelectedColor);
    DialogStyle::SetColor(saves, kDialogStyle.text, &Saves::SetBodyColor, &Saves::SetUnselectedColor);

    String::Copy(saves.productCode, "QX0012345");
    String::Copy(saves.shortTitle, kGameTitle);
    // StartSaveText gives the save manager a buffer of this same size, so the two have to change
    // together.
    saves.expectedSaveSize = kSaveTextSize;
}
