#include "disc/sample/game/Words.h"
#include "disc/sample/game/kit/Page.h"
#include "disc/sample/game/kit/Shapes.h"
#include "disc/sample/game/song/SongScene.h"

namespace disc::game {
namespace {

namespace effect = catalogue::effect;

// As "IF_BOP_BUTTON_PRESSED" numbers them.
constexpr int kPlusButton = 0;
constexpr int kMinusButton = 1;
constexpr int kHomeButton = 15;

/// Over a running game, the Home menu lets the music go on a fade earlier than the chart. So its button first pauses
/// the song, and opens it only then.
Statement AllowHomeMenu(bool allowed)
{
    return Do("WII_ENABLE_HOME_MENU", allowed);
}

/// Three beats, and so longer than the half second that the chart's clock needs to notice a pause.
Statement CountBackIn(const SongScene& scene, const Widget& layer)
{
    constexpr int kCounts = 3;
    const auto beats = [&](int count) { return static_cast<float>(count * scene.song.BeatLength()); };
    const auto show = AddCountdown(scene, layer);

    Code cues;
    for (int beat = 0; beat < kCounts; ++beat)
        cues.push_back(At(beats(beat) + 0.1f, {show(kCounts - beat), Sound(effect::kCount)}));
    cues.push_back(At(beats(kCounts) + 0.1f, {Do("RESUME_GAME"), AllowHomeMenu(false),
                                              Do("PAUSE_ALL_STREAM_AUDIO", false), Set(scene.game["resumed"], true)}));
    return Timeline(cues);
}

}  // namespace

// The music stops after the chart's clock has ticked. It goes on a frame before the clock's next tick, for the sound
// of a long pause resumes a frame late, like the clock: so the two lose exactly the same time.
void AddPauseMenu(SongScene& scene)
{
    const Widget layer = scene.screen.Layer("pause", Depth::Overlay);
    const Statement countBackIn = CountBackIn(scene, layer);

    Page page(layer, "pauseMenu", Depth::Overlay);
    const double width = scene.screen.FullWidth();
    page.Box({-width / 2, -300, width, 600}, {}, palette::kMidnight, 0.9);
    page.Label(words::kPause, {0, -110}, {.size = 40});

    const Statement freeze = Steps({Sound(effect::kAccept), Set(page["sgactv"], false)});
    page.Button({0, -30}, words::kResume, {page.Hide(), countBackIn});
    page.Button({0, 30}, words::kRetry, {freeze, scene.LeaveFor(SongSceneName(scene.song, scene.duet))});
    page.Button({0, 90}, words::kLeave, {freeze, TurnTo(Menu::Songs), scene.LeaveFor(kMenuScene)});
    page.OnOpen({Set(page.Cursor(), 0)});
    page.OnBack({page.Hide(), countBackIn});
    AddHints(page, {{{"^v"}, words::kChoose}, {{"Enter"}, words::kAccept}, {{"Esc"}, words::kResume}}, 160);
    page.Finish();

    const Statement wantsPause = All({
        Any({Ask("IF_BOP_BUTTON_PRESSED", kPlusButton), Ask("IF_BOP_BUTTON_PRESSED", kMinusButton),
             Ask("IF_BOP_BUTTON_PRESSED", kHomeButton)}),
        Not(Ask("IS_PAUSED")),
        scene.game["over"] == false,
        scene.game["resumed"] == false,
    });
    layer->On("onLoad", {AllowHomeMenu(false)}).On("onUnld", {AllowHomeMenu(true)});
    layer->On("always", {If(wantsPause, {Do("PAUSE_GAME", kMe), AllowHomeMenu(true), Do("PAUSE_ALL_STREAM_AUDIO", true),
                                         Sound(effect::kBack), After(0.03f, {Page::Opening("pauseMenu")})})});

    scene.screen.scene.Add("resumer").On("always", {Consume(scene.game["resumed"], {})});
    scene.game.Var("resumed", false);
}

}  // namespace disc::game
