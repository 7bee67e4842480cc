/*
 * Runs a small game of one of three types inside the rhythm game, driven by script actions.
 * Commands and player input do not run scripts directly: they push cues into a ring, and Update
 * ends by taking each cue's effect and running the script found for its kind and position. Those
 * scripts may send commands or start a new event while the ring is being emptied, which governs
 * the order of steps in Init and RunCues. Input counts only while the event is running and armed,
 * and arming comes from a cue.
 */
#include "game/rhythm/MiniEvent.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/GTweakVSL_Manager.h"
#include "game/GameButtons.h"
#include "game/WiiControlData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct GameInfo {
    const char* scriptPrefix;
    // Also the last valid position, as positions count from 1. Position 0 stands for a script that
    // belongs to none.
    MiniEvent::Position positions;
};

/// By GameType.
constexpr GameInfo kGames[] = {{"MiniMix_", 2}, {"MiniDrum_", 4}, {"MiniKey_", 8}};

/// By the kind of cue.
constexpr const char* kScriptWords[] = {nullptr, "Start", "End", "Score", "Error", "UserSel", "GameSel"};

constexpr MiniEvent::Position kRemoteSide = 1;
constexpr MiniEvent::Position kNunchukSide = 2;

/// Scripts may answer each cue with another command. Beyond this many, the cues wait for the next frame.
constexpr int32_t kMostCuesInAFrame = 256;

const GameInfo* InfoOf(MiniEvent::GameType type)
{
    // The type comes from a script and may be out of range. A negative one turns into a huge
    // index, so this single comparison catches both ends.
    const auto index = static_cast<size_t>(type);
    return index < std::size(kGames) ? &kGames[index] : nullptr;
}

bool Saw(Gesture gesture)
{
    return gWiiControl.IsTriggered(0, gesture);
}

/// The lines of IsTriggered, in the order in which they are tried.
struct InputTest {
    uint32_t bits;
    bool (*test)();
};

constexpr InputTest kInputTests[] = {
    {0x1111, [] { return Saw(Gesture::EitherHand); }},
    {MiniEvent::kNunchukHand, [] { return Saw(Gesture::Nunchuk); }},
    {MiniEvent::kRemoteHand, [] { return Saw(Gesture::Remote); }},
    {MiniEvent::kNunchukSwing, [] { return Saw(Gesture::NunchukFree); }},
    {MiniEvent::kRemoteSwing, [] { return Saw(Gesture::RemoteFree); }},
    {MiniEvent::kNunchukPress, [] { return GetEdge(HandButton::Nunchuk); }},
    {MiniEvent::kRemotePress, [] { return GetEdge(HandButton::Remote); }},
};

/// The type of game.
bool minieventStart(const GActionCall& call)
{
    // With no event to act on, the action does nothing and still reports true.
    if (gMiniEvent)
        gMiniEvent->Init(call.Enum<MiniEvent::GameType>(0));
    return true;
}

/// Command, value, position.
bool minieventCommand(const GActionCall& call)
{
    if (gMiniEvent)
        gMiniEvent->SendCommand(call.Enum<MiniEvent::Command>(0), call.Int(1), call.Int(2));
    return true;
}

/// Case matters here, and the Global scene's first script is passed over.
GScript* FindScript(const char* name)
{
    GTweakVSL_Manager& scripts = *g_pGlobalRoot->GetScriptManager();
    GScript* script = scripts.GetScript(name);
    // The exact comparison rejects a script whose name differs only in case. begin() is
    // dereferenced only once a script has been found, so the list cannot be empty then.
    return script && script != &*scripts.begin() && std::strcmp(script->GetName(), name) == 0 ? script : nullptr;
}

}  // namespace

void miniEventRegisterActions()
{
    g_actionRegistry.RegisterAction("MINIEVENT_START", minieventStart);
    g_actionRegistry.RegisterAction("MINIEVENT_COMMAND", minieventCommand);
}

bool MiniEvent::IsTriggered(uint32_t mask)
{
    for (const InputTest& line : kInputTests) {
        // A line applies only if the mask holds all of its bits. For the first line, 0x0101 is not
        // enough, because 0x0101 & 0x1111 is not 0x1111, and the search goes on.
        if ((mask & line.bits) == line.bits && line.test())
            return true;
    }
    return false;
}

MiniEvent::~MiniEvent()
{
    // Another game's event may have taken the global since, and must keep it.
    if (gMiniEvent == this)
        gMiniEvent = nullptr;
}

