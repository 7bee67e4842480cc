/*
 * Builds what one player sees of the lanes and writes the scripts that keep it moving. The widgets
 * are made once. After that, a single "always" handler refreshes the combo and answers swings,
 * while each note's own handlers call the judgement and hit scripts by name. A solo or duet song
 * shares one game object, which receives the note templates, zone positions and path settings
 * under names that depend on the mode. What other parts want done on a hit or a raised multiplier
 * is woven in here, so those parts have to be added before.
 */
#include "disc/sample/game/Pictures.h"
#include "disc/sample/game/Words.h"
#include "disc/sample/game/kit/Shapes.h"
#include "disc/sample/game/song/SongScene.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"
#include "game/rhythm/GRhythmGame_BOP.h"

#include <cmath>
#include <numbers>

namespace disc::game {
namespace {

using namespace palette;
namespace effect = catalogue::effect;

/// Every so many hits in a row raise the multiplier.
constexpr int kHitsPerMultiplier = 10;
constexpr int kHighestMultiplier = 4;
constexpr int kShortestCombo = 3;

// A note's way, in parts of its lane.
constexpr float kFadedInAt = 0.12f;
// A note's way is 1 at the zone, so an unhit note travels 18% of the lane beyond it.
constexpr float kGoneAt = 1.18f;
constexpr double kStartingScale = 0.3;

struct Layout {
    Point middle;
    Point reach;   ///< From the middle to a zone.
    double scale;  ///< Of the zones and the texts.
};

// In a duet each player gets half the screen. With a full width of 800, the middles lie at -200
// and 200 and the reach is 124, so the inner zones end up 76 from the screen's centre line.
Layout LayoutOf(const SongScene& scene, const Player& player)
{
    if (!scene.duet)
        return {{0, 6}, {scene.screen.shape == Shape::Wide ? 220.0 : 176.0, 128}, 1};
    const double quarter = scene.screen.FullWidth() / 4;
    return {{player.number ? quarter : -quarter, 6}, {quarter * 0.62, 128}, 0.85};
}

class Playfield {
public:
    Playfield(SongScene& scene, const Player& player, const Widget& layer)
        : m_scene(scene), m_player(player), m_layout(LayoutOf(scene, player)), m_field(layer.Group(m_layout.middle))
    {}

    void Build()
    {
        for (const LaneLook& look : kLaneLooks)
            AddBeam(look);
        AddHub();
        AddJudgements();

        // The lanes must come after AddJudgements() and AddCombo(): AddNote() copies the script
        // names that those two leave in m_judged and m_hit, and would index an empty vector if it
        // ran first.
        Code everyFrame{AddCombo()};
        for (const LaneLook& look : kLaneLooks)
            everyFrame.push_back(AddLane(look));
        m_field->On("always", everyFrame);

        SetForPlayer("pthlnth", "pthlth", kGoneAt);
        SetForPlayer("alphln", "alphln", kFadedInAt);
        SetForPlayer("strtscl", "srtscl", static_cast<float>(kStartingScale) * EngineScaleAtZone());
    }

private:
    float EngineScaleAtZone() const
    {
        return m_scene.duet ? GRhythmGameMulti_BOP::kNoteScaleAtHitZone : GRhythmGame_BOP::kNoteScaleAtHitZone;
    }

    // The duet's names end in the player's number: player 1 sets "pthlth1" where a solo song sets
    // "pthlnth".
    void SetForPlayer(const char* solo, const char* duet, Value value) const
    {
        m_scene.game.Set(m_scene.duet ? duet + std::to_string(m_player.number) : solo, value);
    }

    // Relative to the middle of the field, which suits children of m_field. AddNote() has to add
    // the middle itself.
    Point ZoneOf(const LaneLook& look) const
    {
        return {m_layout.reach.x * look.corner.x, m_layout.reach.y * look.corner.y};
    }

    /// Dark under the colour, so that the lane shows on any backdrop.
    void AddBeam(const LaneLook& look) const
    {
        const auto [x, y] = ZoneOf(look);
        for (const Color color : {kMidnight, kMidnight, look.color}) {
            const Widget beam = m_field.Picture(Beam(), {x / 2, y / 2}, color);
            // The beam is centred halfway to the zone and stretched to the full distance. A zone
            // at (220, 128) gives a centre of (110, 64), a length of about 254.5 and a rotation of
            // about -30.2 degrees.
            beam.Scale(std::hypot(x, y) / Beam().size.width, m_layout.scale);
            beam->Set("2Drot", static_cast<float>(-std::atan2(y, x) * 180 / std::numbers::pi));
        }
    }

