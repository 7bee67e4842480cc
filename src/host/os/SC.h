/*
 * Answers the console's menu settings from the host's current settings, which are looked up again
 * on each call. Nothing is stored here.
 */
#pragma once

#include "host/Settings.h"

#include <cstdint>

// The settings that a console keeps in its own menu.

using SCLanguage = host::Language;
enum class SCAspectRatio : uint8_t { Standard, Wide };
enum class SCSoundMode : uint8_t { Mono, Stereo, Surround };

inline SCLanguage SCGetLanguage()
{
    return host::CurrentSettings().language;
}

inline SCAspectRatio SCGetAspectRatio()
{
    return host::CurrentSettings().widescreen ? SCAspectRatio::Wide : SCAspectRatio::Standard;
}

inline bool SCGetProgressiveMode()
{
    // Progressive mode follows from the television standard alone; there is no separate setting
    // for it.
    return host::CurrentSettings().tv == host::TvStandard::Ntsc;
}

inline SCSoundMode SCGetSoundMode()
{
    return SCSoundMode::Stereo;
}
