// How a song went, for one player and for two.

#include "disc/sample/game/menus/Menus.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"

namespace disc::game {
namespace {

using namespace catalogue;
using namespace palette;

/// What the names of the engine's figures begin with, from Perfect to Miss.
constexpr const char* kFigurePrefixes[] = {"P", "Gr", "Go", "M"};

// The score's run, the start of the stars and the winner's halo share this time. Changing it moves
// all three together.
constexpr float kTallySeconds = 1;
constexpr double kRowHeight = 27;
constexpr TextStyle kHeading{.size = 32};

using Figures = std::function<Attribute(const std::string& name)>;

/// Rows of a name and a number, which lie within `halfWidth` of the middle.
struct Table {
    // Draws at y and then moves y down by 27, so the order of the calls is the order of the rows.
    void Row(const Phrase& name, const Attribute& value, Color color)
    {
        card.Label(name, {-halfWidth, y}, {.size = 18, .color = color, .align = Align::Left, .room = 1.5 * halfWidth});
        card.Number(value, {halfWidth, y}, {.size = 18, .align = Align::Right});
        y += kRowHeight;
    }

    // Adds a row for each judgement and one for the longest combo, five in all. The counts come
    // from the given lookup, under names such as PHit and GrHit, while the combo comes from the
    // player's own attribute.
    void Counts(const Figures& figure, int player)
    {
        for (size_t judgement = 0; const std::string prefix : kFigurePrefixes) {
            Row(words::kJudgements[judgement], figure(prefix + "Hit"), kJudgementColors[judgement]);
            ++judgement;
        }
        Row(words::kLongestCombo, kLongestComboOf[player], kLavender);
    }

