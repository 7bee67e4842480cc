/*
 * Drives one popup with simulated keys and a pointing remote, then checks its result, the input
 * focus and its sprites. The fixture's Offer closes the popup and shows it again with new options,
 * Frame displays it for one step of the application, and Press sends keys and reads the result.
 * The pulse of a selection is tested by itself, with the times passed in.
 */
#include "platform/ui/ZRPopups.h"

#include "graphics/font/ZRFont.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "host/Script.h"
#include "host/pad/Remote.h"
#include "platform/input/ZRInputManager.h"
#include "platform/util/String.h"
#include "tests/support/TestPopups.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Popups : testing::Test {
    Popups()
    {
        item->SetTitleScale(0.5f, 0.5f, 0.5f);
        item->SetBodyScale(0.5f, 0.5f, 0.5f);
        item->SetFooterScale(0.5f, 0.5f, 0.5f);
        item->SetOptionsScale(0.5f, 0.5f, 0.5f);
        String::Copy(info.title, "Title");
        String::Copy(info.body, "Body");
        popups.SetFocus("Box");
    }

    void Offer(int count, int32_t preselectedId)
    {
        // Closed first, so that the Frame below opens the popup anew with the new preselection.
        popups.ClosePopup("Box");
        info.optionCount = 0;
        info.preselectedId = preselectedId;
        for (int i = 1; i <= count; ++i)
            info.AddOption(10 * i, "Option");
        Frame();
    }

    void Frame()
    {
        app.Step([this] { popups.DisplayPopup("Box", info); });
    }

    /// Presses the keys in turn, and gives the popup's result.
    int32_t Press(const char* keys)
    {
        std::istringstream names(keys);
        for (std::string key; names >> key;) {
            // A key is down for two frames and up for two, so that "Up Up" counts as two presses.
            for (const char* command : {"down ", "up "}) {
                host::RunCommand(command + key);
                Frame();
                Frame();
            }
        }
        return popups.GetPopupResult("Box", info);
    }

    static const Sprite& SpriteNamed(std::string_view name)
    {
        const auto& sprites = g_App->render2D->GetSpriteList()->GetSprites();
        return *std::find_if(sprites.begin(), sprites.end(), [name](const Sprite& s) { return s.name == name; });
    }

    TestPopups app;
    // The order of these members matters: item is made through popups, with the frame and cursor
    // that app holds.
    ZRPopups& popups = *g_App->popups;
    PopupItem* item = popups.CreatePopup("Box", "BoxP", 128, 128, 120, 1, app.frame, app.cursor);
    _PopupInfo info;
};

TEST_F(Popups, TheKeysChooseAmongTheOptions)
{
    // The ids are 10, 20 and 30. Moves stop at the ends: from 20, two steps up stay at 10. The
    // unknown id 99 selects nothing among three options, so Return gives -1, and Up goes to the
    // last, 30. A lone option is selected anyway.
    const struct {
        int options;
        int32_t preselected;
        const char* keys;
        int32_t result;
    } cases[] = {
        {3, 20, "Down", -1},   {3, 20, "Return", 20}, {3, 20, "Up Up Return", 10}, {3, 20, "Down Down Return", 30},
        {1, 99, "Return", 10}, {3, 99, "Return", -1}, {3, 99, "Up Return", 30},    {0, 0, "Return", -1},
    };
    for (const auto& c : cases) {
        Offer(c.options, c.preselected);
        EXPECT_EQ(Press(c.keys), c.result) << c.options << ' ' << c.preselected << ' ' << c.keys;
    }
}

TEST_F(Popups, TheResultStaysUntilItIsClearedAndTheFocusGoesBack)
{
    Offer(2, 10);
    // Down comes after the choice and must not change it.
    EXPECT_EQ(Press("Return Down"), 10);
    popups.ClearPopupResult("Box");
    EXPECT_EQ(Press(""), kNoPopupResult);

    EXPECT_STREQ(g_App->inputManager->GetFocus(), "BoxP");
    EXPECT_TRUE(popups.RestoreFocus("Box"));
    EXPECT_STREQ(g_App->inputManager->GetFocus(), "Main");
    // The popup no longer has the focus, so Return does not reach it.
    EXPECT_EQ(Press("Return"), kNoPopupResult);

    EXPECT_TRUE(popups.Delete(item));
    EXPECT_FALSE(popups.SetFocus("Box"));
}

TEST_F(Popups, WithThePointerOnlyAnOptionThatIsPointedAtIsAccepted)
{
    Frame();  // the remote connects, which sets its mode
    g_App->inputManager->SetPointerSamplingOn(0, true);
    Offer(2, 10);
    // Option 10 is preselected, but the pointer is on no option, so Return accepts nothing.
    EXPECT_EQ(Press("Return"), kNoPopupResult);

    host::GetRemote(0).pointer = KPADVec2{0.0f, -0.23f};  // a little above the middle, on the second option
    EXPECT_EQ(Press("Return"), 20);
}

TEST_F(Popups, TheBackdropAndCursorFitTheText)
{
    // The main font's lines are 42 apart and its glyphs 44 high, so a line of the popup is (42 + 10) / 2.
    const Sprite& backdrop = SpriteNamed("Box");
    const Sprite& cursor = SpriteNamed("PopCurs");
    EXPECT_FALSE(backdrop.visible);

    Offer(2, 20);
    EXPECT_EQ(backdrop.position, Vector3(320 - 440 / 2, 56, 3));
    EXPECT_EQ(backdrop.width, 450);
    EXPECT_EQ(backdrop.height, 26 * 7);
    // Five lines lie above the second option, so the cursor's y is 56 + 130 + 5.5 = 191.5.
    EXPECT_EQ(cursor.position, Vector3(300 - g_App->font->GetStringWidth("Option") / 2, 56 + 26 * 5 + 5.5f, 2));
    EXPECT_TRUE(backdrop.visible && cursor.visible);

    String::Copy(info.footer, "Footer");
    // The footer adds one line, and the id 99 matches neither option, which hides the cursor.
    Offer(2, 99);
    EXPECT_EQ(backdrop.height, 26 * 8);
    EXPECT_FALSE(cursor.visible);

    popups.ClosePopup("Box");
    EXPECT_FALSE(backdrop.visible);
}

TEST(SelectionPulse, SpeedsUpUntilItTurns)
{
    // The brightness in percent steps by 6.25 for each second since the last turn.
    const struct {
        double time;
        uint8_t red;
    } steps[] = {{10, 127}, {11, 143}, {12, 175}, {20, 252}, {22, 220}, {30, 127}};
    // At 11 it is 50 + 6.25 = 56.25 percent, or 143; at 12 it is 56.25 + 2 x 6.25 = 68.75, or 175.
    // At 20 it turns at a top of 99, or 252, and two seconds later it is 99 - 12.5 = 86.5, or 220.
    SelectionPulse pulse;
    for (const auto& step : steps)
        EXPECT_EQ(pulse.Advance({255, 0, 0, 9}, step.time), Color(step.red, 0, 0, 9)) << step.time;
}

TEST(SelectionPulse, CountsFromItsFirstStart)
{
    // 50 + 4 x 6.25 = 75 percent of 255.
    SelectionPulse pulse;
    pulse.Start(6);
    // The second start is ignored; counting from 8 would give 62.5 percent, or 159.
    pulse.Start(8);
    EXPECT_EQ(pulse.Advance({255, 0, 0, 9}, 10), Color(191, 0, 0, 9));
}

}  // namespace
