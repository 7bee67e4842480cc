// The song, and then each player's difficulty.

#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

using namespace catalogue;

// A solo player goes from here to one difficulty page, and a duet to two in turn. The cursor is
// kept in kSong, which the later pages use as the chosen song.
void AddSongs(const Widget& book)
{
    Page page = AddPage(book, Menu::Songs);
    page.Heading(words::kChooseSong);
    page.KeepCursorIn(kSong);
    for (const Song& song : kSongs) {
        // The id gives the place: 0 lies 200 to the left, 1 in the middle and 2 to the right.
        const Widget card =
            page.Item({200.0 * (song.id - 1), 4}, {184, 280},
                      {If(kIsDuet == true, {Accept(Menu::FirstDifficulty)}).Else({Accept(Menu::Difficulty)})});
        constexpr TextStyle kDetail{.size = 16, .color = palette::kLavender, .room = 164};
        card.Picture(CoverOf(song), {0, -48});
        card.Label(song.title, {0, 60}, {.size = 22});
        card.Label(words::kMoods[song.id], {0, 91}, kDetail);
        card.Label(std::to_string(song.tempo) + " BPM", {0, 114}, kDetail);
    }
    page.OnBack({TurnTo(Menu::Main)});
    AddHints(page, MenuHints("<>"));
    // As many columns as songs, so the cards form a single row.
    page.Finish(kSongs.size());
}

// Whether it is a duet is settled when the menu is built, but the song is looked up when the code
// runs. The change of scene is handed to the fade, so it waits until the screen is dark.
Code StartSong(const Widget& book, bool duet)
{
    const Statement change =
        ForChosenSong([=](const Song& song) -> Code { return {ChangeScene(SongSceneName(song, duet))}; });
    return {Sound(effect::kAccept), ForParent(kMe, {Set(My("sgactv"), false)}), book.GetScreen().FadeOutThen({change})};
}

struct DifficultyPage {
    Menu id;
    Menu back;
    // Counts from 0 and picks the attribute that keeps this page's choice, so the second player's
    // page leaves the first player's alone.
    int player;
    Phrase heading;
    Code chosen;
};

void AddDifficulties(const Widget& book, const DifficultyPage& description)
{
    // Personal bests belong to the solo page. The two duet pages go without them and without their
    // caption.
    const bool showsBests = description.id == Menu::Difficulty;

    Page page = AddPage(book, description.id);
    page.Heading(description.heading);
    AddChosenSong(page, {-190, -32});
    page.KeepCursorIn(kDifficultyOf[description.player], static_cast<int>(Difficulty::Easy));
    for (double y = -82; const Difficulty difficulty : kDifficulties) {
        const Widget item = page.Item({100, y}, {340, 64}, description.chosen);
        item.Label(NameOf(difficulty), {-146, 0}, {.size = 24, .align = Align::Left});
        // Refreshed at each opening, since another song may have been chosen in the meantime.
        if (showsBests)
            page.OnOpen({AddPersonalBest(item, difficulty, {100, -12}, {100, 13})(kSong)});
        y += 78;
    }
    if (showsBests)
        page.Label(words::kYourBest, {200, -132}, {.size = 16, .color = palette::kLavender});
    page.OnBack({TurnTo(description.back)});
    AddHints(page, MenuHints());
    page.Finish();
}

}  // namespace

// In a duet the first page accepts into the second, and the second starts the song. Going back
// retraces this one page at a time.
void AddSongChoice(const Widget& book)
{
    const auto heading = [](const char* player) { return words::kPlayer + Phrase(player) + words::kDifficulty; };
    AddSongs(book);
    AddDifficulties(book, {Menu::Difficulty, Menu::Songs, 0, words::kDifficulty, StartSong(book, false)});
    AddDifficulties(book, {Menu::FirstDifficulty, Menu::Songs, 0, heading("1 · "), {Accept(Menu::SecondDifficulty)}});
    AddDifficulties(book, {Menu::SecondDifficulty, Menu::FirstDifficulty, 1, heading("2 · "), StartSong(book, true)});
}

}  // namespace disc::game
