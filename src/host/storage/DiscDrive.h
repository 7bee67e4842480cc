#pragma once

// The drive behind the disc library, as scripts and tests work it.

namespace host {

enum class DiscCondition { Readable, Ejected, WrongDisc, Unreadable };

/// Reads wait while the disc is not readable, and go on when it is again. A session starts with it readable.
void SetDiscCondition(DiscCondition condition);

}  // namespace host
