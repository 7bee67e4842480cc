#pragma once

// The memory behind the system-memory library, as tests set it up. Both settings last for the session.

#include <cstdint>

namespace host {

/// The title's share of system memory. The real file system's free space is a limit too.
struct SystemMemoryQuota {
    uint32_t blocks = 32768;
    uint32_t files = 4096;
};

void SetSystemMemoryQuota(SystemMemoryQuota quota);

/// A failing chip: reads, writes, closes and deletions answer this NAND_RESULT code until it is set back to 0.
void SetSystemMemoryFault(int32_t result);

}  // namespace host
