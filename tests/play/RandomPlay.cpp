#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/loading/GLoadScene.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/ui/ZRUI.h"
#include "tests/play/IdleDriver.h"
#include "tests/play/Ordeals.h"
#include "tests/play/SampleGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

namespace {

using disc::game::Menu;

constexpr double kLongestOuting = 240;  // seconds; enough for a whole song
constexpr double kLongestWayBack = 600;

/// One of the commands, which are separated by commas, comes about every `interval` seconds.
struct Habit {
    double interval;
    std::string_view commands;
};

constexpr Habit kLanes{0.1, "tap Q,tap E,tap A,tap D,tap U,tap O,tap J,tap L"};
constexpr Habit kForwards{0.4, "tap Return,tap Return,tap Return,tap Space,tap Down,tap Right"};
constexpr Habit kAnyKey{0.25, "tap Return,tap Space,tap Up,tap Down,tap Left,tap Right,tap Escape,tap P,tap Left Shift,"
                              "tap Right Shift,down Return,down Down,down Q,down L"};
constexpr Habit kHome{3, "tap H"};
constexpr Habit kMischief{1.5, "unplug 1,unplug 2,plug 1,plug 2,plug 3,unplug 3,eject,insert"};
constexpr Habit kRepair{0.3, "plug 1,plug 2,insert,up Return,up Down,up Q,up L"};
constexpr Habit kBackwards{0.4, "tap Escape,tap Escape,tap Escape,tap Escape,tap Return,tap Space,tap Up"};

/// What the player does for a while.
using Mood = std::vector<Habit>;
const Mood kMoods[] = {
    {kForwards, kLanes, kRepair},
    {kForwards, kLanes, kRepair, {15, kMischief.commands}},
    {kAnyKey, kRepair},
    {{1.5, "tap H,tap H,tap P,tap Return"}, kLanes, kMischief, kRepair},
    {kAnyKey, kForwards, kLanes, kHome, kMischief, kRepair},
};
const Mood kHomesick = {kBackwards, kRepair};
const Mood kResting = {{0.03, kRepair.commands}};

size_t BytesInUse(const ZRMemory& heap)
{
    size_t bytes = 0;
    for (int32_t tag = 0; tag < ZRMemory::kTagCount; ++tag)
        bytes += heap.GetRequestedBytes(tag);
    return bytes;
}

/// Acts from an interrupt, so as to reach the screens that run frames of their own as well.
class Monkey {
public:
    explicit Monkey(uint32_t seed) : m_random(seed) {}

    uint32_t Pick(size_t count) { return m_random() % count; }

    void Take(const Mood& mood)
    {
        m_mood = &mood;
        m_deadline = SampleGame::Now() + 2 * kLongestWayBack;
        m_timer.Raise();
    }

private:
    static constexpr double kTick = 0.01;

    void Act()
    {
        if (SampleGame::Now() > m_deadline) {
            std::fputs("a screen holds the game for good\n", stderr);
            std::abort();
        }
        for (const Habit& habit : *m_mood) {
            if (Pick(static_cast<size_t>(habit.interval / kTick)) == 0)
                Run(PickFrom(habit.commands));
        }
        m_timer.RaiseAfter(host::SecondsToTicks(kTick));
    }

    std::string_view PickFrom(std::string_view list)
    {
        for (uint32_t skipped = Pick(std::ranges::count(list, ',') + 1); skipped > 0; --skipped)
            list.remove_prefix(list.find(',') + 1);
        return list.substr(0, list.find(','));
    }

    /// Leaks show in a long life, so the Home menu's Restart and Quit are left alone.
    static void Run(std::string_view command)
    {
        if (g_App->ui->IsClosed() || !(command.ends_with("Down") || command.ends_with("Right")))
            host::RunCommand(command);
    }

