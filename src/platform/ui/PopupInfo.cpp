/*
 * Stores an option's id and text at one shared index, so both arrays stay parallel.
 */
#include "platform/ui/PopupInfo.h"

#include "platform/util/String.h"

void _PopupInfo::AddOption(int8_t id, const char* text)
{
    if (optionCount == kMaxOptions)
        return;
    optionIds[optionCount] = id;
    String::Copy(options[optionCount++], text);
}
