// The real program, on a disc that holds a menu and the scene that it leads to.

#include "disc/formats/DiscFolder.h"
#include "disc/formats/StaticSceneWriter.h"
#include "disc/formats/StringFileWriter.h"
#include "disc/formats/audio/AudioWriter.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/formats/scene/Scene.h"
#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"
#include "tests/support/Sound.h"

#include <filesystem>

namespace {

using namespace disc::scene;

// The shots are judged by single pixels, so the colours lie far enough apart to tell a selected, a
// disabled and a plain row from each other and from either backdrop.
constexpr Color kBackdrop{20, 24, 60};
constexpr Color kSelected{200, 60, 120};
constexpr Color kDisabled{90, 90, 90};
constexpr Color kPlain{40, 90, 200};
constexpr Color kNextScene{30, 140, 70};
// Indexed by the selected row. There is one more frame than there are rows.
constexpr Color kFrames[] = {Color::Red, Color::Yellow, Color::Green, Color::Cyan};

constexpr float kBlipHertz = 500;
constexpr float kBuzzHertz = 200;

Value ValueOf(Color color)
{
    return Rgba(color.r, color.g, color.b);
}

GXColor PixelOf(Color color)
{
    return {color.r, color.g, color.b, 255};
}

// Answers the backdrop and not the camera, so that a caller can hang its handlers on it.
Object& AddBackdrop(Scene& scene, Color color)
{
    scene.Add("camera").At(0, 0, 10).With("Camera");
    return scene.Add("backdrop").At(0, 0).Set("2DPri", 0).Quad(0, 0, 640, 528, {{"shpclr", ValueOf(color)}});
}

/// The badge shows the frame of the selected row.
Object& AddItem(Object& menu, int row, const char* name, Color color)
{
    // Rows are 70 apart and 44 high. With the menu at 320, 240, row 2 covers 180 to 460 across and
    // 380 to 424 down, and the test's pixels depend on that.
    Object& item = menu.Add(name).At(0, 70.0f * row).Set("2DPri", 5);
    item.Quad(-140, 0, 280, 44, {{"shpclr", ValueOf(color)}}).Text("menu", name).With("SelectableItem");
    item.With("Line", {{"lnthick", 2}, {"lnclr", ValueOf(Color::White)}});
    // OnOut puts back only the item's own colour: the badge needs no reset, since the OnIn of the
    // next item sets its row.
    item.On("OnIn", {Set(My("shpclr"), ValueOf(kSelected)), Set(Of("badge", "scrfrm"), row)});
    return item.On("OnOut", {Set(My("shpclr"), ValueOf(color))});
}

Scene MenuScene()
{
    Scene scene("World_Menu");
    AddBackdrop(scene, kBackdrop)
        .On("onLoad", {Do("LOAD_TXT_BLOCK", "menu"), Do("LOAD_SFX_BANK", 0, "beeps"), Do("SET_SFX_BANK", "beeps")});
    scene.Add("curtain").With("SceneTransition");
    scene.Add("top")
        .With("AnchorPoint", {{"apntloc", Enum(6)}})
        .At(0, 0)
        .Quad(-200, 30, 400, 170, {{"shpalph", 0.0f}})
        .Text("menu", "title");
    Object& badge = scene.Add("badge").With("AnchorPoint", {{"apntloc", Enum(3)}}).At(0, 0);
    // A quarter of the texture's width is one frame. The quad ends 16 short of the picture's lower
    // right corner, so its middle is at 600, 488, where the test looks.
    badge.Quad(-64, -64, 48, 48, {{"shptex", "frames"}, {"shpfrmw", 0.25f}});

    Object& menu = scene.Add("menu").At(320, 240).With("SelectableGroup", {{"sgactv", true}}).Var("moves", 0);
    menu.On("menudn", {Do("MENU_NEXT")}).On("menuup", {Do("MENU_PREV")});
    // Runs at each change of the selection, so the count in the title and the number of blips go
    // together.
    menu.On("chngsel", {Add(My("moves"), 1), Do("PLAY_SFX", "blip")});
    // The scene changes after the same half second that the fade takes; a shorter wait would cut
    // the fade off.
    AddItem(menu, 0, "play", kPlain)
        .Set("siactv", true)
        .On("OnSel", {Set(Of("curtain", "stfade"), 1.0f, 0.5f), After(0.5f, {Do("CHANGE_SCENE", "Next")})});
    AddItem(menu, 1, "options", kPlain);
    // A disabled item can still be selected and still gets OnSel, which is how the buzz comes
    // about.
    AddItem(menu, 2, "locked", kDisabled)
        .Set("sienbl", false)
        .On("OnDbSI", {Set(My("txtalph"), 0.5f)})
        .On("OnSel", {If(My("sienbl") == false, {Do("PLAY_SFX", "buzz")})});
    return scene;
}

// The first text labels the count of moves in the title and the others name the rows in order. The
// braces name scene, object and variable, so they must match those in MenuScene.
void WriteTexts(const disc::DiscFolder& disc, const char* language, std::array<std::string, 4> texts)
{
    const std::string item = "[align=\"center\"][size=40]";
    const std::string title = "[align=\"center\"][size=56][color=FFD040]Corner[i]beat[/i][p][color=FFFFFF][size=30]" +
                              texts[0] + " [color=60FFA0]{World_Menu|menu|moves}";
    const disc::StringSet set{
        "menu",
        {{"title", title}, {"play", item + texts[1]}, {"options", item + texts[2]}, {"locked", item + texts[3]}}};
    disc.Write(std::string("strings/") + language + ".str", disc::WriteStringFile({set}));
}

void WriteDisc(const std::string& folder)
{
    const disc::DiscFolder disc(folder);
    // The copies below create their own folders, but only inside one that exists.
    std::filesystem::create_directories(disc.PathOf(""));
    for (const char* system : {"fonts", "textures", "homebtn"})
        std::filesystem::copy(disc::DiscFolder(SampleDiscFolder()).PathOf(system), disc.PathOf(system));

    disc::Image frames(64, 16);
    // Texels run row by row, and each 16 columns are a frame: texel 100 is at 36, 1 and gets
    // kFrames[2].
    for (int texel = 0; texel < 64 * 16; ++texel)
        frames.At(texel % 64, texel / 64) = kFrames[texel % 64 / 16];
    disc.Write("textures/frames.tex", disc::WriteTextureSet({disc::EncodeTexture("frames", frames)}));
    disc.Write("audio/sfx/beeps.sbk", disc::WriteSoundBank({{{"blip", Tone(kBlipHertz, 0.08, 8000), "menu"},
                                                             {"buzz", Tone(kBuzzHertz, 0.08, 8000), "menu"}}}));
    WriteTexts(disc, "English", {"Moves so far:", "Play", "Options", "Locked"});
    // One byte for each accented letter. A hex escape takes in every hex digit after it, so a
    // letter from a to f right behind one would need the string to be split.
    WriteTexts(disc, "French", {"D\xE9placements :", "Jouer", "R\xE9glages", "Verrouill\xE9"});

    Scene next("World_Next");
    AddBackdrop(next, kNextScene);
    for (const Scene& scene : {Scene("G_Start"), MenuScene(), next})
        disc.Write(scene.Path(), scene.Bytes());
    // Scenes are listed here without the World_ of their own names, as CHANGE_SCENE has it too.
    disc::WriteScenes(disc, {{.name = "GLOBAL", .fonts = {"Default"}}, {"Menu", {"frames"}}, {"Next"}}, "Menu");
}

// Compares whole rows from top up to but not including bottom. The second picture must be at least
// as large as the first, whose width sets the positions.
bool Differ(const host::Picture& a, const host::Picture& b, int top, int bottom)
{
    for (int pixel = top * a.width; pixel < bottom * a.width; ++pixel) {
        if (!IsNearRgb(a.At(pixel % a.width, pixel / a.width), b.At(pixel % a.width, pixel / a.width)))
            return true;
    }
    return false;
}

struct MenuScenePlay : testing::Test {
    MenuScenePlay()
    {
        WriteDisc(game.folder.Path("disc"));
        game.arguments = {"-path", "disc"};
        game.environment["CORNERBEAT_TV"] = "pal";
    }