    std::mt19937 m_random;
    const Mood* m_mood = nullptr;
    double m_deadline = 0;
    host::Interrupt m_timer{[](void* self) { static_cast<Monkey*>(self)->Act(); }, this};
};

class RandomPlay {
public:
    /// The renderer makes its lists of lights and shadows for the first stage, and keeps them.
    explicit RandomPlay(uint32_t seed) : m_monkey(seed)
    {
        m_game.EnterSong(disc::catalogue::kSongs[0], {disc::catalogue::Difficulty::Easy});
    }

    void Wander(double seconds)
    {
        for (const double end = SampleGame::Now() + seconds; SampleGame::Now() < end;) {
            m_monkey.Take(kMoods[m_monkey.Pick(std::size(kMoods))]);
            PlayUntil([] { return false; }, std::min<double>(5 + m_monkey.Pick(90), end - SampleGame::Now()));
        }
    }

    /// If there is no way, this leaves a picture in the working directory.
    bool ReturnToTitle()
    {
        const auto isThere = [] { return SampleGame::Shows(Menu::Title) && !g_App->paused && g_App->ui->IsClosed(); };
        m_monkey.Take(kHomesick);
        if (PlayUntil(isThere, kLongestWayBack))
            return true;
        m_driver.reset();
        m_game.Wait(0.1);
        host::RunCommand("shot stuck.png");
        return false;
    }

    /// The menus are entered anew, since a page that has been opened keeps its texts laid out.
    void ExpectHeapsAsFreeAsAtFirst()
    {
        m_monkey.Take(kResting);
        m_game.Wait(3);
        SampleGame::Write(disc::game::kMenu, static_cast<int>(Menu::Title));
        GChangeScene(disc::game::kMenuScene);
        m_game.Wait(1);

        ++m_heapChecks;
        const std::pair used{BytesInUse(*g_App->mainHeap), BytesInUse(*g_App->secondHeap)};
        const std::string scene = g_pWorldRoot->GetName();
        EXPECT_EQ(used, m_firstUse.try_emplace(scene, used).first->second) << scene << " at " << SampleGame::Now();
    }

    void Summarise() const
    {
        for (const auto& [place, frames] : m_frames)
            std::printf("%8d frames in %s\n", frames, place.c_str());
        std::printf("%.0f seconds of virtual time; the heaps were measured at the title %d times\n", SampleGame::Now(),
                    m_heapChecks);
    }

private:
    bool PlayUntil(const std::function<bool()>& condition, double seconds)
    {
        const auto afterEachFrame = [&] {
            g_App->quit = false;
            ++m_frames[g_App->ui->IsClosed() ? g_pWorldRoot->GetName() : "the Home menu"];
            return condition();
        };
        return m_game.WaitUntil(afterEachFrame, seconds);
    }

    std::optional<IdleDriver> m_driver{std::in_place};
    SampleGame m_game;
    Monkey m_monkey;
    std::map<std::string, std::pair<size_t, size_t>> m_firstUse;  ///< For each shape of the menus.
    std::map<std::string, int> m_frames;
    int m_heapChecks = 0;
};

void PlayOutings(uint32_t seed, double seconds)
{
    RandomPlay play(seed);
    play.ExpectHeapsAsFreeAsAtFirst();
    while (SampleGame::Now() < seconds) {
        play.Wander(std::min(kLongestOuting, seconds - SampleGame::Now()));
        ASSERT_TRUE(play.ReturnToTitle()) << "no way on in " << g_pWorldRoot->GetName() << " at " << SampleGame::Now();
        play.ExpectHeapsAsFreeAsAtFirst();
    }
    play.Summarise();
}

}  // namespace

void PlayAtRandom(uint32_t seed, double seconds)
{
    // Outside host::Run, a console that is turned off would end the test with a success.
    const host::Ending ending = host::Run([&] { PlayOutings(seed, seconds); });
    if (ending.cause != host::Ending::Cause::Returned) {
        std::fputs("the console was turned off\n", stderr);
        std::abort();
    }
}
