// A new profile's name, picked from a grid of letters. One is suggested, so that accepting it takes a single press.

#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

namespace effect = catalogue::effect;

// The profile's number picks its entry. If kProfiles grows without a name added here, the new
// entry is a null pointer.
constexpr const char* kSuggestions[kProfiles] = {"NOVA", "LUNA", "ORION"};
constexpr int kLetters = 26;
constexpr int kColumns = 7;
// Cells 0 to 25 are A to Z, 26 is backspace and 27 is OK. With seven columns the 28 cells fill
// four rows exactly.
constexpr int kBackspaceCell = kLetters;
constexpr int kDoneCell = kLetters + 1;

constexpr TextStyle kNameStyle{.size = 32, .color = palette::kAmber};
constexpr TextStyle kComplaintStyle{.size = 16, .color = palette::kCoral};

Widget AddCell(Page& page, int cell, Code chosen)
{
    // Columns run from -3 to 3 about the middle. Cell 27 gives column 3 and row 3, so it stands at
    // x 186, y 144.
    const int column = cell % kColumns - kColumns / 2;
    const int row = cell / kColumns;
    return page.Item({62.0 * column, -24.0 + 56 * row}, {54, 48}, std::move(chosen));
}

}  // namespace

// The letter and backspace cells change the typed name and then run showName. OK tests the name
// and either refuses it or keeps it and goes on to the main menu.
void AddNameEntry(const Widget& book)
{
    const Attribute typed = Stat("GamerT");

    Page page = AddPage(book, Menu::Name);
    page.Heading(words::kYourName);
    const Widget field = page.Picture(Plate({340, 64}), {0, -122}, palette::kMidnight, 0.8);
    const Statement showName = field.Label(Live(typed), {}, kNameStyle).Say(Live(typed), kNameStyle);

    const Widget complaint = page.Label(words::kNameTaken, {0, -70}, kComplaintStyle);
    const Statement showComplaint = complaint.Pop(1.2, 2);
    const auto refuse = [&](const Words& reason) -> Code {
        return {complaint.Say(reason, kComplaintStyle), showComplaint, Sound(effect::kRefuse)};
    };

    for (int cell = 0; cell < kLetters; ++cell) {
        const Widget item = AddCell(page, cell, {Do("INPUT_GAMERTAG", My("letter")), showName, Sound(effect::kMove)});
        // Letters go to the engine counted from 1, so A sends 1 and Z sends 26. The cell's own
        // action reads this variable through My.
        item->Var("letter", cell + 1);
        item.Label(std::string(1, static_cast<char>('A' + cell)), {}, {.size = 24});
    }
    AddCell(page, kBackspaceCell, {Do("INPUT_BACKSPACE"), showName, Sound(effect::kBack)}).Picture(Backspace());

    // The profile is marked as in use and the data as unsaved before the menu changes. The
    // profile's number is known only when this runs, so Switch holds a case for each one.
    const Code keep{
        Do("SAVE_GAMER_TAG", true, Stat("Prof")),
        Switch(Stat("Prof"), 0, kProfiles, [](int profile) -> Code { return {Set(IsInUse(profile), true)}; }),
        Set(kUnsaved, true),
        Accept(Menu::Main),
    };
    // An empty name is refused before the search for duplicates, so this test runs only on a name
    // that has letters.
    const Statement keepIfUnique = If(Ask("HAS_DUPLICATE_GAMER_TAG", typed), refuse(words::kNameTaken)).Else(keep);
    AddCell(page, kDoneCell, {If(Ask("HAS_INPUT_GAMER_TAG", typed), {keepIfUnique}).Else(refuse(words::kNameEmpty))})
        .Label("OK", {}, {.size = 22, .color = palette::kMint});

    // The suggestion must be stored before showName displays it. The cursor then goes to cell 27,
    // which is OK.
    page.OnOpen({
        Switch(Stat("Prof"), 0, kProfiles, [&](int profile) -> Code { return {Set(typed, kSuggestions[profile])}; }),
        showName,
        Set(page.Cursor(), kDoneCell),
    });
    page.OnBack({TurnTo(Menu::Profiles)});
    AddHints(page, MenuHints("<^v>"));
    // The column count has to match the one AddCell lays the grid out with.
    page.Finish(kColumns);
}

}  // namespace disc::game
