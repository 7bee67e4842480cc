// The console's dialogs are translucent and take the controllers, so they get a quiet page to show over.

#include "disc/sample/game/menus/Menus.h"
#include "game/SaveText.h"

namespace disc::game {
namespace {

constexpr const char* kSaver = "saver";
const Attribute kNextMenu = Of(kSaver, "next");

}  // namespace

void AddSaving(const Widget& book)
{

    Page page = AddPage(book, Menu::Saving);
    page.Picture(Emblem(), {0, 110}).Scale(0.7);
    page->Add(kSaver).Var(kNextMenu.name, 0);
    const Statement goOn = Set(kMenu, kNextMenu);
    page.OnOpen({Do("BOP_SAVE_BUFFER", ObjectNamed(kStatsObject), ScriptNamed("")), Do("IO_SAVE_BUFFER")});
    page->On("always", {If(Ask("IS_CALLBACK_TYPE", SaveTextOutcome::Saved), {Set(kUnsaved, false), goOn}),
                        If(Ask("IS_CALLBACK_TYPE", SaveTextOutcome::SaveCancelled), {goOn})});

    // No script hears of a save that has failed, so the buttons lead on as well. The hints are the dialogs' keys.
    page.OnAccept({goOn});
    page.OnBack({goOn});
    AddHints(page, {{{"^v"}, words::kChoose}, {{"Enter"}, words::kAccept}});
    page.Finish();
}

Statement SaveAndTurnTo(Menu next)
{
    return If(kUnsaved == true, {Set(kNextMenu, static_cast<int>(next)), TurnTo(Menu::Saving)}).Else({TurnTo(next)});
}

}  // namespace disc::game