    void AddHub()
    {
        m_field.Picture(Glow({120, 120}), {}, kMidnight, 0.8);
        const Widget hub = m_field.Picture(Emblem());
        hub.Scale(0.3);
        const Statement pulse = hub.Animation(hub.Zoom(0.39, 0.3, 0.3));
        m_scene.On(catalogue::Event::Beat, {pulse});
    }

    /// One script for each judgement, from Perfect to Miss.
    void AddJudgements()
    {
        // The order is shared with words::kJudgements, kJudgementColors and the handlers in
        // AddNote(), which pick a script by its index and take the last one for a miss.
        constexpr const char* kSounds[] = {effect::kPerfect, effect::kGreat, effect::kGood, effect::kMiss};
        const auto style = [&](size_t judgement) {
            return TextStyle{.size = 32 * m_layout.scale, .color = kJudgementColors[judgement]};
        };
        const Point at{0, -m_layout.reach.y + 4};
        const Statement shade = m_field.Picture(Glow({220, 90}), at, kMidnight).Pop(1, 0.4);
        // All the judgements share one label, so a new one replaces the text of the last instead
        // of covering it.
        const Widget label = m_field.Label(words::kJudgements[0], at, style(0));
        const Statement pop = label.Pop(1.35, 0.4);

        for (size_t judgement = 0; judgement < std::size(kSounds); ++judgement) {
            m_judged.push_back(m_field->Name() + ".judged" + std::to_string(judgement));
            m_field->Script(m_judged.back(), {label.Say(words::kJudgements[judgement], style(judgement)), shade, pop,
                                              Sound(kSounds[judgement])});
        }
    }

    /// Gives what keeps the combo's display up to date.
    Statement AddCombo()
    {
        const Attribute& combo = m_player.combo;
        const Attribute& longest = kLongestComboOf[m_player.number];

        const Widget group = m_field.Group({0, m_layout.reach.y - 8});
        group.Picture(Glow({220, 130}), {0, 8}, kMidnight, 0.8);
        const Widget count = group.Number(combo, {0, -8}, {.size = 40 * m_layout.scale});
        group.Label(words::kCombo, {0, 22}, {.size = 15, .color = kLavender});
        const Widget badge = group.Picture(Plate({48, 26}, 13), {0, 50}, kAmber);
        badge.Number(m_player.multiplier, {}, {.size = 18, .color = kNight}, "×");

        Code onHit{count.Pop(1.25), If(combo > longest, {Set(longest, combo)})};
        const Statement swell = badge.Pop(1.8);
        // Multiplier 2 comes at 10 hits in a row, 3 at 20 and 4 at 30. The test is for equality,
        // so the swell, the sound and onCombo run on the hit that reaches the step and not on
        // those after it.
        for (int multiplier = 2; multiplier <= kHighestMultiplier; ++multiplier) {
            onHit.push_back(
                If(combo == kHitsPerMultiplier * (multiplier - 1),
                   {Set(m_player.multiplier, multiplier), swell, Sound(effect::kCombo), Steps(m_scene.onCombo)}));
        }
        m_hit = m_field->Name() + ".hit";
        m_field->Script(m_hit, onHit);

        // The group stays active, and so up to date, while it is out of sight.
        const auto place = [&](double y) { return Set(group["2Dty"], static_cast<float>(y)); };
        constexpr double kOutOfSight = 1000;
        // A combo of 2 leaves the group parked at 1000, and a combo of 3 brings it back to its
        // place.
        return Steps({If(combo >= kShortestCombo, {place(m_layout.reach.y - 8)}).Else({place(kOutOfSight)}),
                      If(m_player.multiplier > 1, {badge.Show()}).Else({badge.Hide()})});
    }

