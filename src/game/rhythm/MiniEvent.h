#pragma once

#include <array>
#include <cstdint>

class GScript;

/// A short game within a song. Scripts steer it with commands, and it answers by running Global scripts with names
/// such as "MiniDrum_Score3_z4", which do all the presenting.
class MiniEvent {
public:
    /// Scripts store these numbers, and those of the commands.
    enum class GameType : int32_t {
        Mix,       ///< Answer with the hand of the side that is shown: 1 is the remote's, 2 the Nunchuk's.
        Drum,      ///< Move to the target among four pads, and strike it with each hand in turn.
        Keyboard,  ///< Watch up to four of eight keys, and play them back.
    };

    enum class Command : int32_t { Start, End, SelectTarget, SelectCurrent, SetErrorLimit };

    /// A side, a pad or a key, from 1. Any other number is allowed, and has no scripts.
    using Position = int32_t;

    MiniEvent() = default;
    MiniEvent(const MiniEvent&) = delete;
    MiniEvent& operator=(const MiniEvent&) = delete;
    ~MiniEvent();

    /// Begins an event, in place of any that is under way, with the Global scripts of its type that exist now. It
    /// waits for its Start command.
    void Init(GameType type);

    /// The scripts that a command calls for run in the next Update. `value` is the limit of SetErrorLimit.
    void SendCommand(Command command, int32_t value, Position position);

    /// Judges the first player's input, and runs the scripts that are waiting.
    void Update();

    bool IsActive() const { return m_active; }

    /// The first player's input. Each bit of `mask` that is set asks for a swing or a press, and a line of
    /// kInputTests applies when all its bits are asked for: true when any line that applies saw its input.
    static bool IsTriggered(uint32_t mask);

    // Masks of IsTriggered.
    static constexpr uint32_t kNunchukSwing = 0x1000;  ///< Without its button.
    static constexpr uint32_t kRemoteSwing = 0x0100;   ///< Without its button.
    static constexpr uint32_t kNunchukPress = 0x0010;
    static constexpr uint32_t kRemotePress = 0x0001;
    static constexpr uint32_t kNunchukHand = kNunchukSwing | kNunchukPress;
    static constexpr uint32_t kRemoteHand = kRemoteSwing | kRemotePress;

private:
    enum class State { Idle, Running, Finished };
    enum class Hand { None, Nunchuk, Remote };

    /// What is waiting to be shown.
    struct Cue {
        enum class Kind { Nothing, Start, End, Score, Error, UserSel, GameSel };

        Kind kind = Kind::Nothing;
        Position position = 0;
    };

    static constexpr int32_t kMaxCues = 8;
    static constexpr int32_t kMelodyLength = 4;
    static constexpr int32_t kNoErrorLimit = 9999999;
    static constexpr int32_t kMostPositions = 8;

    /// By the kind of cue: the script without a position, and those of positions 1 to kMostPositions.
    using Scripts = std::array<std::array<GScript*, kMostPositions + 1>, 7>;

    void UpdateMix();
    void UpdateDrum();
    void UpdateKeyboard();
    void MoveCurrent();

    /// A cue that finds no room is dropped.
    void Push(Cue::Kind kind, Position position = 0);
    void RunCues();
    void TakeEffect(const Cue& cue);
    void RunScript(const Cue& cue) const;
    void FindScripts();

    bool m_active = false;
    bool m_armed = false;  ///< Input counts only once the player has been given something to do.
    GameType m_type = GameType::Mix;
    State m_state = State::Idle;

    std::array<Cue, kMaxCues> m_cues;  ///< A ring.
    int32_t m_firstCue = 0;
    int32_t m_cueCount = 0;

    Scripts m_scripts{};

    Position m_target = 0;
    Position m_current = 0;
    int32_t m_lastValue = 0;  ///< Of the last SelectTarget. The scripts hear of it only through the position.
    int32_t m_errors = 0;     ///< Only the mix game counts them.
    int32_t m_errorLimit = kNoErrorLimit;

    Hand m_lastHand = Hand::None;                        ///< That struck the right pad.
    std::array<Position, kMelodyLength + 1> m_melody{};  ///< A strike too many is compared with the last of these.
    int32_t m_melodyIndex = 0;                           ///< Keys shown so far, and then keys played.
};

/// The event of the one-player game that was registered last; null when that game is gone.
inline MiniEvent* gMiniEvent = nullptr;

/// Registers the keywords that start mini events and send them commands.
void miniEventRegisterActions();
