/*
 * Presses keys and moves a cursor over small menus, and checks which behaviours run and in what
 * order. Behaviours call commands defined here: one writes to a shared log, the others remove
 * objects or add many new ones. A test builds the scene, calls Start, then changes an attribute or
 * taps keys; Wait runs frames and returns what was logged since the last call. Each expected
 * string therefore covers one step, while the menu's state carries over to the next.
 */
#include "engine/objects/interface/GCursor.h"
#include "engine/objects/interface/GSelectableGroup.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GTweakVSL.h"
#include "host/Script.h"
#include "host/os/Clock.h"
#include "host/os/Interrupt.h"
#include "platform/input/ZRInputManager.h"
#include "tests/support/engine/TestScene.h"

namespace {

using namespace disc::scene;

// Global because the commands are plain functions that cannot reach the fixture. Wait empties it.
std::string g_log;

/// Notes "my.text", and OTHER if there is one.
bool Note(const GActionCall& call)
{
    g_log += std::string(g_log.empty() ? "" : " ") + call.My()->GetName() + '.' + call.Text(0);
    if (call.Other())
        g_log += std::string(">") + call.Other()->GetName();
    return true;
}

bool Vanish(const GActionCall& call)
{
    // The object goes while its own behaviour is still running, so whoever started the behaviour
    // must not rely on it afterwards.
    call.My()->GetRoot()->RemoveObject(call.My(), GOrphans::Remove, GSlotLists::Release);
    return true;
}

/// Makes the menu types' pools grow, and so move.
bool Crowd(const GActionCall&)
{
    for (int count = 0; count < 20; ++count)
        TestEngine::Add("extra", {GSetType::SelectableGroup, GSetType::SelectableItem});
    return true;
}

constexpr GVSLCommand kProbes[] = {{"NOTE", Note}, {"VANISH", Vanish}, {"CROWD", Crowd}};

Object& Noting(Object& object, std::initializer_list<const char*> behaviors)
{
    for (const char* behavior : behaviors)
        object.On(behavior, {Unchecked("NOTE", behavior)});
    return object;
}

Object& AddItem(Object& parent, const char* name)
{
    return Noting(parent.Add(name).With("SelectableItem"), {"OnIn", "OnOut", "OnSel", "OnEnbSI", "OnDbSI", "OnTool"});
}

struct Menu : testing::Test {
    // Has to happen before Start loads a scene whose behaviours name these commands.
    Menu() { g_actionRegistry.RegisterActions(kProbes); }

    void Start()
    {
        game.Load(scene);
        // Drops what the first frames log, so that a test begins with an empty log.
        Wait(4);
    }

    /// What has run since the last call, and in these frames.
    std::string Wait(int frames, float dt = TestEngine::kFrame)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // The host's clock moves by one normal frame whatever dt is, so game time can leap by
            // a second without a long wait. Input is updated before the step that should react to
            // it.
            host::Sleep(host::SecondsToTicks(TestEngine::kFrame));
            g_App->inputManager->Update();
            game.Step(dt);
        }
        return std::exchange(g_log, {});
    }

    std::string Press(std::initializer_list<std::string> keys)
    {
        // The taps are sent before a frame runs, so several keys count as pressed together.
        for (const std::string& key : keys)
            host::RunCommand("tap " + key);
        return Wait(8);
    }

    std::string SetAndWait(const char* object, const char* attribute, bool value)
    {
        game.Obj(object).SetAttrib_Bool(attribute, value);
        return Wait(2);
    }

    TestScene game;
    Scene scene{"World_Test"};
    Object& menu = scene.Add("menu").With("SelectableGroup", {{"sgactv", true}});
};

