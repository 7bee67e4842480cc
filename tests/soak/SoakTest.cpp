// The ordeals at full length, for ./check soak.

#include "tests/play/Ordeals.h"
#include "tests/support/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSeeds = 4;
constexpr double kTwoHours = 2 * 60 * 60;

using RandomPlay = testing::TestWithParam<uint32_t>;

TEST_P(RandomPlay, LeavesAWayBackAndNoLeak)
{
    PlayAtRandom(GetParam(), kTwoHours / kSeeds);
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomPlay, testing::Range(1u, 1 + kSeeds));

TEST(KilledSave, LeavesTheOldOneOrTheNew)
{
    KillAcrossASave(200);
}

std::vector<std::string> FilesOfTheSampleDisc()
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SampleDiscFolder())) {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(SampleDiscFolder()));
    }
    std::ranges::sort(files);
    return files;
}

using DamagedDisc = testing::TestWithParam<std::string>;

TEST_P(DamagedDisc, Missing)
{
    PlayWithDamagedFile(GetParam(), Damage::Missing);
}

TEST_P(DamagedDisc, Halved)
{
    PlayWithDamagedFile(GetParam(), Damage::Halved);
}

TEST_P(DamagedDisc, Scrambled)
{
    PlayWithDamagedFile(GetParam(), Damage::Scrambled);
}

TEST_P(DamagedDisc, Speckled)
{
    PlayWithDamagedFile(GetParam(), Damage::Speckled);
}

INSTANTIATE_TEST_SUITE_P(File, DamagedDisc, testing::ValuesIn(FilesOfTheSampleDisc()));

/// The scene table, the scenes and their scripts, which all start with a name or a count: zeroed or with their bytes
/// the other way round, none of them can pass for a file that is whole.
std::vector<std::string> FilesOfTheScenes()
{
    std::vector<std::string> files = FilesOfTheSampleDisc();
    std::erase_if(files, [](const std::string& file) {
        return !file.starts_with("DATA_WII/SCENES/") && !file.starts_with("DATA_WII/SCRIPTS/");
    });
    return files;
}

using DamagedScene = testing::TestWithParam<std::string>;

TEST_P(DamagedScene, Zeroed)
{
    PlayWithDamagedFile(GetParam(), Damage::Zeroed);
}

TEST_P(DamagedScene, Swapped)
{
    PlayWithDamagedFile(GetParam(), Damage::Swapped);
}

INSTANTIATE_TEST_SUITE_P(File, DamagedScene, testing::ValuesIn(FilesOfTheScenes()));

}  // namespace
