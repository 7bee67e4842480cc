// The three mini events are one game with three instruments: a row of things to hit, of which the song lights one.

#include "disc/sample/game/song/MiniEvents.h"

#include "disc/sample/game/Pictures.h"
#include "disc/sample/game/Words.h"
#include "disc/sample/game/kit/Page.h"
#include "disc/sample/game/kit/Shapes.h"
#include "game/rhythm/MiniEvent.h"

#include <span>

namespace disc::game {
namespace {

using namespace catalogue;
using namespace palette;
using Command = MiniEvent::Command;

constexpr int kPointsPerHit = 50;
constexpr int kBonus = 2000;

// Each holds the position that the engine last spoke of, until the song's scene clears it.
constexpr const char* kRelay = "miniEvent";
// Positions count from 1, so 0 can stand for nothing new.
const Attribute kScored = Of(kRelay, "scored");
const Attribute kErred = Of(kRelay, "erred");
const Attribute kMoved = Of(kRelay, "moved");

// What sets one mini event apart from another. The panel code is shared and tests for the game
// itself in just a few places.
struct Instrument {
    /// Pieces count from 0 on the left. The engine counts from 1, and its left hand moves upwards, so its positions
    /// run from the right.
    int PositionOf(int piece) const { return Pieces() - piece; }
    // There is one sound for each piece, so the list of sounds also fixes how many pieces are
    // drawn and how many positions the relay listens for.
    int Pieces() const { return static_cast<int>(sounds.size()); }

    const char* scriptPrefix;
    Words title, rule;
    Sprite (*sprite)();
    double pitch;  ///< From one piece to the next.
    std::span<const char* const> sounds;

    // Digits are pieces counted from 0, and must be below Pieces(). The first character has to be
    // a digit, because HandOver reads it as the starting piece.
    std::string_view calls;  ///< For each beat: the piece that lights, a dash for none, or a dot to keep it as it is.
    int goal;                ///< The hits that win the bonus.
};

/// By MiniGame.
constexpr Instrument kInstruments[] = {
    {"MiniMix_", words::kMixTitle, words::kMixRule, Turntable, 190, effect::kDecks, "0.1.0.0.1.1.0.1.1.0.", 7},
    {"MiniDrum_", words::kDrumTitle, words::kDrumRule, Drum, 108, effect::kPads, "1.....2.......3.....2.......", 12},
    {"MiniKey_", words::kKeysTitle, words::kKeysRule, PianoKey, 50, effect::kKeys, "2354-", 4},
};

Statement Send(Command command, int position = 0)
{
    return Do("MINIEVENT_COMMAND", command, 0, position);
}

// Draws the instrument and supplies the statements that run it. Its state lives in three variables
// on the panel: beat is the next call to make, or -1 while the game is not running; hits counts
// towards the goal; lit tells whether a piece is called for.
class MiniEventPanel {
public:
    // The instrument is initialised before the widgets, since the glow's width depends on its
    // pitch. This follows the order of the fields below, so that order matters.
    MiniEventPanel(SongScene& scene, const Widget& layer)
        : m_scene(scene), m_game(scene.song.miniGame), m_instrument(kInstruments[static_cast<int>(m_game)]),
          m_panel(layer.Picture(Plate({500, 330}, 20), {0, 10}, kNight, 0.94)),
          m_light(m_panel.Picture(Glow({1.2 * m_instrument.pitch + 60, 250}), {}, kAmber, 0)),
          m_pointer(m_panel.Picture(Pointer(), {0, 76}))
    {
        m_panel->Var("beat", -1).Var("hits", 0).Var("lit", false).Inactive();
        m_pointer->Inactive();
        m_panel.Label(m_instrument.title, {0, -132}, {.size = 28, .color = kAmber});
        m_panel.Label(m_instrument.rule, {0, -98}, {.size = 17, .room = 460});
        for (int piece = 0; piece < m_instrument.Pieces(); ++piece) {
            m_pieces.push_back(m_panel.Picture(m_instrument.sprite(), {XOf(piece), 0}, kLavender));
            // Kept at the same index as the piece. A strike pops the piece and plays its sound,
            // for the player's hits and for the keyboard's demonstration alike.
            m_strikes.push_back(Steps({m_pieces.back().Pop(0.8), Sound(m_instrument.sounds[piece])}));
        }
        m_panel.Meter(m_panel["hits"], static_cast<float>(m_instrument.goal), {300, 8}, {0, 102}, kAmber);
        AddHints(m_panel, Hints(), 136);
        // Has to come after the loop, because Answer copies the strikes into its code.
        m_panel->On("always", Answer());
    }

