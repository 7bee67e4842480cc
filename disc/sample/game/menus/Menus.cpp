/*
 * Assembles the menu scene and supplies the parts that its pages share. The book's script compares
 * kMenu with the page last shown; when they differ, it hides the pages and opens the new one
 * beneath a veil that fades away. The pages are built before that script is attached. Helpers such
 * as AddPersonalBest create widgets at once, but leave or return statements that fill them in when
 * a page opens.
 */
#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

using namespace catalogue;

constexpr float kFanfareSeconds = 3;

std::string NameOf(Menu page)
{
    // TurnPages opens pages by this name and AddPage creates them with it, so both must use this
    // function: value 2 is "page2".
    return "page" + std::to_string(static_cast<int>(page));
}

Code StartMusic()
{
    constexpr bool kLoop = true, kReverb = false;
    const Statement play = Do("PLAY_STREAM_WITHBANK", kStreamBank, kMenuMusic, kLoop, kReverb);
    // If the scene is entered on a results page, the music waits for three seconds; otherwise it
    // starts at once.
    const Statement afterSong =
        Any({kMenu == static_cast<int>(Menu::Results), kMenu == static_cast<int>(Menu::DuetResults)});
    return {If(afterSong, {After(kFanfareSeconds, {play})}).Else({play})};
}

/// This runs after the pages, so the press that leaves one is never seen by the next.
Statement TurnPages(const Widget& book, const Widget& veil)
{
    // No page has the number -1, so the first run finds a difference and opens a page.
    book->Var("shown", -1);
    const auto opening = [](int page) -> Code { return {Page::Opening(NameOf(static_cast<Menu>(page)))}; };
    // Recording the page first makes this run once per turn. The children are hidden before one is
    // opened, which is why the book may hold nothing but pages. The veil is made opaque directly,
    // because the animation would do so a frame later and let the new page flash up.
    return If(book["shown"] != kMenu, {
                                          Set(book["shown"], kMenu),
                                          ForEachChild(kMe, {Set(My("objActv"), false)}),
                                          Switch(book["shown"], 0, static_cast<size_t>(Menu::Count), opening),
                                          Set(veil["shpalph"], 1.0f),
                                          veil.Animation({EaseOut(veil["shpalph"], 1, 0, 0.3)}),
                                      });
}

}  // namespace

void DescribeMenus(Screen& screen)
{
    screen.scene.Add("camera").At(0, 0, 0).With("Camera");
    const Sprite sky = NightSky(screen.FullWidth());
    screen.Layer("backdrop", Depth::Backdrop).Picture(sky);

    const Widget book = screen.Layer("book", Depth::Content);
    for (const auto add : {AddTitle, AddProfiles, AddNameEntry, AddMainMenu, AddSongChoice, AddResults, AddHighScores,
                           AddOptions, AddSaving})
        add(book);

    // A page fades in from under a second sky.
    const Widget veil = screen.Layer("veil", Depth::Veil).Picture(sky);
    const Statement isOtherShape = Stat("TvScr") != (screen.shape == Shape::Wide);
    book->On("onLoad", {LoadSaveOnce(), Steps(StartMusic())});
    // The shape is checked all the time, not just on load, so changing the option on a page also
    // leads to the other scene.
    book->On("always", {TurnPages(book, veil), If(isOtherShape, {ChangeScene(kMenuScene)})});
}

Page AddPage(const Widget& book, Menu id)
{
    return {book, NameOf(id), Depth::Content};
}

Page AddQuestion(const Widget& book, Menu id, const Phrase& question, Code yes, Menu back)
{
    Page page = AddPage(book, id);
    page.Label(question, {0, -70}, {.size = 28});
    page.Button({0, 10}, words::kNo, {Sound(effect::kBack), TurnTo(back)});
    page.Button({0, 68}, words::kYes, std::move(yes));
    // No was added first and is item 0. Selecting it at each opening undoes an earlier move to
    // Yes.
    page.OnOpen({Set(page.Cursor(), 0)});
    page.OnBack({TurnTo(back)});
    AddHints(page, MenuHints());
    return page;
}

Statement Accept(Menu next)
{
    return Steps({Sound(effect::kAccept), TurnTo(next)});
}

std::vector<Hint> MenuHints(const std::string& arrows)
{
    return {{{arrows}, words::kChoose}, {{"Enter"}, words::kAccept}, {{"Esc"}, words::kBack}};
}

// The engine fills in the children of an object that has a "strNum".
std::function<Statement(const Value&)> AddPersonalBest(const Widget& parent, Difficulty difficulty, Point scoreAt,
                                                       Point starsAt)
{
    const Widget best = parent.Group();
    // Each call has its own group, so several difficulties can be looked up side by side under one
    // parent.
    best->Var("strNum", 0).Var("slot", static_cast<int>(difficulty));
    best.Number(My("highScr"), scoreAt, {.size = 18})->Var("highScr", 0);
    const Widget stars = best.Picture(Stars(difficulty), starsAt);
    stars->Var("rating", 0);
    return [=](const Value& song) {
        // The order matters: the lookup needs the song in strNum, and it fills in the rating that
        // then chooses the frame of the stars.
        return Steps({Set(best["strNum"], song), Do("LOAD_HIGH_SCORES", *best, best["slot"], Stat("Prof")),
                      Set(stars["scrfrm"], stars["rating"])});
    };
}

void AddChosenSong(Page& page, Point at)
{
    constexpr TextStyle kTitle{.size = 22};
    // The first song gives the cover and title their places and sizes; opening the page replaces
    // both with the chosen song's.
    const Widget cover = page.Picture(CoverOf(kSongs[0]), at);
    const Widget title = cover.Label(kSongs[0].title, {0, 104}, kTitle);
    page.OnOpen({ForChosenSong([&](const Song& song) -> Code {
        return {cover.Become(CoverOf(song)), title.Say(song.title, kTitle)};
    })});
}

Attribute NameOfProfile(int profile)
{
    // Profiles count from 0 here but from 1 in the attribute names: profile 0 is "GamerT1".
    return Stat("GamerT" + std::to_string(profile + 1));
}

Attribute IsInUse(int profile)
{
    return Stat("prof" + std::to_string(profile + 1) + "P");
}

}  // namespace disc::game
