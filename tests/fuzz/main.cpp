// fuzzer --list                         names the targets
// fuzzer --seed TARGET FOLDER DISC      puts the target's seeds in the folder, some of them from that sample disc
// fuzzer --target=TARGET [ARGUMENT...]  is libFuzzer's command line

#include "tests/fuzz/SmallDisc.h"
#include "tests/fuzz/Targets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

/// A larger seed would take too long to run, and be changed almost only in its texels and samples.
constexpr uintmax_t kLargestSeed = 512 << 10;

const Target* g_target = nullptr;

const Target& TargetNamed(std::string_view name)
{
    const auto target = std::ranges::find(Targets(), name, &Target::name);
    if (target == Targets().end()) {
        std::fprintf(stderr, "Name one of the targets that --list gives.\n");
        std::exit(2);
    }
    return *target;
}

void WriteSeeds(const Target& target, const fs::path& folder, const fs::path& sampleDisc)
{
    std::vector<disc::Bytes> seeds;
    if (target.moreSeeds) {
        Console& console = Console::Get();
        seeds = target.moreSeeds();
        console.Clear();
    }
    for (const DiscFile& file : SmallDisc()) {
        if (target.file && file.path == target.file)
            seeds.push_back(file.bytes);
    }

    fs::create_directories(folder);
    for (int number = 0; const disc::Bytes& seed : seeds) {
        std::ofstream(folder / ("seed-" + std::to_string(number++)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), std::ssize(seed));
    }
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(sampleDisc)) {
        const std::string path = file.path().lexically_relative(sampleDisc);
        if (target.samples && path.find(target.samples) != path.npos && file.is_regular_file() &&
            file.file_size() <= kLargestSeed)
            fs::copy_file(file, folder / file.path().filename(), fs::copy_options::overwrite_existing);
    }
}

/// Whether more blocks of the game's own heaps are in use afterwards.
bool UseLeavesBlocks(const Target& target, Input input)
{
    Console& console = Console::Get();
    const int32_t before = Console::BlocksInUse();
    if (target.file)
        console.data.Write(target.file, input);
    target.use(input);
    console.Clear();
    return Console::BlocksInUse() > before;
}

void Run(const Target& target, Input input)
{
    if (!target.needsConsole)
        return target.use(input);

    // A service may keep what it allocates the first time; a leak goes on.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!UseLeavesBlocks(target, input))
            return;
    }
    std::fprintf(stderr, "This input leaks blocks of the game's heaps.\n");
    std::abort();
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace fuzz;
    constexpr std::string_view kTargetOption = "--target=";
    const std::vector<std::string_view> arguments(*argv + 1, *argv + *argc);
    const std::string_view first = arguments.empty() ? "" : arguments[0];

    if (first == "--list") {
        for (const Target& target : Targets())
            std::puts(target.name);
        std::exit(0);
    }
    if (first == "--seed" && arguments.size() == 4) {
        WriteSeeds(TargetNamed(arguments[1]), arguments[2], arguments[3]);
        std::exit(0);
    }
    g_target = &TargetNamed(first.starts_with(kTargetOption) ? first.substr(kTargetOption.size()) : "");
    if (g_target->needsConsole)
        Console::Get().RunFrame();  // The first frame is slow, which no input should be blamed for.
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Run(*fuzz::g_target, {data, size});
    return 0;
}
