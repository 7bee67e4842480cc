#pragma once

#include "platform/core/Language.h"

/// Both are ISO 8859-1. The short one has to fit the save's banner, which holds 31 characters.
struct GameTitle {
    const char* full;
    const char* brief;
};

/// English for a language that the title has not been translated into.
const GameTitle& GetGameTitle(Language language);
