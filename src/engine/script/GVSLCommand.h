#pragma once

#include <span>

class GActionCall;

/// An action. A condition gives its answer; a command gives true, also when it found nothing to act on.
using GActionFunc = bool (*)(const GActionCall& call);

/// The keyword by which scripts call an action.
struct GVSLCommand {
    const char* name = nullptr;
    GActionFunc handler = nullptr;
};

/// The keywords of one family of actions.
using GActionTable = std::span<const GVSLCommand>;