    // Times count from the start of the program, so a script has to begin after 3 seconds. Each
    // call is a run of its own, and the shots of earlier ones stay in the folder.
    void Play(const std::string& script) const
    {
        const Playthrough::Result result = game.Play("3 tap Return\n" + script);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.errors, "");
    }

    host::Picture Shot(const std::string& name) const { return LoadPng(game.folder.Path(name + ".png")); }

    Playthrough game;
};

TEST_F(MenuScenePlay, TheKeyboardMovesRoundTheItemsAndFadesIntoTheNextScene)
{
    // The rows selected are 0, 2, 1, 2 and 0 again, and each of the first three shots is named
    // after its row. The first Return falls on the locked row, the second on the first row.
    Play("4.9 record menu.wav\n5 shot 0.png\n"
         "5.1 tap Up\n5.3 shot 2.png\n5.4 tap Return\n"
         "5.7 tap Up\n5.9 shot 1.png\n"
         "6.0 tap Down\n6.3 tap Down\n6.5 shot round.png\n"
         "6.6 tap Return\n6.9 shot fading.png\n8 shot next.png\n");

    for (int selected = 0; selected < 3; ++selected) {
        const host::Picture picture = Shot(std::to_string(selected));
        for (int row = 0; row < 3; ++row) {
            // Being selected outweighs being disabled: row 2 has kDisabled only while another row
            // is selected.
            const Color expected = row == selected ? kSelected : row == 2 ? kDisabled : kPlain;
            EXPECT_TRUE(IsNearRgb(picture.At(190, 260 + 70 * row), PixelOf(expected))) << selected << ", " << row;
        }
        EXPECT_TRUE(IsNearRgb(picture.At(600, 488), PixelOf(kFrames[selected]))) << selected;
    }
    // The title's quad ends at row 200. Below it a full round must leave no trace, while above it
    // the count has gone from 0 to 4.
    EXPECT_FALSE(Differ(Shot("0"), Shot("round"), 200, 528));
    EXPECT_TRUE(Differ(Shot("0"), Shot("round"), 0, 200)) << "the count of moves";
    // This is 0.3 seconds into a fade of 0.5. An even one would leave about 40 percent of
    // kSelected, {80, 24, 48}, which the wide tolerance allows.
    EXPECT_TRUE(IsNearRgb(Shot("fading").At(190, 260), {100, 30, 60}, 30));
    EXPECT_TRUE(IsNearRgb(Shot("next").At(190, 260), PixelOf(kNextScene)));

    const Signal heard = Sound::ReadWav(game.folder.Path("menu.wav")).left;
    const std::vector<double> onsets = heard.Onsets(500, 0.1);
    // Four moves and the Return on the locked row make five sounds, the buzz second. The last
    // Return plays none.
    ASSERT_EQ(onsets.size(), 5u);
    for (size_t i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR(heard.Between(onsets[i], onsets[i] + 0.07).Frequency(), i == 1 ? kBuzzHertz : kBlipHertz, 15) << i;
}

TEST_F(MenuScenePlay, ItsTextsAreInTheConsolesLanguage)
{
    Play("5 shot english.png\n");
    game.environment["LANG"] = "fr_FR.UTF-8";
    Play("5 shot french.png\n");
    // These are the tops of the three rows. Both shots have the same row selected, so only the
    // words can differ.
    for (const int top : {240, 310, 380})
        EXPECT_TRUE(Differ(Shot("english"), Shot("french"), top, top + 44)) << top;
}

}  // namespace
