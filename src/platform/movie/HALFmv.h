#pragma once

#include "platform/movie/ThpPlayer.h"

/// This console's movies are THP files, and its back end is their player.
class HALFmv : public ThpPlayer {
public:
    static constexpr const char* kExtension = ".THP";
};