    Statement Explain() const
    {
        // The slide ends at y 10, where the panel was placed when it was built.
        return Steps({m_panel.Show(), m_panel.Animation({EaseOut(m_panel["2Dty"], 60, 10, 0.4)})});
    }

    /// The beat of this moment has been announced already.
    Statement Start() const
    {
        // Beat runs here once for the first call and moves the count to 1, so the next beat event
        // takes the second. The count must be 0 before that, as Beat does nothing at -1.
        Code code{Do("MINIEVENT_START", m_game), Send(Command::Start), Set(m_panel["beat"], 0), Beat()};
        // Drummers play along from the first call. The keyboard hands over at the dash in its
        // calls, and the turntables have no pointer to hand over.
        if (m_game == MiniGame::Drum)
            code.push_back(HandOver());
        return Steps(code);
    }

    Statement Beat() const
    {
        const std::string_view calls = m_instrument.calls;
        // Past the last call no case matches, so the light stays as it is while the count goes on.
        const Statement call = Switch(m_panel["beat"], 0, calls.size(), [&](int beat) { return CallFor(calls[beat]); });
        return If(m_panel["beat"] >= 0, {call, Add(m_panel["beat"], 1)});
    }

    // The count goes back to -1, which makes later beat events do nothing. The hits are left
    // alone, because the award is decided after this.
    Statement Stop() const { return Steps({Send(Command::End), Set(m_panel["beat"], -1), m_panel.Hide()}); }
    Statement IsWon() const { return m_panel["hits"] >= m_instrument.goal; }

private:
    // Centres the row on 0. Four pieces 108 apart would stand at -162, -54, 54 and 162.
    double XOf(int piece) const { return m_instrument.pitch * (piece - (m_instrument.Pieces() - 1) / 2.0); }

    std::vector<Hint> Hints() const
    {
        if (m_game == MiniGame::Mix)
            return {{{"A"}, words::kLeft}, {{"D"}, words::kRight}};
        return {{{"Q"}, words::kLeft}, {{"E"}, words::kRight}, {{"A", "D"}, words::kStrike}};
    }

    /// Puts the player on the first piece that is called for.
    Statement HandOver() const
    {
        // The calls hold characters, so taking away '0' gives the piece. For the keyboard '2' is
        // piece 2, which among five pieces is position 3.
        const int position = m_instrument.PositionOf(m_instrument.calls.front() - '0');
        return Steps({Send(Command::SelectCurrent, position), m_pointer.Show()});
    }

    /// Any other number than a piece's puts the light out.
    Statement Light(int lit) const
    {
        // For -1 the glow still moves, to a place left of the first piece, but with no opacity it
        // isn't seen.
        Code code{Set(m_panel["lit"], lit >= 0), Set(m_light["shpalph"], lit >= 0 ? 1.0f : 0.0f),
                  Set(m_light["2Dtx"], static_cast<float>(XOf(lit)))};
        // Repaints every piece, so the one lit before goes dark without having to be remembered.
        for (int piece = 0; piece < m_instrument.Pieces(); ++piece)
            code.push_back(Set(m_pieces[piece]["shpclr"], Tint(piece == lit ? Color::White : kLavender)));
        return Steps(code);
    }

    Code CallFor(char call) const
    {
        if (call == '.')
            return {};
        if (call == '-')
            return {Light(-1), HandOver()};

        const int piece = call - '0';
        Code code{Send(Command::SelectTarget, m_instrument.PositionOf(piece)), Light(piece)};
        // The keyboard plays its tune first, one piece a beat, and the player repeats it after the
        // dash.
        if (m_game == MiniGame::Keyboard)
            code.push_back(m_strikes[piece]);
        return code;
    }

