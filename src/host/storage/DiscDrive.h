#pragma once

// The drive behind the disc library, as scripts and tests work it.

#include <cstdint>
#include <vector>

namespace host {

enum class DiscCondition { Readable, Ejected, WrongDisc, Unreadable };

/// Reads wait while the disc is not readable, and go on when it is again. A session starts with it readable.
void SetDiscCondition(DiscCondition condition);

/// A transfer that the drive has made: so many bytes from that place in a file.
struct DiscTransfer {
    int32_t offset = 0;
    int32_t length = 0;

    bool operator==(const DiscTransfer&) const = default;
};

/// Lists the transfers that the drive makes while it lives, in their order. One may live at a time.
class DiscTransferLog {
public:
    DiscTransferLog();
    DiscTransferLog(const DiscTransferLog&) = delete;
    DiscTransferLog& operator=(const DiscTransferLog&) = delete;
    ~DiscTransferLog();

    std::vector<DiscTransfer> transfers;
};

}  // namespace host
