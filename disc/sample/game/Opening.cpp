// Scripts go on while a movie plays. In a scene of its own, the press that skips this one cannot reach a menu.

#include "disc/sample/game/Opening.h"

#include "disc/sample/game/Global.h"

namespace disc::game {
namespace {

using namespace catalogue;

/// The movie starts from a timeline, which the console's start-up checks hold back, and after the Global scene's.
constexpr float kWaitSeconds = 0.2f;

// A, Plus and Minus, as "IF_BUTTON_PRESSED" numbers them.
constexpr int kSkippingButtons[] = {0, 4, 11};

}  // namespace

void DescribeOpening(Screen& screen)
{
    constexpr bool kCancellable = true;
    const Code leave{Do("STOP_FMV"), ChangeScene(kMenuScene)};

    Code presses;
    for (const int button : kSkippingButtons)
        presses.push_back(Ask("IF_BUTTON_PRESSED", button));

    const float end = kWaitSeconds + kMovieSeconds;
    screen.scene.Add("projector")
        .On("onLoad", {Timeline({At(kWaitSeconds, {Do("PLAY_FMV", kMovie, kCancellable)}),
                                 During(kWaitSeconds, end, {If(Any(presses), leave)}), At(end, leave)})});
}

}  // namespace disc::game
