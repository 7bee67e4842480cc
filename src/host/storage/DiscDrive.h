#pragma once

// The drive behind the disc library, as the program's start-up, scripts and tests work it.

#include <string_view>

namespace host {

enum class DiscCondition { Readable, Ejected, WrongDisc, Unreadable };

/// Makes `folder` the disc; false when there is no such folder. A disc path may start with `folder`, spelled just as
/// it is here, and then names the same file as without it.
bool LoadDisc(std::string_view folder);

/// Reads wait while the disc is not readable, and go on when it is again.
void SetDiscCondition(DiscCondition condition);

}  // namespace host
