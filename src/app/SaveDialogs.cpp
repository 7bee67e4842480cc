#include "app/SaveDialogs.h"

#include "app/GameTitle.h"
#include "game/SaveText.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/util/String.h"

void SetUpSaveDialogs(ZRMemCard& saves)
{
    constexpr float kScale = 0.5f;
    saves.SetMemcardTitleFontScale(kScale, kScale, kScale);
    saves.SetMemcardFooterFontScale(kScale, kScale, kScale);
    saves.SetMemcardBodyFontScale(kScale, kScale, kScale);
    saves.SetMemcardOptionsFontScale(kScale, kScale, kScale);
    saves.SetMemcardFontWrapAdjust(222.0f);
    saves.SetMemcardFont("mainfont");

    saves.SetTitleColor(0, 118, 188, 255);
    saves.SetBodyColor(0, 0, 0, 255);
    saves.SetSelectedColor(0, 118, 188, 255);
    saves.SetUnselectedColor(0, 0, 0, 255);

    String::Copy(saves.productCode, "QX0012345");
    String::Copy(saves.shortTitle, kGameTitle);
    saves.expectedSaveSize = kSaveTextSize;
}