void MiniEvent::Init(GameType type)
{
    m_active = true;
    // Until a cue arms the event, Update ignores input.
    m_armed = false;
    m_type = type;
    m_state = State::Idle;
    m_target = m_current = 0;
    m_lastValue = 0;
    m_errors = 0;
    m_errorLimit = kNoErrorLimit;
    std::fill(m_melody.begin() + 1, m_melody.end(), 1);
    m_melodyIndex = 0;

    // If one of the event's own scripts has brought us here, this is the cue that is popped in place of that script's.
    m_firstCue = m_cueCount = 0;
    // RunCues pops a cue after its script returns. Without this filler, that pop would take the
    // count to -1, or swallow the first cue that the script pushed after the restart.
    Push(Cue::Kind::Nothing);
    FindScripts();
}

void MiniEvent::FindScripts()
{
    using enum Cue::Kind;
    // Scripts of the previous type must not linger. An unknown type leaves the table empty.
    m_scripts = {};
    const GameInfo* game = InfoOf(m_type);
    if (!game)
        return;

    char name[kEngineNameSize];
    const auto find = [&](Cue::Kind kind, Position position) {
        const char* word = kScriptWords[static_cast<size_t>(kind)];
        if (position == 0)
            std::snprintf(name, sizeof name, "%s%s_z4", game->scriptPrefix, word);
        else
            std::snprintf(name, sizeof name, "%s%s%d_z4", game->scriptPrefix, word, position);
        // For Drum, a Score at position 3 looks up "MiniDrum_Score3_z4", and Start looks up
        // "MiniDrum_Start_z4". A script that is not found leaves a null entry, which RunScript
        // skips.
        m_scripts[static_cast<size_t>(kind)][static_cast<size_t>(position)] = FindScript(name);
    };

    find(Start, 0);
    find(End, 0);
    if (m_type == GameType::Keyboard)
        find(Error, 0);
    for (Position position = 1; position <= game->positions; ++position) {
        for (const Cue::Kind kind : {Score, Error, UserSel, GameSel}) {
            // Score and GameSel have a script for each position in all three types. Keyboard has
            // one Error script for all keys, found above, and Mix has no UserSel scripts.
            const bool byPosition =
                kind == Error ? m_type != GameType::Keyboard : kind != UserSel || m_type != GameType::Mix;
            if (byPosition)
                find(kind, position);
        }
    }
}

void MiniEvent::SendCommand(Command command, int32_t value, Position position)
{
    switch (command) {
    case Command::Start:
        m_state = State::Running;
        Push(Cue::Kind::Start);
        break;
    case Command::End:
        // The state changes only when this cue is reached, so cues pushed earlier still run before
        // the event finishes.
        Push(Cue::Kind::End);
        break;
    case Command::SelectTarget:
        m_target = position;
        m_lastValue = value;
        // Forgetting the hand lets either one make the next drum strike.
        m_lastHand = Hand::None;
        Push(Cue::Kind::GameSel, position);
        break;
    case Command::SelectCurrent:
        m_current = position;
        m_lastHand = Hand::None;
        Push(Cue::Kind::UserSel, position);
        break;
    case Command::SetErrorLimit:
        m_errorLimit = value;
        break;
    }
}

void MiniEvent::Update()
{
    // The event goes inactive one Update after it finished, so cues queued behind the finishing
    // one can still run in that frame. A restart by the "End" script sets the state to Idle first,
    // and so is not caught here.
    if (m_state == State::Finished)
        m_active = false;
    // The update methods use InfoOf without a null test and rely on this one.
    if (!m_active || !InfoOf(m_type))
        return;

    // An event that is lost in this way ends without its "End" script.
    if (m_errors > m_errorLimit) {
        // The limit is the number of errors allowed: with 3, the fourth loses. The loss is noticed
        // on the Update after that error, when its own script has normally run.
        m_state = State::Finished;
        Push(Cue::Kind::Nothing);
    }

    if (m_state == State::Running && m_armed) {
        if (m_type == GameType::Mix)
            UpdateMix();
        else if (m_type == GameType::Drum)
            UpdateDrum();
        else
            UpdateKeyboard();
    }
    RunCues();
}

void MiniEvent::UpdateMix()
{
    // With both hands raised, target 1 gives side 1 and target 2 gives side 2, so both score.
    // Target 0 matches neither side, so any hand is an error.
    const bool remote = IsTriggered(kRemoteHand);
    const bool nunchuk = IsTriggered(kNunchukHand);
    if (!(remote || nunchuk) || m_target < 0 || m_target > kNunchukSide)
        return;

    // Both hands at once count as the right one, if there is one.
    const Position side = nunchuk && !(remote && m_target == kRemoteSide) ? kNunchukSide : kRemoteSide;
    if (side == m_target) {
        Push(Cue::Kind::Score, side);
    } else {
        // Only Mix counts its errors towards the limit. The other two types just push the cue.
        ++m_errors;
        Push(Cue::Kind::Error, side);
    }
}

