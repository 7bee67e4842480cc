#pragma once

#include "disc/sample/game/Global.h"
#include "tests/support/TestHost.h"

#include <functional>

class GObject;

/// The whole program with the sample disc, inside the test's process, from the moment that its title shows. An
/// unattended one runs with its cameras off, and so many times faster than it could be drawn, unless there is an
/// IdleDriver to draw to.
class SampleGame {
public:
    using Menu = disc::game::Menu;

    /// A note on its way.
    struct Note {
        int player;
        int lane;
        double arrival;  ///< When it reaches its zone, on the host's clock.
    };

    /// `opening` is how many seconds it waits before it skips what comes before the title.
    explicit SampleGame(host::Settings settings = {}, double opening = 1);
    ~SampleGame();

    void Frame();
    void Wait(double seconds);

    /// False if that does not come about within the time.
    bool WaitUntil(const std::function<bool()>& condition, double seconds = 120);

    /// Taps each of the keys, which are separated by blanks, and leaves a moment after each.
    void Tap(const std::string& keys, double moment = 0.25);

    /// From the title, with a new profile.
    void GoToMainMenu();

    /// From the choice of songs. There is a difficulty for each player. Returns when the music starts.
    void StartSong(const disc::catalogue::Song& song, std::initializer_list<disc::catalogue::Difficulty> difficulties);

    /// From anywhere, without the menus. Returns when the scene has been entered.
    void EnterSong(const disc::catalogue::Song& song, std::initializer_list<disc::catalogue::Difficulty> difficulties);

    /// Presses the keys of the notes that arrive in the coming frame.
    void HitDueNotes();

    /// Hits every note as it arrives, until the song is over or has run for that long in all.
    void PlayUntil(double songTime = 1000);

    /// Seconds by which each player's swings are late.
    double lateness[2] = {};

    /// Answers the dialogs of a save that is on offer.
    void AcceptSave();

    static double Now();
    static int Read(const disc::scene::Attribute& attribute);

    /// Does nothing if the object is not there.
    static void Write(const disc::scene::Attribute& attribute, int value);

    static bool IsInSong();
    static bool Shows(Menu page);
    static std::vector<Note> Notes();

    /// All that has been tapped so far, for another run to do the same.
    const std::string& Script() const { return m_script; }

    const TestHost console;

    /// Whether the scenes that are entered from now on keep their cameras.
    bool drawn;

private:
    void Press(const std::string& key);

    std::string m_script;
    double m_songStart = 0;
};