    Widget card;
    double halfWidth;
    // Where the next row goes. It moves on with every row, so one table can be filled by several
    // calls.
    double y;
};

/// A score that runs up.
void AddTally(Page& page, const Widget& card, const Attribute& score, Point at)
{
    // The running number belongs to the card, so in a duet each player's card has its own.
    card->Var("tally", 0);
    card.Number(card["tally"], at, {.size = 44});
    // The first Set is immediate and the second takes a second. Without the first, a reopened page
    // would start from the score it showed last.
    page.OnOpen({Set(card["tally"], 0), Set(card["tally"], score, kTallySeconds)});
}

// The label is built for Easy, because the difficulty is known only when the page opens. The
// prefix has to be repeated there, as Say replaces the whole text.
void AddDifficulty(Page& page, const Widget& parent, int player, const Phrase& prefix, Point at)
{
    constexpr TextStyle kStyle{.size = 18, .color = kLavender, .room = 220};
    const Widget label = parent.Label(prefix + NameOf(Difficulty::Easy), at, kStyle);
    page.OnOpen({ForDifficultyOf(
        player, [&](Difficulty difficulty) -> Code { return {label.Say(prefix + NameOf(difficulty), kStyle)}; })});
}

/// The stars light one by one, after the score has run up.
void AddRating(Page& page, const Widget& card, Point at)
{
    constexpr int kMostStars = 5;
    constexpr double kScale = 1.7;
    const Widget stars = card.Picture(Stars(Difficulty::Easy), at);
    // Shrinks from 1.955 to 1.7 in 0.2 seconds. That is less than the 0.25 between two stars, so
    // one swell ends before the next begins.
    const Statement swell = stars.Animation(stars.Zoom(1.15 * kScale, kScale, 0.2));

    Code cues;
    for (int star = 1; star <= kMostStars; ++star) {
        // Each star has its own test against the rating. With a rating of 3, the cues at 1.25, 1.5
        // and 1.75 seconds act, and those at 2 and 2.25 do nothing.
        const Statement light = If(Stat("Rate") >= star, {Set(stars["scrfrm"], star), swell, Sound(effect::kStar)});
        cues.push_back(At(kTallySeconds + 0.25f * static_cast<float>(star), {light}));
    }
    // The picture is first changed to the stars of the difficulty played. The swell at opening
    // also brings them to their scale of 1.7, which a rating of 0 would otherwise never do.
    page.OnOpen({
        ForDifficultyOf(0, [&](Difficulty difficulty) -> Code { return {stars.Become(Stars(difficulty))}; }),
        swell,
        Timeline(cues),
    });
}

// Comes last for both result pages, since it finishes the page. Accept and back both lead to the
// songs, by way of the saving page if something is unsaved.
void FinishResults(Page& page)
{
    page.OnAccept({Sound(effect::kAccept), SaveAndTurnTo(Menu::Songs)});
    page.OnBack({SaveAndTurnTo(Menu::Songs)});
    AddHints(page, {{{"Enter"}, words::kContinue}});
    page.Finish();
}

void AddSoloResults(const Widget& book)
{
    Page page = AddPage(book, Menu::Results);
    // Starts as the text for success. The opening code replaces it when no health is left.
    const Widget heading = page.Label(words::kCleared, {0, -192}, kHeading);
    AddChosenSong(page, {-190, -58});
    AddDifficulty(page, page, 0, "", {-190, 76});

    const Widget badge = page.Picture(Plate({184, 36}), {-190, 130}, kAmber);
    badge.Label(words::kNewBest, {}, {.size = 18, .color = kNight, .room = 164});
    badge.Sway("2Dty", 2.5, 1);

    const Widget card = page.Picture(Plate({340, 310}), {100, 10}, kDusk, 0.9);
    card.Label(words::kScore, {0, -130}, {.size = 16, .color = kLavender});
    AddTally(page, card, Stat("CScore"), {0, -94});
    AddRating(page, card, {0, -40});
    // Stat itself is the lookup here. The five rows stand at y 16 to 124, inside the card's half
    // height of 155.
    Table{card, 130, 16}.Counts(Stat, 0);

    // The badge is switched on or off by the attribute for a new best. One of three sounds is
    // played: record, cleared or failed.
    page.OnOpen({
        Set(badge["objActv"], kIsNewBest),
        If(Stat("CHea") > 0, {If(kIsNewBest == true, {Sound(effect::kRecord)}).Else({Sound(effect::kCleared)})})
            .Else({heading.Say(words::kFailed, kHeading), Sound(effect::kFailed)}),
    });
    FinishResults(page);
}

/// The share of the points that a run without combos could have had. It compares players of different difficulties.
Statement WorkOutAccuracy(const Attribute& accuracy, const Figures& figure)
{
    constexpr int kQuarters[] = {4, 3, 2};
    Code sum{Set(accuracy, 0)};
    // The weight is made by repetition: the same Add is inserted 4, 3 or 2 times.
    for (size_t judgement = 0; judgement < std::size(kQuarters); ++judgement)
        sum.insert(sum.end(), kQuarters[judgement],
                   Add(accuracy, figure(std::string(kFigurePrefixes[judgement]) + "Per")));
    sum.push_back(SetInProportion(accuracy, accuracy, 400, 100));
    return Steps(sum);
}

// Each player gets a card with their own figures, and the higher accuracy wins, not the higher
// score. Everything a card needs at opening is added inside the loop, and the verdict after it.
void AddDuetResults(const Widget& book)
{
    constexpr Size kCardSize{270, 310};

    Page page = AddPage(book, Menu::DuetResults);
    const Widget heading = page.Label(words::kDraw, {0, -192}, kHeading);
    page.Label(words::kAccuracyDecides, {0, -162}, {.size = 15, .color = kLavender});
    const auto accuracyOf = [&](int player) { return page["rate" + std::to_string(player)]; };

    Code verdict{Sound(effect::kCleared)};
    for (const int player : {0, 1}) {
        // Both players' figures lie on one object, and a suffix on the name tells them apart.
        const Figures figure = [player](const std::string& name) {
            return Of(kDuetStatsObject, name + GRhythmGameMulti_BOP::kStatsSuffixes[player]);
        };
        const Phrase name = words::kPlayer + Phrase(std::to_string(player + 1));
        page->Var(accuracyOf(player).name, 0);
        page.OnOpen({WorkOutAccuracy(accuracyOf(player), figure)});

        const Widget card = page.Picture(Plate(kCardSize), {player ? 148.0 : -148.0, 10}, kDusk, 0.9);
        const Widget halo = card.Picture(Halo(kCardSize), {}, kAmber, 0);
        AddDifficulty(page, card, player, name + " · ", {0, -126});
        AddTally(page, card, figure("CScore"), {0, -78});
        // Kept as a variable because the accuracy row continues where Counts stops. Counts fills y
        // -14 to 94, and accuracy lands at 121.
        Table table{card, 110, -14};
        table.Counts(figure, player);
        table.Row(words::kAccuracy, accuracyOf(player), kWarmWhite);

        // Strictly greater, so at most one player wins. When both are equal neither test holds,
        // and the heading stays at the draw it was built with.
        verdict.push_back(If(accuracyOf(player) > accuracyOf(1 - player),
                             {heading.Say(name + words::kWins, kHeading), Set(halo["shpalph"], 1.0f, kTallySeconds)}));
    }
    // Added after the loop, because the comparison needs the accuracy of both players to be worked
    // out already.
    page.OnOpen(verdict);
    FinishResults(page);
}

}  // namespace

void AddResults(const Widget& book)
{
    AddSoloResults(book);
    AddDuetResults(book);
}

}  // namespace disc::game
