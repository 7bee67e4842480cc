#pragma once

class ZRMemCard;

/// Tells the save service, once the engine has started it, whose saves it keeps and how its dialogs look.
void SetUpSaveDialogs(ZRMemCard& saves);
