/*
 * Passes font calls to the application's shared font, so a font or scale set here also holds for
 * that font's other users.
 */
#include "engine/services/IFontMan.h"

#include "graphics/font/ZRFont.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Saturate.h"

#include <iterator>

namespace {

constexpr uint32_t g_iFontFormats[] = {0x1000};

}  // namespace

void IFontMan::SetFont(std::string_view name) const
{
    g_App->font->SetFont(name);
}

void IFontMan::SetScale(float x, float y, float z) const
{
    g_App->font->SetScale(x, y, z);
}

int32_t IFontMan::GetStringWidth(std::string_view text) const
{
    return Saturate(g_App->font->GetStringWidth(text));
}

int32_t IFontMan::GetYAdvance() const
{
    return Saturate(g_App->font->GetYAdvance());
}

int32_t IFontMan::GetHeight() const
{
    return Saturate(g_App->font->GetHeight());
}

uint32_t IFontMan::GetFormatFromMap(int32_t index) const
{
    // The range is tested before the read: index 0 gives 0x1000, while 1 or -1 gives 0.
    return index >= 0 && index < std::ssize(g_iFontFormats) ? g_iFontFormats[index] : 0;
}
