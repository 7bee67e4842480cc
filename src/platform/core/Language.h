#pragma once

#include <cstdint>

/// The game's languages. The built-in text tables hold the first six, in this order.
enum class Language : uint32_t { English, French, German, Spanish, Italian, Dutch, Japanese };
