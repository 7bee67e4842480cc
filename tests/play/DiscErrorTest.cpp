/*
 * Ejects the disc in the middle of a game and judges by screenshots that a message replaces the
 * picture until the disc is back. The second eject is followed by closing the program, which must
 * still end with status 0 and print no errors.
 */
#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"

namespace {

/// Whether the picture is black but for some white text, which keeps clear of its sides.
bool ShowsOnlyAMessage(const host::Picture& picture)
{
    int lit = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const GXColor pixel = picture.At(x, y);
            // A coloured pixel rules a message out, and so does a lit one near the sides: at a
            // width of 640, columns 0 to 31 and 609 to 639 must be black.
            if (pixel.r != pixel.g || pixel.g != pixel.b || (pixel.r != 0 && (x < 32 || x > picture.width - 32)))
                return false;
            lit += pixel.r > 200;
        }
    }
    // Keeps an entirely black picture from passing as a message.
    return lit > 1000;
}

TEST(EjectedDisc, HoldsTheGameUntilItIsBackOrTheWindowCloses)
{
    const Playthrough game;
    const Playthrough::Result result = game.Play("3 tap Return\n"
                                                 "5 eject\n"
                                                 "5.5 shot out.png\n"
                                                 "6 insert\n"
                                                 "6.5 shot in.png\n"
                                                 "7 eject\n"
                                                 "7.5 power\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(ShowsOnlyAMessage(LoadPng(game.folder.Path("out.png"))));
    EXPECT_FALSE(ShowsOnlyAMessage(LoadPng(game.folder.Path("in.png"))));
}

}  // namespace
