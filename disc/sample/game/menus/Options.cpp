/*
 * Builds the options page, where the left and right arrows change the selected row. Each row's
 * builder draws its controls and returns the code for both arrows as an Adjustment. The page keeps
 * its cursor in kOption, and the sideways handlers switch on that same attribute to find the row's
 * code. Changes take effect at once and set kUnsaved, so leaving the page goes by way of the
 * saving page only when something was changed.
 */
#include "disc/sample/game/menus/Menus.h"

namespace disc::game {
namespace {

constexpr int kLoudest = 10;
constexpr double kValueX = 120;

/// What the left and right arrows do on a row.
struct Adjustment {
    Code left, right;
};

Widget AddRow(Page& page, int row, const Words& name, Code chosen)
{
    const Widget item = page.Item({0, -104.0 + 70 * row}, {480, 58}, std::move(chosen));
    item.Label(name, {-216, 0}, {.size = 22, .align = Align::Left, .room = 220});
    return item;
}

// Follows every change of a value. The new value has to be set first, because the volumes are
// applied from here.
Statement Changed()
{
    return Steps({Set(kUnsaved, true), ApplyVolumes(), Sound(catalogue::effect::kMove)});
}

Adjustment AddVolume(Page& page, int row, const Words& name, const Attribute& volume)
{
    const Widget item = AddRow(page, row, name, {});
    item.Meter(volume, kLoudest, {150, 10}, {kValueX - 20, 0}, palette::kMint);
    item.Number(volume, {216, 0}, {.size = 22, .color = palette::kMint, .align = Align::Right});
    // The tests keep the value between 0 and 10. At either end the arrow does nothing at all: no
    // sound, and nothing marked as unsaved.
    return {{If(volume > 0, {Subtract(volume, 1), Changed()})}, {If(volume < kLoudest, {Add(volume, 1), Changed()})}};
}

Adjustment AddSwitch(Page& page, int row, const Words& name, const Attribute& flag, const Phrase& off, const Phrase& on)
{
    // Else keeps the two assignments apart. As two tests in a row, the second would undo the
    // first.
    const Code toggle{If(flag == true, {Set(flag, false)}).Else({Set(flag, true)}), Changed()};
    const Widget item = AddRow(page, row, name, toggle);
    const Widget slider = item.Picture(Plate({198, 38}), {kValueX, 0}, palette::kMidnight, 0.8);
    const Widget knob = slider.Picture(Plate({92, 30}, 10), {}, palette::kMint, 0.45);
    // Half of the slider is 99 wide, so 49 puts the knob about the middle of its half. At 92 wide
    // it then covers 3 to 95 and stays inside the plate.
    constexpr float kTravel = 49;
    slider.Label(off, {-kTravel, 0}, {.size = 18});
    slider.Label(on, {kTravel, 0}, {.size = 18});
    // The knob follows the flag itself and not the key press, so it is also right when the flag
    // was changed elsewhere.
    knob->On("always", {If(flag == true, {Set(My("2Dtx"), kTravel, 0.05f)}).Else({Set(My("2Dtx"), -kTravel, 0.05f)})});
    return {toggle, toggle};
}

}  // namespace

void AddOptions(const Widget& book)
{
    Page page = AddPage(book, Menu::Options);
    page.Heading(words::kOptions);
    page.KeepCursorIn(kOption);
    // An entry's place in this array must equal the row number passed to its builder, since the
    // cursor's value is the index.
    const Adjustment rows[] = {
        AddVolume(page, 0, words::kMusic, Stat("MusicV")),
        AddVolume(page, 1, words::kEffects, Stat("SFXVol")),
        AddSwitch(page, 2, words::kMiniEvents, Stat("miEvent"), words::kOff, words::kOn),
        AddSwitch(page, 3, words::kPictureShape, Stat("TvScr"), "4:3", "16:9"),
    };
    page.OnSideways({Switch(kOption, 0, std::size(rows), [&](int row) { return rows[row].left; })},
                    {Switch(kOption, 0, std::size(rows), [&](int row) { return rows[row].right; })});
    page.OnBack({SaveAndTurnTo(Menu::Main)});
    AddHints(page, {{{"^v"}, words::kChoose}, {{"<>"}, words::kChange}, {{"Esc"}, words::kBack}});
    page.Finish();
}

}  // namespace disc::game