    /// Gives what makes the zone answer to a swing, whether or not it hits.
    Statement AddLane(const LaneLook& look) const
    {
        const double scale = m_layout.scale;
        // Flare and ring start with an alpha of 0 and show only when a hit plays the burst.
        const Widget flare = m_field.Picture(Glow({180, 180}), ZoneOf(look), look.color, 0);
        const Widget zone = m_field.Picture(ZoneSprite(look, m_player.number), ZoneOf(look));
        const Widget ring = m_field.Picture(RingSprite(look), ZoneOf(look), look.color, 0);
        zone.Scale(scale);

        std::vector<Track> burst = ring.Zoom(scale, 1.8 * scale, 0.35);
        burst.push_back(EaseOut(ring["shpalph"], 1, 0, 0.35));
        // The flare's track joins the ring's, so that one statement starts both.
        burst.push_back(FadeOut(flare["shpalph"], 0.9, 0.05, 0.3));
        AddNote(look, ring.Animation(burst));

        // Gestures are numbered player after player. With four lanes, the lane of value 2 is
        // gesture 2 for player 0 and 6 for player 1.
        const int gesture = static_cast<int>(look.lane) + static_cast<int>(std::size(kLaneLooks)) * m_player.number;
        return If(Ask("IF_ACTION_BUTTON_PRESSED", gesture), {zone.Animation(zone.Zoom(0.8 * scale, scale, 0.2))});
    }

    /// Spawned notes hang under none of our layers, so all of this is in the engine's own units.
    void AddNote(const LaneLook& look, const Statement& burst) const
    {
        Screen& screen = m_scene.screen;
        const Sprite sprite = NoteSprite(look);
        // Dividing by the engine's scale cancels it at the zone, where the note then has the
        // sprite's width times the layout's scale. Build() multiplies the starting scale by the
        // same factor, so a note sets out at 0.3 of that size.
        const float size = static_cast<float>(sprite.size.width * m_layout.scale) / EngineScaleAtZone();

        // The note's set goes first, so that the transform places it where it has just moved to.
        Object& note = m_scene.game.Add(screen.UniqueName("note")).With(m_scene.duet ? "NoteMulti_BOP" : "Note_BOP");
        note.Offset2D(screen.StretchMatrix())
            .Quad(-size / 2, -size / 2, size, size, {{"shptex", screen.assets.Add(sprite)}})
            .Set("2DPri", static_cast<int>(Depth::Notes))
            .Inactive();
        // The index follows the list: "notePf" calls script 0, "noteGt" 1 and "noteGd" 2. Only
        // these call m_hit, so a miss never touches the longest combo or the multiplier there.
        for (size_t judgement = 0; const char* hit : {"notePf", "noteGt", "noteGd"})
            note.On(hit, {Call(m_judged[judgement++]), Call(m_hit), burst, Steps(m_scene.onHit[look.lane])});
        for (const char* miss : {"noteMs", "noteMs2"})
            note.On(miss, {Call(m_judged.back()), Set(My("shpclr"), Tint(kDusk))});

        const Point start = screen.ToEngine(m_layout.middle);
        const Point end = screen.ToEngine({m_layout.middle.x + ZoneOf(look).x, m_layout.middle.y + ZoneOf(look).y});
        const Object& goal =
            m_scene.game.Add(screen.UniqueName("goal")).At(static_cast<float>(end.x), static_cast<float>(end.y));

        const bool duet = m_scene.duet;
        // Lanes count from 1 in these names, after the player's number in a duet. The lane of
        // value 2 is "3" in a solo song, as in "nt3Tplt", and "13" for player 1, as in "nt13Tpt".
        const std::string lane =
            (duet ? std::to_string(m_player.number) : "") + std::to_string(static_cast<int>(look.lane) + 1);
        // SetUpGame() divides the judgement windows by the same kLeadTime. Giving the notes
        // another value here would shift those windows against their way.
        m_scene.game.Set({{"nt" + lane + (duet ? "Tpt" : "Tplt"), note},
                          {"hz" + lane + (duet ? "Tpt" : "Tplt"), goal},
                          {"note" + lane + "x", static_cast<float>(start.x)},
                          {"note" + lane + "y", static_cast<float>(start.y)},
                          {(duet ? "offst" : "offset") + lane, catalogue::kLeadTime}});
    }

    // Members are initialised in this order, and m_field needs m_layout to be ready.
    SongScene& m_scene;
    const Player& m_player;
    const Layout m_layout;
    const Widget m_field;

    // The scripts that the notes call.
    std::vector<std::string> m_judged;
    std::string m_hit;
};

}  // namespace

void AddPlayfield(SongScene& scene, const Player& player, const Widget& layer)
{
    Playfield(scene, player, layer).Build();
}

}  // namespace disc::game
