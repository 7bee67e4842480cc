#pragma once

#include "platform/core/AppSettings.h"

#include <span>

/// The settings that the arguments after the program's name ask for.
///
/// An option's first character may be anything, and its case does not matter. An argument that names no option is
/// ignored, and so is an option that is short of values.
AppSettings ReadCommandLine(std::span<const char* const> arguments);
