/*
 * Plays the sample game from a disc on which one file is damaged, and checks that the program ends
 * in good order. PlayWithDamagedFile builds the disc in a temporary folder, then runs the tour in
 * a child process, so that a crash or an endless loop ends only the child. The verdict is the
 * child's exit code together with what it wrote to its error stream. File names are expected in
 * capitals, since the tour and the checks search them for marks in capitals.
 */
#include "engine/core/loading/GLoadScene.h"
#include "platform/core/AppSettings.h"
#include "tests/play/IdleDriver.h"
#include "tests/play/Ordeals.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Playthrough.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

using namespace disc::catalogue;
using namespace disc::game;

constexpr rlim_t kLongestSpin = 120;  // seconds of the processor's
constexpr double kWholeOpening = 7;

std::string InCapitals(std::string text)
{
    // toupper is undefined for negative values, hence the unsigned char.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

void Spoil(std::string& bytes, Damage damage, std::mt19937 random)
{
    constexpr int kSpecks = 24;
    if (damage == Damage::Halved)
        bytes.resize(bytes.size() / 2);
    if (damage == Damage::Scrambled)
        std::ranges::generate(bytes, random);
    if (damage == Damage::Zeroed)
        std::ranges::fill(bytes, '\0');
    // Turns each whole group of four bytes around. Of 10 bytes, the last two stay as they are.
    for (size_t word = 3; damage == Damage::Swapped && word < bytes.size(); word += 4)
        std::reverse(bytes.begin() + word - 3, bytes.begin() + word + 1);
    for (int speck = 0; damage == Damage::Speckled && speck < kSpecks; ++speck) {
        // Specks crowd towards the start of the file. In 10,000 bytes a draw of 0.25 gives depth
        // 0.5 and index 99, so about a quarter of them fall into the first hundred bytes.
        const double depth = std::sqrt(std::generate_canonical<double, 32>(random));
        bytes[static_cast<size_t>(std::pow(bytes.size(), depth)) - 1] = static_cast<char>(random());
    }
}

/// The other files are links to the sample disc's.
void MakeDamagedDisc(const TempFolder& disc, const std::string& file, Damage damage)
{
    // The iterator yields a directory before its contents, so the parent of each link already
    // exists.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SampleDiscFolder())) {
        const fs::path place = disc.Path() / entry.path().lexically_relative(SampleDiscFolder());
        if (entry.is_directory())
            fs::create_directory(place);
        else
            fs::create_symlink(entry.path(), place);
    }
    std::string bytes = disc.ReadText(file);
    // This removes the link and not its target. Without it, the write below would go through the
    // link into the sample disc itself.
    ASSERT_TRUE(fs::remove(disc.Path(file)));
    // Seeded by the file's name, so a failure can be repeated with the same damage.
    std::seed_seq seed(file.begin(), file.end());
    Spoil(bytes, damage, std::mt19937(seed));
    if (damage != Damage::Missing)
        disc.Write(file, bytes);
}

// Whether the program has to name the file in its output. A few specks may change nothing that is
// checked, and the two text files count only when they are missing.
bool MustBeNoticed(const std::string& file, Damage damage)
{
    const bool isNeverInterpreted = file.ends_with("/HOME.CSV") || file.ends_with("/CONFIG.TXT");
    return damage == Damage::Missing || (damage != Damage::Speckled && !isNeverInterpreted);
}

/// A way through the game that needs the file, going by what its name says.
class Tour {
public:
    explicit Tour(std::string file) : m_file(std::move(file)) {}

    void Take(const std::string& discFolder, const std::string& saveFolder) const
    {
        const bool wide = Says("WIDE") || Says("16X9");
        g_AppSettings.widescreen = wide;
        g_AppSettings.language = Says("DUT") ? "dutch" : "";  // a Dutch console alone plays in English
        const IdleDriver driver;
        SampleGame game(
            {.discFolder = discFolder, .saveFolder = saveFolder, .widescreen = wide, .language = Language()},
            Says("OPEN") ? kWholeOpening : 1);
        SampleGame::Write(Stat("TvScr"), wide);
        SampleGame::Write(Stat("miEvent"), Says("_MINI"));
        game.Tap("H H", 1);
        SampleGame::Write(kMenu, static_cast<int>(Menu::Saving));
        game.Wait(0.5);
        game.Tap("Return", 2.75);
        game.Tap("Return");

        const Song& song = ChosenSong();
        const Difficulty difficulty = Says("_EASY")     ? Difficulty::Easy
                                      : Says("_NORMAL") ? Difficulty::Normal
                                                        : Difficulty::Hard;
        if (Says("DUET") || Says("PADS"))
            game.EnterSong(song, {difficulty, difficulty});
        else
            game.EnterSong(song, {difficulty});
        // A stream is heard to its end and 5 seconds beyond; other files need only the song's
        // first 5 seconds.
        game.PlayUntil(Says(".ADP") ? song.Length() + 5 : 5);
        GChangeScene(kMenuScene);
        game.Wait(Says("MENU.ADP") ? 45 : 0.5);
    }

private:
    // Searches the whole path, so a mark in a folder's name counts too.
    bool Says(const std::string& word) const { return m_file.find(word) != std::string::npos; }

    host::Language Language() const
    {
        using enum host::Language;
        const std::pair<const char*, host::Language> marks[] = {
            {"JAP", Japanese}, {"HOMEBTN.ARC", Japanese}, {"GER", German}, {"FRE", French}, {"FRA", French},
            {"SPA", Spanish},  {"ITA", Italian},          {"DUT", Dutch},  {"NED", Dutch},
        };
        // The first mark found wins, so the order of the table matters.
        const auto* mark = std::ranges::find_if(marks, [this](const auto& mark) { return Says(mark.first); });
        return mark != std::end(marks) ? mark->second : English;
    }

    const Song& ChosenSong() const
    {
        const auto* song =
            std::ranges::find_if(kSongs, [this](const Song& song) { return Says(InCapitals(song.name)); });
        return song != kSongs.end() ? *song : kSongs.back();
    }

    std::string m_file;
};

/// Ends the process with 0 when the tour is over, or when the program has given up in good order.
[[noreturn]] void TakeTour(const std::string& file, const TempFolder& disc, const TempFolder& scratch)
{
    // Processor time, not time on the clock: a tour stuck in a loop is killed by a signal, which
    // is no exit with code 0.
    const rlimit limit{kLongestSpin, kLongestSpin};
    setrlimit(RLIMIT_CPU, &limit);
    setenv("TMPDIR", scratch.Path().c_str(), 1);  // a tour that is cut off removes no folders

    const host::Ending ending = host::Run([&] { Tour(file).Take(disc.Path(), scratch.Path("saves")); });
    // Leaves at once, without exit handlers or static destructors. An ending for any other cause
    // gives 2, which fails the test.
    std::_Exit(ending.cause == host::Ending::Cause::Returned || ending.cause == host::Ending::Cause::Failure ? 0 : 2);
}

}  // namespace

void PlayWithDamagedFile(const std::string& file, Damage damage)
{
    const TempFolder disc, scratch;
    ASSERT_NO_FATAL_FAILURE(MakeDamagedDisc(disc, file, damage));
    // The expression must match the entire output: exactly one line that contains the file's name,
    // or anything at all where no notice is required.
    const std::string said =
        MustBeNoticed(file, damage) ? "[^\n]*" + fs::path(file).filename().string() + "[^\n]*\n" : ".*";
    EXPECT_EXIT(TakeTour(file, disc, scratch), testing::ExitedWithCode(0),
                testing::ResultOf(InCapitals, testing::MatchesRegex(said)));
}
