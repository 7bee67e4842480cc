/*
 * Builds the title page, with swaying notes around the emblem and a start item that leads to the
 * profiles, and the question that asks before quitting.
 */
#include "disc/sample/game/menus/Menus.h"

namespace disc::game {

void AddTitle(const Widget& book)
{
    Page page = AddPage(book, Menu::Title);
    // Each note sways 0.4 seconds slower than the one before, and turns 1.7 times as slowly as it
    // bobs. The first has periods of 3.1 and 5.27 seconds, so the notes drift out of step.
    for (double period = 3.1; const LaneLook& look : kLaneLooks) {
        const Widget note = page.Picture(NoteSprite(look), {236 * look.corner.x, 156 * look.corner.y});
        note.Sway("2Dty", 7, period).Sway("2Drot", 9, 1.7 * period);
        period += 0.4;
    }
    page.Picture(Glow({300, 300}), {0, -92}, palette::kLavender, 0.25).Sway("shpalph", 0.12, 2);
    page.Picture(Emblem(), {0, -92});
    page.Picture(Wordmark(), {0, 24});
    page.Label(words::kMotto, {0, 78}, {.color = palette::kLavender, .weight = Weight::Medium});

    const Widget start = page.Item({0, 146}, {220, 46}, {Accept(Menu::Profiles)});
    start.Label(words::kStart, {}, {.size = 22});
    page.OnBack({TurnTo(Menu::QuitFromTitle)});
    AddHints(page, {{{"Enter"}, words::kStart}, {{"Esc"}, words::kQuit}});
    page.Finish();

    AddQuestion(book, Menu::QuitFromTitle, words::kReallyQuit, {Do("SHUTDOWN")}, Menu::Title).Finish();
}

}  // namespace disc::game
