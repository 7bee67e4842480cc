#pragma once

// Attempts to break the whole program. Each fails the test that calls it; tests/soak has them at full length.

#include <cstdint>
#include <string>

/// Presses random keys, pulls out remotes and ejects the disc for that many seconds of virtual time. Every few minutes
/// the keys of the menus must lead back to the title, where the heaps must be as free as they were the first time.
void PlayAtRandom(uint32_t seed, double seconds);

enum class Damage {
    Missing,
    Halved,
    Scrambled,  ///< Every byte is random.
    Speckled,   ///< A few bytes are, mostly near the start, so that the file may well load.
    Zeroed,     ///< Every byte is 0.
    Swapped,    ///< The bytes of each four are reversed, as if the file had been written in the other order.
};

/// Goes to where the game needs a file of the sample disc, which is named as in "DATA_WII/FONTS/MAINFONT.FNT". The
/// program must neither crash nor hang, and must name the file unless that is merely speckled. Then that is all it
/// says: what follows from the damage is not told of as another fault.
void PlayWithDamagedFile(const std::string& file, Damage damage);

/// Kills the program at that many points, spread over the system calls with which it replaces its save, and starts it
/// again after each. It must find the old save up to some point, and the new one from there on.
void KillAcrossASave(int points);
