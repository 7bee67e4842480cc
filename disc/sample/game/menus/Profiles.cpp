// Choosing one of the three profiles, and resetting one.

#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

constexpr TextStyle kNameStyle{.size = 24, .align = Align::Left};
constexpr TextStyle kUnusedStyle{.size = 22, .color = palette::kLavender, .align = Align::Left};

// Serves both the choice and the reset page. It calls chosen once for each profile while the page
// is built, so the code it returns is fixed to that profile.
void AddProfileItems(Page& page, const Phrase& unused, const std::function<Code(int profile)>& chosen)
{
    for (int profile = 0; profile < kProfiles; ++profile) {
        // The rows stand at y -106, -30 and 46 for profiles 0, 1 and 2.
        const Widget item = page.Item({0, -106.0 + 76 * profile}, {340, 64}, chosen(profile));
        item.Picture(NoteSprite(kLaneLooks[profile]), {-130, 0}).Scale(0.55);
        const Widget name = item.Label(unused, {-92, 0}, kNameStyle);
        // Decided anew at each opening, because a profile can be named or reset on another page in
        // between.
        page.OnOpen({If(IsInUse(profile) == true, {name.Say(Live(NameOfProfile(profile)), kNameStyle)})
                         .Else({name.Say(unused, kUnusedStyle)})});
    }
}

void AddChoice(const Widget& book)
{
    Page page = AddPage(book, Menu::Profiles);
    page.Heading(words::kWhoPlays);
    AddProfileItems(page, words::kNewProfile, [](int profile) -> Code {
        // The profile is set before the menu changes, as the name page reads the current profile
        // when it opens. A profile already in use skips that page.
        return {Do("SET_PROFILES", profile),
                If(IsInUse(profile) == true, {Accept(Menu::Main)}).Else({Accept(Menu::Name)})};
    });
    page.Button({0, 138}, words::kResetProfile, {Accept(Menu::Reset)});
    // The profiles are the first items and in order, so a profile's number is also its cursor
    // position.
    page.OnOpen({Set(page.Cursor(), Stat("Prof"))});
    page.OnBack({TurnTo(Menu::Title)});
    AddHints(page, MenuHints());
    page.Finish();
}

// Two pages work together here: the list's cursor remembers which profile was picked, and the
// question reads it both for the name it shows and for the reset.
void AddReset(const Widget& book)
{
    Page list = AddPage(book, Menu::Reset);
    list.Heading(words::kResetProfile);
    AddProfileItems(list, words::kEmpty, [](int profile) -> Code {
        // An unused profile is refused here, so the question is not reached for it.
        return {If(IsInUse(profile) == true, {Accept(Menu::ConfirmReset)}).Else({Sound(catalogue::effect::kRefuse)})};
    });
    list.OnBack({TurnTo(Menu::Profiles)});
    AddHints(list, MenuHints());
    list.Finish();

    const Statement reset = Switch(list.Cursor(), 0, kProfiles, [](int profile) -> Code {
        return {Do("RESET_PROFILE", ObjectNamed(kStatsObject), profile)};
    });
    // kUnsaved has to be set before SaveAndTurnTo, which tests it and would otherwise skip the
    // saving page. The reset itself comes first, so that the save contains it.
    Page question = AddQuestion(
        book, Menu::ConfirmReset, words::kReallyReset,
        {reset, Set(kUnsaved, true), Sound(catalogue::effect::kAccept), SaveAndTurnTo(Menu::Profiles)}, Menu::Reset);
    constexpr TextStyle kStyle{.size = 34, .color = palette::kCoral};
    // Profile 0 is a placeholder. Opening the page puts in the name of the profile under the
    // list's cursor.
    const Widget name = question.Label(Live(NameOfProfile(0)), {0, -124}, kStyle);
    question.OnOpen({Switch(list.Cursor(), 0, kProfiles,
                            [&](int profile) -> Code { return {name.Say(Live(NameOfProfile(profile)), kStyle)}; })});
    question.Finish();
}

}  // namespace

void AddProfiles(const Widget& book)
{
    AddChoice(book);
    AddReset(book);
}

}  // namespace disc::game
