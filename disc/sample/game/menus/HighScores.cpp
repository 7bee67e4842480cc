// A table of the playing profile's best results, beside each song's record among all profiles.

#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

using namespace catalogue;

constexpr double kRecordColumn = 238;
constexpr TextStyle kColumnHeading{.size = 16, .color = palette::kLavender, .room = 100};

double ColumnOf(Difficulty difficulty)
{
    // Values 0, 1 and 2 give -182, -78 and 26. Rows are centred on 0, so headings and scores can
    // share these positions.
    return -182.0 + 104 * static_cast<int>(difficulty);
}

void AddRow(Page& page, const Song& song)
{
    // Ids 0, 1 and 2 put the rows at -72, 24 and 120, which leaves 12 units between plates 84
    // high.
    const Widget row = page.Picture(Plate({590, 84}), {0, -72.0 + 96 * song.id}, palette::kDusk, 0.9);
    row.Picture(CoverOf(song), {-252, 0}).Scale(0.42);
    std::string title = song.title;
    // Splits the title over two lines at its first space. A title needs to have one, because the
    // position found is used as an index.
    title[title.find(' ')] = '\n';
    row.Label(title, {-208, 0}, {.size = 18, .align = Align::Left});

    for (const Difficulty difficulty : kDifficulties) {
        const double x = ColumnOf(difficulty);
        // AddPersonalBest gives back a function, which is called at once with the song. Its
        // statement goes into the opening code, so the scores are looked up again whenever the
        // page opens.
        page.OnOpen({AddPersonalBest(row, difficulty, {x, -13}, {x, 14})(song.id)});
    }

    const Widget record = row.Group({kRecordColumn, 0});
    record->Var("strNum", song.id);
    // highScr belongs to the number itself, a child of record, so that the lookup on record can
    // fill it in.
    record.Number(My("highScr"), {}, {.size = 22, .color = palette::kAmber})->Var("highScr", 0);
    page.OnOpen({Do("LOAD_HIGHEST_SCORES", *record)});
}

}  // namespace

void AddHighScores(const Widget& book)
{
    Page page = AddPage(book, Menu::HighScores);
    page.Heading(words::kHighScores);
    for (const Difficulty difficulty : kDifficulties)
        page.Label(NameOf(difficulty), {ColumnOf(difficulty), -132}, kColumnHeading);
    page.Label(words::kRecord, {kRecordColumn, -132}, kColumnHeading);
    for (const Song& song : kSongs)
        AddRow(page, song);

    constexpr TextStyle kOwnerStyle{.size = 16, .color = palette::kMint, .align = Align::Left};
    const Widget owner = page.Label(Live(NameOfProfile(0)), {-286, -132}, kOwnerStyle);
    // The reference inside a text is fixed, so each profile has a text of its own and opening the
    // page picks one.
    page.OnOpen({Switch(Stat("Prof"), 0, kProfiles,
                        [&](int profile) -> Code { return {owner.Say(Live(NameOfProfile(profile)), kOwnerStyle)}; })});

    page.OnAccept({Accept(Menu::Main)});
    page.OnBack({TurnTo(Menu::Main)});
    AddHints(page, {{{"Esc"}, words::kBack}});
    page.Finish();
}

}  // namespace disc::game
