#include "host/audio/SoundDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(SoundDevice, WithoutOneTheGameAloneSaysSoInOneLine)
{
    // No machine has a card of that number, and the sound library tells of each step of the search for it.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);
    testing::internal::CaptureStderr();
    host::OpenSoundDevice();
    host::CloseSoundDevice();
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");

    EXPECT_THAT(said, testing::StartsWith("No sound device ("));
    EXPECT_THAT(said, testing::EndsWith("): playing without sound.\n"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

}  // namespace
