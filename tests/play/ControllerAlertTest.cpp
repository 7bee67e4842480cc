// The sample disc's controller alert, as the player sees it.

#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace {

/// What of the alert's texts a picture shows, inside its box: the body is black and the title blue.
struct AlertTexts {
    int bodyPixels = 0;
    int titlePixels = 0;
};

AlertTexts TextsInTheAlert(const host::Picture& picture)
{
    // The box of the alert on the 640 x 480 picture, less its blue rim.
    constexpr int kLeft = 100, kTop = 60, kRight = 540, kBottom = 205;
    AlertTexts texts;
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = kLeft; x <= kRight; ++x) {
            const GXColor c = picture.At(x, y);
            texts.bodyPixels += std::max({c.r, c.g, c.b}) < 110;
            texts.titlePixels += c.r < 60 && c.g >= 80 && c.g <= 150 && c.b > 140;
        }
    }
    return texts;
}

TEST(ControllerAlert, ShowsItsTextAtOnceOverTheOpeningMovieAsOnTheTitleScreen)
{
    // The first two presses pass the strap screen and the check of system memory. The opening movie runs from
    // about 3 s to 15.5 s; a third press at 16 s leaves the title screen for the choice of a profile.
    const struct {
        const char* where;
        const char* presses;
    } cases[] = {
        {"over the movie", "2 tap Return\n9 tap Return\n"},
        {"on the title screen", "2 tap Return\n9 tap Return\n16 tap Return\n"},
    };
    AlertTexts seen[2];
    for (int i = 0; i < 2; ++i) {
        const double unplug = i == 0 ? 11 : 21;
        const Playthrough game;
        const std::string script = std::string(cases[i].presses) + std::to_string(unplug) + " unplug 1\n" +
                                   std::to_string(unplug + 0.5) + " shot alert.png\n";
        ASSERT_EQ(game.Play(script).status, 0) << cases[i].where;
        seen[i] = TextsInTheAlert(LoadPng(game.folder.Path("alert.png")));

        // Two lines of body text and a title, a few thousand pixels and a few hundred.
        EXPECT_GT(seen[i].bodyPixels, 1500) << cases[i].where;
        EXPECT_GT(seen[i].titlePixels, 200) << cases[i].where;
    }
    EXPECT_NEAR(seen[0].bodyPixels, seen[1].bodyPixels, seen[1].bodyPixels / 10);
    EXPECT_NEAR(seen[0].titlePixels, seen[1].titlePixels, seen[1].titlePixels / 10);
}

}  // namespace
