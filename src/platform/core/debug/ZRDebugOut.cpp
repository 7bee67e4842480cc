#include "platform/core/debug/ZRDebugOut.h"

#include "graphics/font/ZRFont.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr const char* kFocusName = "DebugMenu";

}  // namespace

void ZRDebugOut::Init()
{
    g_App->inputManager->CreateNewFocus(kFocusName);
}

void ZRDebugOut::Shutdown()
{
    g_App->inputManager->DeleteFocus(kFocusName);
}

void ZRDebugOut::SetScale(float x, float y)
{
    g_App->font->DSetScale(x, y);
}

void ZRDebugOut::PrintfXY_HAL(int32_t x, int32_t y, uint32_t colour, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    g_App->font->DSetColor(colour);
    g_App->font->DPrintfXY(text, static_cast<float>(x), static_cast<float>(y));
}
