/*
 * Turns strings with tags and live values into styled blurbs, and checks their text, places and
 * pixels. Show stores a markup string as "ui"/"key" and makes the label load it; Layout and Shown
 * then read the blurbs back, and other tests take a picture. The label's quad bounds the text, so
 * its corners decide where lines begin and end. A scene must be loaded before Show, which works on
 * the live label, and live values change only when a frame runs.
 */
#include "engine/objects/interface/GText.h"

#include "engine/objects/interface/GShape.h"
#include "tests/engine/objects/interface/InterfaceStage.h"

#include <sstream>

namespace {

using namespace disc::scene;

struct Text : testing::Test {
    Text()
    {
        TestStage::AddCamera(scene);
        label.At(100, 200).Quad(0, 0, 100, 40, {{"shpalph", 0.0f}}).Text("ui", "key");
    }

    /// Makes the label show the markup.
    void Show(const std::string& markup)
    {
        // The old block goes first, so that the new markup is found under the same name.
        // LoadString comes last, when there is a string to fetch.
        gStringDB.destroyBlock("ui");
        stage.LoadStrings({{"key", markup}});
        GFn_Text(stage.Obj("label")).LoadString();
    }

    static GBlurbList& Blurbs() { return GFn_Text(TestScene::Obj("label")).Data().blurbs; }

    /// The blurbs that have a place, as "<text>x,y".
    static std::string Layout()
    {
        std::ostringstream out;
        for (const _GTEXT_BLURB& blurb : Blurbs()) {
            if (blurb.placed)
                out << '<' << blurb.text << '>' << blurb.position.x << ',' << blurb.position.y;
        }
        return out.str();
    }

    // Takes blurbs without a place too, so it also shows values that do not fit in the label.
    static std::string Shown()
    {
        std::string all;
        for (const _GTEXT_BLURB& blurb : Blurbs())
            all += blurb.text;
        return all;
    }

