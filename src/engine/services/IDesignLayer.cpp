#include "engine/services/IDesignLayer.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kLongestMessage = 1024;

}  // namespace

void IDesignLayer::PrintToErrorLog(const char*) const {}

void IDesignLayer::DebugMsgf(const char* format, ...) const
{
    // The line is made as the tools would take it, and then dropped.
    char message[kLongestMessage];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
}
