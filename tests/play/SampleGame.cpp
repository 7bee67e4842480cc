/*
 * Runs the whole application on the sample disc within the calling process and plays it through
 * key taps. The constructor starts the application and taps Return until the title shows; after
 * that the game advances in Frame, which the waits, taps and play loops call. Frame also notes
 * when the last frame began, and the arrivals of notes are reckoned from that moment. Each tap
 * goes into a script as well, with its time, so that another run can repeat it. The application
 * lives in globals, so one SampleGame has to be destroyed before the next is made.
 */
#include "tests/play/SampleGame.h"

#include "app/Boot.h"
#include "disc/sample/game/Pictures.h"
#include "engine/core/loading/GLoadScene.h"
#include "engine/objects/view/GCamera.h"
#include "game/rhythm/GNote_BOP.h"
#include "host/Script.h"
#include "host/os/Clock.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRMemCard.h"
#include "tests/play/IdleDriver.h"
#include "tests/support/Playthrough.h"
#include "tests/support/engine/TestScene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace disc::catalogue;

constexpr double kFrame = 1 / 59.94;
constexpr const char* kLeaveStrapScreen = "3 tap Return\n";

ZRApp g_app;
double g_frameStart = 0;

host::Settings WithSampleDisc(host::Settings settings)
{
    if (settings.discFolder.empty())
        settings.discFolder = SampleDiscFolder();
    // Replaces any script that was passed in. Its first tap is also what m_script begins with, so
    // a replay makes that tap at the same time.
    settings.script = std::string(kLeaveStrapScreen) + "100000 power";
    return settings;
}

bool IsSaveServiceBusy()
{
    return g_App->memCard->GetOperation() != _MEMCARD_OPERATION::None;
}

template <class View>
void GatherNote(GObject& object, std::vector<SampleGame::Note>& notes)
{
    if (const View view{object}; view && view.Data().hittable) {
        const NoteRecord& note = view.Data();
        // Progress belongs to the last frame, so the rest of the way counts from that frame's
        // start and not from now: at a progress of 0.75, a quarter of kLeadTime is left.
        notes.push_back({note.player, note.track, g_frameStart + (1.0 - note.progress) * kLeadTime});
    }
}

}  // namespace

SampleGame::SampleGame(host::Settings settings, double opening)
    : console(WithSampleDisc(settings)), drawn(!settings.unattended || IdleDriver::Exists()),
      m_script(kLeaveStrapScreen)
{
    StartApplication(g_app);
    Wait(opening);

    // Whatever comes before the title, a save's dialog included, ends with this key.
    for (int press = 0; press < 20 && (!Shows(Menu::Title) || IsSaveServiceBusy()); ++press) {
        Tap("Return", 1);
    }
}

SampleGame::~SampleGame()
{
    // Shutdown comes first, while the globals still stand; they are then cleared so that the next
    // SampleGame in this process starts afresh.
    g_app.Shutdown();
    g_app = {};
    g_App = nullptr;
    g_AppSettings = {};
}

void SampleGame::Frame()
{
    for (auto& pool : g_cameras) {
        // This only turns cameras off: setting drawn to true later does not bring back one that is
        // off already.
        for (GCamera& camera : pool)
            camera.renders = camera.renders && drawn;
    }
    RunFrame(g_app);
    g_frameStart = Now();  // a frame waits for its retrace at its start, and is drawn at once
}

void SampleGame::Wait(double seconds)
{
    WaitUntil([] { return false; }, seconds);
}

bool SampleGame::WaitUntil(const std::function<bool()>& condition, double seconds)
{
    // The condition is tested before the time, so one that holds already costs no frame, and one
    // met by the last frame still counts.
    for (const double end = Now() + seconds; !condition() && Now() < end;)
        Frame();
    return condition();
}

void SampleGame::Press(const std::string& key)
{
    host::RunCommand("tap " + key);
    m_script += std::to_string(Now() + kFrame / 4) + " tap " + key + "\n";  // before the next frame reads it
}