    // Undoes PositionOf: value 1 is the last piece, and the highest value is piece 0. A position
    // outside the row matches no case.
    Statement ForPieceAt(const Attribute& position, const std::function<Statement(int piece)>& statementFor) const
    {
        return Switch(position, 1, m_pieces.size(),
                      [&](int value) -> Code { return {statementFor(m_instrument.Pieces() - value)}; });
    }

    // Polled all the time, and acts on what the relay has stored. Hits and errors may be wrapped
    // for the turntables below, so both are built before they are handed to Consume.
    Code Answer() const
    {
        Code hit{ForPieceAt(kScored, [&](int piece) { return m_strikes[piece]; }), Add(m_panel["hits"], 1),
                 Add(m_scene.players[0].score, kPointsPerHit)};
        Code error{Sound(effect::kMiss), m_panel.Animation({EaseOut(m_panel["2Dtx"], 12, 0, 0.25)})};

        // A record can be tried once each time that it lights.
        if (m_game == MiniGame::Mix) {
            // A hit or an error puts the light out, which also sets lit to false. Further tries do
            // nothing until the next call lights a record.
            for (Code* code : {&hit, &error})
                *code = {If(m_panel["lit"] == true, {Steps(*code), Light(-1)})};
        }
        // Glides for 0.06 seconds, so that the pointer follows the hand without jumping.
        const auto point = [&](int piece) { return Set(m_pointer["2Dtx"], static_cast<float>(XOf(piece)), 0.06f); };
        return {Consume(kScored, hit), Consume(kErred, error), Consume(kMoved, {ForPieceAt(kMoved, point)})};
    }

    SongScene& m_scene;
    const MiniGame m_game;
    const Instrument& m_instrument;
    const Widget m_panel;
    const Widget m_light;
    const Widget m_pointer;
    std::vector<Widget> m_pieces;
    Code m_strikes;
};

}  // namespace

// Adds one script for each word, instrument and position, under the name the engine calls.
// MiniDrum_Score2_z4, for example, stores 2 in scored, and the panel picks it up from there.
void AddMiniEventRelay(Scene& global)
{
    Object& relay = global.Add(kRelay);
    for (const auto& [word, message] : {std::pair{"Score", kScored}, {"Error", kErred}, {"UserSel", kMoved}}) {
        relay.Var(message.name, 0);
        for (const Instrument& instrument : kInstruments) {
            const std::string stem = std::string(instrument.scriptPrefix) + word;
            for (int position = 1; position <= instrument.Pieces(); ++position)
                relay.Script(stem + std::to_string(position) + "_z4", {Set(message, position)});
        }
    }
    // This error comes without a position. The answer to an error doesn't use one, so any number
    // but 0 will do.
    relay.Script("MiniKey_Error_z4", {Set(kErred, 1)});
}

void AddMiniEvent(SongScene& scene, const Widget& playfields)
{
    const Widget layer = scene.screen.Layer("miniEvents", Depth::Notes);
    const MiniEventPanel panel(scene, layer);

    constexpr TextStyle kWon{.size = 30, .color = kAmber};
    constexpr TextStyle kLost{.size = 30, .color = kLavender};
    const Widget verdict = layer.Label(words::kNoBonus, {0, -118}, kLost);
    // The text for no bonus is the label's own, so losing needs no branch. Winning replaces it,
    // and this has to happen before the verdict pops up.
    const Statement award = If(panel.IsWon(), {Add(scene.players[0].score, kBonus), Sound(effect::kCombo),
                                               verdict.Say(words::kBonus + Phrase(std::to_string(kBonus)), kWon)});

    scene.On(Event::MiniExplain, {playfields.Hide(), panel.Explain()});
    // Whatever was stored before the start is cleared first, or it would count as an answer to the
    // first call.
    scene.On(Event::MiniStart, {Set(kScored, 0), Set(kErred, 0), Set(kMoved, 0), panel.Start()});
    // Attached for the whole song. Outside the mini event the count is -1 and this does nothing.
    scene.On(Event::Beat, {panel.Beat()});
    scene.On(Event::MiniStop, {panel.Stop(), playfields.Show(), award, verdict.Pop(1.6, 1)});
}

}  // namespace disc::game