void MiniEvent::UpdateDrum()
{
    // Until a valid position is selected, the buttons do not move it.
    if (m_current >= 1 && m_current <= InfoOf(m_type)->positions)
        MoveCurrent();

    const Hand hand = IsTriggered(kNunchukSwing)  ? Hand::Nunchuk
                      : IsTriggered(kRemoteSwing) ? Hand::Remote
                                                  : Hand::None;
    if (hand == Hand::None)
        return;

    // Hands must alternate, and an error forgets the last one. Nunchuk, Remote, Remote, Remote on
    // the target gives Score, Score, Error, Score.
    const bool good = m_current == m_target && hand != m_lastHand;
    m_lastHand = good ? hand : Hand::None;
    Push(good ? Cue::Kind::Score : Cue::Kind::Error, m_current);
}

void MiniEvent::UpdateKeyboard()
{
    MoveCurrent();
    if (!IsTriggered(kRemoteSwing) && !IsTriggered(kNunchukSwing))
        return;

    // The index moves on whether or not the key was right. It can stand at kMelodyLength here, so
    // m_melody needs an entry there too.
    const bool rightKey = m_current == m_melody[m_melodyIndex++];
    if (rightKey)
        Push(Cue::Kind::Score, m_current);

    // One error spoils the rest of the melody.
    if (!rightKey || m_melodyIndex > kMelodyLength) {
        Push(Cue::Kind::Error);
        // Parked here, the index passes the limit again at the next strike, so each later strike
        // pushes another Error.
        m_melodyIndex = kMelodyLength;
    }
}

void MiniEvent::MoveCurrent()
{
    // Positions wrap: in Drum, 4 steps forward to 1, and 1 steps back to 4. If both buttons are
    // pressed at position 2, cues for 3 and then 2 are pushed, and the position ends where it
    // began.
    const Position last = InfoOf(m_type)->positions;
    if (GetEdge(HandButton::Nunchuk)) {
        m_current = m_current < last ? m_current + 1 : 1;
        Push(Cue::Kind::UserSel, m_current);
    }
    if (GetEdge(HandButton::Remote)) {
        m_current = m_current > 1 ? m_current - 1 : last;
        Push(Cue::Kind::UserSel, m_current);
    }
}

void MiniEvent::Push(Cue::Kind kind, Position position)
{
    // When the ring is full, the new cue is dropped silently and the waiting ones stay.
    if (m_cueCount < kMaxCues)
        m_cues[(m_firstCue + m_cueCount++) % kMaxCues] = {kind, position};
}

void MiniEvent::RunCues()
{
    for (int32_t run = 0; run < kMostCuesInAFrame && m_cueCount > 0; ++run) {
        // Copied, because a script that restarts the event overwrites the first slot while this
        // cue is still in use.
        const Cue cue = m_cues[m_firstCue];
        TakeEffect(cue);
        RunScript(cue);
        // Popped only after the script, so cues that the script pushes line up behind this one.
        m_firstCue = (m_firstCue + 1) % kMaxCues;
        --m_cueCount;
    }
}

void MiniEvent::TakeEffect(const Cue& cue)
{
    // Before the cue's script: finishing after "End" would end at once an event that the script starts anew.
    if (cue.kind == Cue::Kind::End) {
        m_state = State::Finished;
    } else if (m_type != GameType::Keyboard) {
        m_armed |= cue.kind == Cue::Kind::GameSel;
    } else if (cue.kind == Cue::Kind::GameSel && m_melodyIndex < kMelodyLength) {
        // Before arming, GameSel cues record the melody: 3, 5, 2 fill its first three entries, and
        // the rest keep their filler. The first UserSel then arms the event and rewinds the index,
        // so the player answers from the first note. As input needs arming, that UserSel comes
        // from a SelectCurrent command.
        m_melody[m_melodyIndex++] = cue.position;
    } else if (cue.kind == Cue::Kind::UserSel && !m_armed) {
        m_armed = true;
        m_melodyIndex = 0;
    }
}

void MiniEvent::RunScript(const Cue& cue) const
{
    using enum Cue::Kind;
    const bool alone = cue.kind == Start || cue.kind == End || (cue.kind == Error && m_type == GameType::Keyboard);
    const Position position = alone ? 0 : cue.position;
    // Commands pass positions on unchecked, so this is where one outside the table is stopped. The
    // cue has already taken effect by then.
    if (cue.kind == Nothing || position < 0 || position > kMostPositions)
        return;
    if (GScript* script = m_scripts[static_cast<size_t>(cue.kind)][static_cast<size_t>(position)])
        script->ExecuteScript(nullptr, nullptr);
}