TEST_F(Menu, TheSelectionGoesRoundTheActiveItems)
{
    Noting(menu, {"chngsel"}).On("menudn", {Do("MENU_NEXT")}).On("menuup", {Do("MENU_PREV")});
    AddItem(menu, "a");
    AddItem(menu, "b").Set("siactv", true);
    AddItem(menu, "inactive").Inactive();
    menu.Add("ornament");
    AddItem(menu, "disabled").Set("sienbl", false);
    Start();

    // From "b" the selection passes over the inactive object and the one that is no item. A false
    // "sienbl" does not keep an item from being selected or chosen. The group's note comes first,
    // then the new item's, then the old one's.
    EXPECT_EQ(Press({"Down"}), "menu.chngsel disabled.OnIn b.OnOut");
    EXPECT_EQ(Press({"Return"}), "disabled.OnSel");
    EXPECT_EQ(Press({"Down"}), "menu.chngsel a.OnIn disabled.OnOut");
    EXPECT_EQ(Press({"Up"}), "menu.chngsel disabled.OnIn a.OnOut");
    EXPECT_EQ(Press({"Up"}), "menu.chngsel b.OnIn disabled.OnOut");
    EXPECT_EQ(SetAndWait("disabled", "sienbl", true), "disabled.OnEnbSI");
    EXPECT_EQ(SetAndWait("a", "sienbl", false), "a.OnDbSI");

    EXPECT_EQ(SetAndWait("b", "siactv", false), "b.OnOut");
    // With "b" no longer selected there is nothing to go on from.
    EXPECT_FALSE(GFn_SelectableGroup(game.Obj("menu")).MenuNext());
}

TEST_F(Menu, OneDirectionOfEachAxisCountsAndAnyOfThemHidesBack)
{
    Noting(menu, {"menuup", "menudn", "menult", "menurt", "menubk"});
    AddItem(menu, "only").Set("siactv", true);
    scene.Add("parent").With("SelectableGroup");
    Start();
    // A single item has no other to move to.
    EXPECT_FALSE(GFn_SelectableGroup(game.Obj("menu")).MenuPrev());
    // Nothing is logged, because "sgback" names no group yet.
    EXPECT_EQ(Press({"Escape"}), "");

    game.Obj("menu").SetAttrib("sgback", &game.Obj("parent"));
    EXPECT_EQ(Press({"Escape"}), "menu.menubk>parent");
    EXPECT_EQ(Press({"Up", "Down"}), "menu.menuup");
    // Down and Left are one direction of each axis. Right loses to Left, and Escape is ignored as
    // long as a direction is pressed.
    EXPECT_EQ(Press({"Down", "Left", "Right", "Escape"}), "menu.menudn menu.menult");
    EXPECT_EQ(Press({"Right"}), "menu.menurt");
}

TEST_F(Menu, OneGroupOfAllScopesIsActive)
{
    Scene global("G_Start");
    Noting(global.Add("pause").With("SelectableGroup"), {"onenbl", "ondsbl", "menuup"});
    game.Load(global);
    Noting(menu, {"onenbl", "ondsbl", "menuup"});
    AddItem(menu, "a").Set("siactv", true);
    // Its parent is no group, so it can be chosen whichever group is active.
    AddItem(scene.Add("elsewhere"), "free").Set("siactv", true);
    Start();

    EXPECT_EQ(SetAndWait("pause", "sgactv", true), "pause.onenbl menu.ondsbl");
    // "a" is still selected but gets no OnSel, since its group is no longer the active one.
    EXPECT_EQ(Press({"Up", "Return"}), "pause.menuup free.OnSel");
    EXPECT_EQ(SetAndWait("menu", "sgactv", true), "menu.onenbl pause.ondsbl");
    EXPECT_EQ(Press({"Up", "Return"}), "menu.menuup a.OnSel free.OnSel");
}

TEST_F(Menu, EachNewValueOfTheActiveFlagIsAnnounced)
{
    Noting(menu, {"onenbl", "ondsbl"});
    Start();
    // The flag is 1 at first, so 2 is a new value and is announced, but the same 2 again is not.
    // Values other than 0 count as active, -1 included.
    const std::pair<int32_t, const char*> cases[] = {
        {2, "menu.onenbl"}, {2, ""}, {0, "menu.ondsbl"}, {-1, "menu.onenbl"}};
    for (const auto& [value, announced] : cases) {
        game.Obj("menu").SetAttrib("sgactv", value);
        EXPECT_EQ(Wait(2), announced) << value;
    }
}

