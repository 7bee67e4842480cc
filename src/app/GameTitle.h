#pragma once

/// The same in every language. It has to fit into a line of the disc-error screen, and on the save's banner.
constexpr const char* kGameTitle = "Cornerbeat";