    InterfaceStage stage;
    Scene scene{"World_Test"};
    // Declared after scene, which has to exist before an object can be added to it.
    Object& label = scene.Add("label");
};

// The label is 100 by 40: ten glyphs to a line, with lines at 0, 12, 24 and 36. A word goes on a
// line as long as there is room where it starts, even if it runs over the edge: "three " starts at
// 80, and only "four" moves down.
TEST_F(Text, IsLaidOutInLines)
{
    stage.Load(scene);
    // A line is aligned as a whole: "c" stays beside "ab" at the right, and the change to left
    // shows from "d". "up" leaves the alignment alone, while "justify" starts at the left. After
    // [size=15], lines are 12 * 1.5 = 18 apart and stay so at the smaller size: "e" is at 36, not
    // 30.
    const std::pair<const char*, const char*> cases[] = {
        {"exactly 10", "<exactly 10>0,0"},
        {"one two three four", "<one >0,0<two >40,0<three >80,0<four>0,12"},
        {"unbreakable_word[i]x", "<unbreakable_word>0,0<x>0,12"},
        {"[p]a[p]b[p]c[p]too low[p]lower", "<a>0,12<b>0,24<c>0,36"},
        {"[align=\"center\"]ab[i]cd[p]e", "<ab>30,0<cd>50,0<e>45,12"},
        {"[align=\"right\"]ab[align=\"left\"]c[p]d", "<ab>70,0<c>90,0<d>0,12"},
        {"[align=\"right\"][align=\"justify\"]a[p][align=\"right\"][align=\"up\"]b", "<a>0,0<b>90,12"},
        {"[align=\"right\"]a[p]b[p]c[p]d[p]e", "<a>90,0<b>90,12<c>90,24<d>90,36"},
        {"[size=15]ab[size=10]c[p]d[p]e", "<ab>0,0<c>30,0<d>0,18<e>0,36"},
        {"[font=\"Large\"]ab[p]c[i]d", "<ab>0,0<c>0,15<d>10,15"},
        {"a[blink]b[size=20", "<a>0,0<b>10,0<[size=20>20,0"},
        {"a{World_Test|nobody|x}b", "<a>0,0<>10,0<b>10,0"},
        {"123456789{World_Test|label|shptex}x", "<123456789>0,0<two words>90,0<x>0,12"},
    };
    // A live value is one blurb, whatever spaces it has: it starts at 90, and "x" goes to the next
    // line.
    stage.Obj("label").SetAttrib("shptex", "two words");
    for (const auto& [markup, layout] : cases) {
        Show(markup);
        EXPECT_EQ(Layout(), layout) << markup;
    }
}

TEST_F(Text, FollowsTheEdgesOfAnyShape)
{
    stage.Load(scene);
    // Each line takes its ends from the shape at its own height. At y = 12 the diamond spans -12
    // to 12, which "ab " uses up; at 24 "cd " ends at 6 and "ef " follows there. It does not
    // matter which corner comes first. A shape without height gives no places, nor do lines
    // without height, where the layout must still come to an end.
    const struct {
        GCorners corners;
        const char* markup;
        const char* layout;
    } cases[] = {
        // A diamond has no room on its first line.
        {{{{0, 0}, {48, 48}, {0, 96}, {-48, 48}}}, "ab cd ef gh", "<ab >-12,12<cd >-24,24<ef >6,24<gh>-36,36"},
        {{{{48, 48}, {0, 96}, {-48, 48}, {0, 0}}}, "ab", "<ab>-12,12"},
        {{{{100, 0}, {0, 0}, {0, 40}, {100, 40}}}, "ab[p]c", "<ab>0,0<c>0,12"},
        {{{{0, 5}, {100, 5}, {100, 5}, {0, 5}}}, "{no|such|thing}ab", ""},
        {{{{0, 0}, {48, 48}, {0, 96}, {-48, 48}}}, "[size=0]never moves down", ""},
    };
    for (const auto& c : cases) {
        // Has to come before Show, which lays the text out within these corners.
        GFn_Shape(stage.Obj("label")).Data().corners = c.corners;
        Show(c.markup);
        EXPECT_EQ(Layout(), c.layout) << c.markup;
    }
}

TEST_F(Text, TagsStyleWhatFollows)
{
    stage.Load(scene);
    // The colours 12345G and 1 are not accepted, so "c" keeps FF8000. [i] adds 0x1000 to the
    // formatting, and [/i] takes it away.
    Show("[color=fF8000][i]a[/i][color=12345G]b[color=1][font=\"Large\"][size=30]{World_Test|label|txtZero}c");
    ASSERT_EQ(Blurbs().GetCount(), 4);
    EXPECT_EQ(Blurbs()[0].style.formatting, 0x1001u);
    EXPECT_EQ(Blurbs()[1].style.formatting, 1u);
    EXPECT_EQ(Blurbs()[2].style.scale, 3.0f) << "a value goes by the font that was used last";
    // 30 over the 20 of "Large"; the live value before it has 30 over the 10 of "Default".
    EXPECT_EQ(Blurbs()[3].style.scale, 1.5f);
    EXPECT_EQ(Blurbs()[3].style.color, 0xFF8000FFu);

    // Only the first 15 characters of a size count: here 2, and not 20.
    Show("[size=0000000000000020]a");
    ASSERT_EQ(Blurbs().GetCount(), 1);
    EXPECT_EQ(Blurbs()[0].style.scale, 0.2f);
}

TEST_F(Text, DestroyFreesTheBlurbs)
{
    stage.Load(scene);
    Show("one two three");
    ASSERT_GT(Blurbs().GetCount(), 0);
    const GFn_Text text(stage.Obj("label"));
    GText::m_callbacks.Destroy(text.Object(), text.DataSet());
    EXPECT_EQ(Blurbs().GetCount(), 0);
}

TEST_F(Text, FormatsLiveValues)
{
    Scene global("G_Start");
    global.Add("stats").Var("eightchr", -42).Var("time", 3725.9f).Var("won", true);
    stage.Load(global);
    stage.Load(scene);
    // The object's name may differ in case, the scene's may not. A colour, an unknown scene, a
    // path of two parts and empty braces give no text, so the second half adds nothing after
    // "key".
    Show("{G_Start|stats|eightchr} {G_Start|STATS|time} {G_Start|stats|won} {World_Test|label|strid}"
         "{World_Test|label|shpclr}{g_start|stats|won}{Global|stats|won}{G_Start|stats}{}");
    EXPECT_EQ(Shown(), "-42 3725.90 TRUE key");

    stage.Obj("stats").SetAttrib("eightchr", 42);
    stage.Obj("stats").SetAttrib_Bool("won", false);
    stage.Obj("label").SetAttrib("txtZero", 6);
    stage.Obj("label").SetAttrib_Bool("txtTime", true);
    stage.Step();
    // 3725.9 seconds are 1 hour, 2 minutes and 5 seconds, with the fraction dropped.
    EXPECT_EQ(Shown(), "000042 01:02:05 FALSE key");

    stage.Obj("label").SetAttrib("txtZero", INT32_MAX);
    stage.Step();
    // Padding stops at 62 characters, however many are asked for.
    EXPECT_EQ(Blurbs()[0].text, std::string(60, '0') + "42");
}

TEST_F(Text, AValueIsFollowedWhileItLastsAndSoughtOnlyOnce)
{
    scene.Add("stats").Var("score", 1);
    stage.Load(scene);
    Show("{World_Test|stats|score}/{World_Test|later|objID}");
    stage.Step();
    // Comes after the text has looked for it, and so its value stays empty.
    stage.Add("later");
    GObject& stats = stage.Obj("stats");
    stats.AddDataSet(GSetType::QuadShape);
    stats.SetAttrib("score", 123456);
    stage.Step();
    // The slash stays at 10, where it was put when the score was one glyph wide: a new value does
    // not move what follows.
    EXPECT_EQ(Layout(), "<123456>0,0</>10,0<>20,0");

    g_pWorldRoot->RemoveObject(&stats, GOrphans::Remove, GSlotLists::Release);
    // Has an attribute of the same name, which must not stand in for the one that went with
    // "stats".
    stage.Add("other").RegisterAttribute("score", nullptr, GVariant::Int(7));
    stage.Step();
    EXPECT_EQ(Shown(), "/");
}

TEST_F(Text, IsScaledAndFadedButNotTurnedAndLiesOverItsQuad)
{
    label.Set({{"2Dsx", 2.0f}, {"2Dsy", 3.0f}, {"2Drot", 10.0f}, {"shpalph", 1.0f}, {"shpclr", Rgba(0, 0, 0)}});
    stage.Load(scene);
    Show("[color=FF0000]ab[p]c[color=00FF00]d");
    host::Picture picture = stage.Shoot();
    // The second line starts at 200 + 12 * 3 = 236, and its glyphs end 10 * 3 lower, at 266.
    // Turned by 10 degrees, the text would have other edges.
    EXPECT_EQ(EdgesOf(picture, {255, 0, 0}), (Edges{100, 200, 140, 266}));
    EXPECT_EQ(EdgesOf(picture, {0, 255, 0}), (Edges{120, 236, 140, 266}));

    stage.Obj("label").SetAttrib("txtalph", 0.5f);
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(130, 250), {0, 127, 0}));
}