TEST_F(Menu, ATooltipComesOnceUnlessTheItemIsChosenFirst)
{
    AddItem(menu, "a");
    AddItem(menu, "b").Set("siTool", 1.0f);
    Start();

    SetAndWait("a", "siactv", true);
    EXPECT_EQ(Wait(2, 1.0f), "");
    SetAndWait("menu", "sgactv", false);
    // No tooltip comes while the group is inactive, though the item stays selected.
    EXPECT_EQ(Wait(2, 1.0f), "");
    SetAndWait("menu", "sgactv", true);
    EXPECT_EQ(Wait(1, 1.0f), "a.OnTool");
    EXPECT_EQ(Wait(4, 1.0f), "");

    SetAndWait("b", "siactv", true);
    // Return comes before the tooltip's second is over, and the four long frames after it bring
    // none.
    EXPECT_EQ(Press({"Return"}), "b.OnSel");
    EXPECT_EQ(Wait(4, 1.0f), "");
}

TEST_F(Menu, TheCursorStaysOnTheScreenAndHoversInAnItemsOwnSpace)
{
    Scene global("G_Start");
    global.Add("cursor").At(0, 0).With("Cursor");
    game.Load(global);
    // An inactive cursor in the scene must not disturb the global one.
    scene.Add("asleep").Inactive().With("Cursor");
    // Covers 100 to 110 across and 140 to 200 down.
    AddItem(menu, "a").At(100, 200).Set({{"2Drot", 90.0f}, {"2Dsx", 2.0f}}).Quad(0, 0, 30, 10);
    Start();
    const auto pointAt = [&](float x, float y) {
        GFn_Cursor(game.Obj("cursor")).Data().position = {x, y};
        return Wait(2);
    };

    EXPECT_EQ(pointAt(120, 205), "");
    // The points test the turned and scaled quad itself: 141 is just inside its upper edge at 140,
    // and 139 just outside. Moving about within it logs nothing new.
    EXPECT_EQ(pointAt(105, 141), "a.OnIn");
    EXPECT_EQ(pointAt(109, 199), "");
    EXPECT_EQ(pointAt(105, 139), "a.OnOut");

    // Out of range both ways: the cursor is held at 0 across and at 528, the screen's height,
    // down.
    pointAt(-5, 9999);
    EXPECT_EQ(game.Float("cursor", "2Dtx"), 0.0f);
    EXPECT_EQ(game.Float("cursor", "2Dty"), 528.0f);
}

TEST_F(Menu, BehavioursMayRemoveTheirObjectsOrMoveTheirRecords)
{
    menu.On("menudn", {Do("MENU_NEXT")}).On("menuup", {Unchecked("VANISH")}).On("chngsel", {Unchecked("CROWD")});
    menu.Add("a").With("SelectableItem", {{"siactv", true}}).On("OnOut", {Unchecked("VANISH")});
    menu.Add("b").With("SelectableItem").On("OnIn", {Unchecked("CROWD")}).On("OnSel", {Unchecked("VANISH")});
    Start();

    // The group's records may move during "chngsel" and again during the OnIn of "b", and then "a"
    // removes itself in OnOut. The menu has to find its records again after each of these.
    Press({"Down"});
    EXPECT_EQ(g_pWorldRoot->GetObj("a"), nullptr);
    Press({"Return"});
    EXPECT_EQ(g_pWorldRoot->GetObj("b"), nullptr);
    // Up removes the menu, and Left, pressed with it, still has to be dealt with in a group that
    // is gone.
    Press({"Up", "Left"});
    EXPECT_EQ(g_pWorldRoot->GetObj("menu"), nullptr);
}

}  // namespace