void SampleGame::Tap(const std::string& keys, double moment)
{
    std::istringstream list(keys);
    for (std::string key; list >> key; Wait(moment))
        Press(key);
}

void SampleGame::GoToMainMenu()
{
    Tap("Return Return Return");
    EXPECT_TRUE(Shows(Menu::Main));
}

void SampleGame::StartSong(const Song& song, std::initializer_list<Difficulty> difficulties)
{
    ASSERT_TRUE(Shows(Menu::Songs));
    const auto choose = [this](const disc::scene::Attribute& choice, int value, const char* key) {
        for (int press = 0; press < 3 && Read(choice) != value; ++press)
            Tap(key);
        Tap("Return");
    };
    choose(disc::game::kSong, song.id, "Right");
    for (int player = 0; const Difficulty difficulty : difficulties)
        choose(disc::game::kDifficultyOf[player++], static_cast<int>(difficulty), "Down");

    ASSERT_TRUE(WaitUntil([] { return IsInSong() && TestScene::Int("game", "pActive"); }, 5));
    m_songStart = g_frameStart;
}

void SampleGame::EnterSong(const Song& song, std::initializer_list<Difficulty> difficulties)
{
    using namespace disc::game;
    const bool duet = difficulties.size() == 2;
    if (duet)
        Tap("J");  // connects the second remote
    Write(kIsDuet, duet);
    Write(kSong, song.id);
    for (int player = 0; const Difficulty difficulty : difficulties)
        Write(kDifficultyOf[player++], static_cast<int>(difficulty));
    const Shape shape = host::CurrentSettings().widescreen ? Shape::Wide : Shape::Standard;
    GChangeScene(Screen::NameFor(SongSceneName(song, duet), shape));
    Frame();
    m_songStart = Now();
}

void SampleGame::HitDueNotes()
{
    for (const Note& note : Notes()) {
        const double read = Now() + kFrame;
        // A key pressed now is read by the next frame, so a note is hit now if its moment lies
        // within half a frame of that reading. With 16.7 ms a frame, a note 3 ms after the reading
        // is pressed now, and one 13 ms after it is left for the next frame. The window is half
        // open, so that neighbouring frames do not both claim a note.
        if (const double wait = note.arrival + lateness[note.player] - read; wait >= -kFrame / 2 && wait < kFrame / 2)
            Press(disc::game::kLaneLooks[note.lane].keys[note.player]);
    }
}

void SampleGame::PlayUntil(double songTime)
{
    // songTime counts from the start of the song, not from this call, so time spent on taps
    // between calls does not add up.
    for (; IsInSong() && Now() < m_songStart + songTime; Frame())
        HitDueNotes();
    if (!IsInSong())
        Wait(0.5);
}

void SampleGame::AcceptSave()
{
    ASSERT_TRUE(Shows(Menu::Saving));
    // The first Return starts the save, which gets 2.75 seconds to finish; the second closes its
    // last message.
    Tap("Return", 2.75);
    Tap("Return");
}

double SampleGame::Now()
{
    return host::TicksToSeconds(host::Now());
}

int SampleGame::Read(const disc::scene::Attribute& attribute)
{
    return TestScene::Int(attribute.object, attribute.name);
}

void SampleGame::Write(const disc::scene::Attribute& attribute, int value)
{
    for (const auto root : {g_pGlobalRoot, g_pWorldRoot}) {
        if (GObject* object = root->GetObj(attribute.object))
            object->SetAttrib(attribute.name, value);
    }
}

bool SampleGame::IsInSong()
{
    return g_pWorldRoot->GetObj("game") != nullptr;
}

bool SampleGame::Shows(Menu page)
{
    return g_pWorldRoot->GetObj("book") && TestScene::Int("book", "shown") == static_cast<int>(page);
}

std::vector<SampleGame::Note> SampleGame::Notes()
{
    std::vector<Note> notes;
    for (GObject& object : g_pSpawnableRoot->GetObjectList()) {
        GatherNote<GFn_Note_BOP>(object, notes);
        GatherNote<GFn_NoteMulti_BOP>(object, notes);
    }
    return notes;
}