TEST_F(Text, WhatFallsBelowTheShapeIsNotDrawnNotEvenALiveValue)
{
    // The value is the first blurb with no line left in the shape. Refreshed every frame, it still has no place of its
    // own, and would lie over the first line.
    scene.Add("stats").Var("score", 8);
    label.Set({{"shpalph", 1.0f}, {"shpclr", Rgba(0, 0, 0)}});
    stage.Load(scene);
    // The fifth line would start at 48, below the shape's 40, so neither the value nor "e" gets a
    // place.
    Show("[color=FF0000]a[p]b[p]c[p]d[p][color=00FF00]{World_Test|stats|score}[color=0000FF]e");
    const host::Picture picture = stage.Shoot(3);
    EXPECT_EQ(EdgesOf(picture, {255, 0, 0}), (Edges{100, 200, 110, 246}));  // four squares of 10, 12 apart
    EXPECT_EQ(EdgesOf(picture, {0, 255, 0}), Edges{});
    EXPECT_EQ(EdgesOf(picture, {0, 0, 255}), Edges{});
}

TEST_F(Text, IsDrawnOnceHoweverManyCamerasThereAre)
{
    scene.Add("inset").At(0, 0, 32).At(600, 500).With("Camera");
    label.Set({{"2Dsx", 2.0f}, {"2Dsy", 3.0f}, {"txtalph", 0.5f}, {"shpalph", 1.0f}, {"shpclr", Rgba(0, 0, 0)}});
    stage.Load(scene);
    Show("ab[p]c[color=00FF00]d");
    // The pixel is inside "d". Drawn for both cameras it would be about 191.
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(130, 250), {0, 127, 0}));
}

TEST_F(Text, ScriptsLoadBlocksAndChooseStrings)
{
    // When two texts are given, the second names the block.
    scene.Script("load", {Do("LOAD_TXT_BLOCK", "ui"), Do("LOAD_TXT_BLOCK", "ignored", "more")});
    scene.Script("change", {Do("SET_TEXT", label, "more", "other")});
    scene.Script("unload", {Do("UNLOAD_TXT_BLOCK", "more")});
    // Missing arguments, wrong kinds and an object without text must change nothing, and the
    // script must still run to its end.
    scene.Script("misuse", {Unchecked("LOAD_TXT_BLOCK"), Unchecked("LOAD_TXT_BLOCK", 1, 2.0f),
                            Unchecked("UNLOAD_TXT_BLOCK", kMe), Unchecked("SET_TEXT"), Unchecked("SET_TEXT", "a", 1, 2),
                            Do("SET_TEXT", ObjectNamed("camera"), "ui", "key"), Do("MENU_NEXT"), Do("MENU_PREV")});
    stage.data.Write("strings/English.str",
                     disc::WriteStringFile({{"ui", {{"key", "first"}}}, {"more", {{"other", "second"}}}}));
    stage.Load(scene);
    const auto shownAfter = [&](const char* script) {
        EXPECT_TRUE(stage.Execute(script));
        stage.Step();
        return Shown();
    };

    EXPECT_EQ(shownAfter("misuse"), "");
    EXPECT_EQ(shownAfter("load"), "first");
    EXPECT_EQ(shownAfter("change"), "second");
    // The blurbs keep their text when its block goes; only the lookup below comes back empty.
    EXPECT_EQ(shownAfter("unload"), "second");
    EXPECT_EQ(gStringDB.getText("more", "other"), nullptr);
}

}  // namespace
