/*
 * Builds the main menu, the page where a second player joins, and the question before quitting.
 * Opening the main menu sets the game to one player; the join page sets it to two once the second
 * controller is there, and goes on to the songs. Pages name one another by their Menu values, so
 * the order in which they are built does not matter to the links.
 */
#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

constexpr TextStyle kGreeting{.size = 32};

/// The console asks after every controller that is in use, so the second is in use only for a duet.
Statement SetPlayers(int players)
{
    return Steps({Set(kIsDuet, players == 2), Do("PAD_COUNT_ALLOWED", players - 1)});
}

/// Shows both players their keys, and waits for the second controller.
void AddJoin(const Widget& book)
{
    Page page = AddPage(book, Menu::Join);
    page.Heading(words::kTwoPlayers);
    for (const int player : {0, 1}) {
        const Widget card = page.Picture(Plate({250, 250}), {player ? 140.0 : -140.0, -20}, palette::kDusk, 0.9);
        card.Label(words::kPlayer + Phrase(std::to_string(player + 1)), {0, -96}, {.size = 22});
        for (const LaneLook& look : kLaneLooks)
            card.Picture(ZoneSprite(look, player), {48 * look.corner.x, 22 + 46 * look.corner.y});
    }

    constexpr TextStyle kPrompt{.color = palette::kAmber};
    const Widget prompt = page.Label(words::kJoin, {0, 150}, kPrompt);
    prompt.Sway("txtalph", 0.5, 1.2);
    const Statement hasJoined = Ask("IF_JOYSTICK");
    // Joining is the way forward from this page, as the accept button just plays a refusal. The
    // duet is set before the turn, so the song page already finds two players.
    page->On("always", {If(hasJoined, {SetPlayers(2), Accept(Menu::Songs)})});
    page.OnAccept({Sound(catalogue::effect::kRefuse)});
    page.OnBack({TurnTo(Menu::Main)});
    AddHints(page, {{{"Space"}, words::kPlayer + Phrase("2")}, {{"Esc"}, words::kBack}});
    page.Finish();
}

}  // namespace

void AddMainMenu(const Widget& book)
{
    Page page = AddPage(book, Menu::Main);
    const Widget greeting = page.Label(words::kHello, {0, -192}, kGreeting);
    // This runs at every opening, so coming back here also ends a duet.
    page.OnOpen({SetPlayers(1), Switch(Stat("Prof"), 0, kProfiles, [&](int profile) -> Code {
                     return {greeting.Say(words::kHello + Live(NameOfProfile(profile)), kGreeting)};
                 })});

    double y = -170;
    // y is captured by reference and grows by 60 before it is used, so the five buttons stand at
    // -110, -50, 10, 70 and 130.
    const auto button = [&](const Words& label, Code chosen) { page.Button({0, y += 60}, label, std::move(chosen)); };
    button(words::kOnePlayer, {Accept(Menu::Songs)});
    button(words::kTwoPlayers, {Accept(Menu::Join)});
    button(words::kHighScores, {Accept(Menu::HighScores)});
    button(words::kOptions, {Accept(Menu::Options)});
    // Accept would turn straight to the question, so the sound is played separately and
    // SaveAndTurnTo does the turning.
    button(words::kQuit, {Sound(catalogue::effect::kAccept), SaveAndTurnTo(Menu::Quit)});
    page.OnBack({TurnTo(Menu::Profiles)});
    AddHints(page, MenuHints());
    page.Finish();

    AddJoin(book);
    // AddQuestion returns its page unfinished; calling Finish is left to the caller.
    AddQuestion(book, Menu::Quit, words::kReallyQuit, {Do("SHUTDOWN")}, Menu::Main).Finish();
}

}  // namespace disc::game
