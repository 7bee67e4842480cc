/*
 * Keeps the one Home menu of the program and passes each call on to its parts: HomeMenu for state,
 * MenuArt and DrawHomeMenu for the picture, MenuSounds for sound. HBMCreate comes first, HBMInit
 * starts a run, and each frame then calls HBMCalc before drawing and updating the sound.
 */
#include "host/home/HBM.h"

#include "host/Device.h"
#include "host/home/MenuSounds.h"
#include "host/home/MenuView.h"

#include <algorithm>
#include <optional>

namespace {

struct Library {
    explicit Library(const HBMDataInfo& data) : info(data), art(data.layout) {}

    HBMDataInfo info;
    host::MenuArt art;
    host::HomeMenu menu;
    host::MenuSounds sounds;
    float halfWidth = host::HomeMenu::kHalfWidth;
};

std::optional<Library> g_library;

}  // namespace

bool HBMIsLayoutWhole(std::span<const uint8_t> layout)
{
    // MenuArt reads in order and stops at the first bad picture, so finding the last proves the
    // rest.
    return host::MenuArt(layout).Find(host::MenuPicture::QuitLabel) != nullptr;
}

bool HBMAreSoundsWhole(std::span<const uint8_t> archive)
{
    return host::MenuSounds::Holds(archive, 2);
}

bool HBMAreSpeakerSoundsWhole(std::span<const uint8_t> speakerSounds)
{
    return host::MenuSounds::Holds(speakerSounds, 1);
}

void HBMCreate(const HBMDataInfo& info)
{
    host::Attach({.stop = [] { g_library.reset(); }});
    g_library.emplace(info);
}

void HBMDelete()
{
    // MenuSounds does not free its voices on destruction, so this must precede the reset.
    HBMDeleteSound();
    g_library.reset();
}

void HBMInit()
{
    g_library->menu = {};
}

void HBMSetAdjustFlag(bool wide)
{
    // An adjustment of 1.25 widens the half from 304 to 380 units.
    g_library->halfWidth = host::HomeMenu::kHalfWidth * (wide ? g_library->info.wideAdjust : 1.0f);
}

HBMSelection HBMCalc(const HBMControllerData& controllers)
{
    return g_library->menu.Step(controllers, g_library->halfWidth);
}

void HBMStartBlackOut()
{
    g_library->menu.Choose(HBMSelection::Restart);
}

void HBMDraw()
{
    host::DrawHomeMenu(g_library->menu, g_library->art, g_library->halfWidth);
}

void HBMCreateMemorySound(std::span<const uint8_t> archive, std::span<uint8_t> memory)
{
    // If memory is too small, the clip that gets cut off stays silent.
    archive = archive.first(std::min(archive.size(), memory.size()));
    std::ranges::copy(archive, memory.begin());
    g_library->sounds.Load(memory.first(archive.size()), g_library->info.speakerSounds);
}

void HBMDeleteSound()
{
    if (g_library)
        g_library->sounds.Unload();
}

void HBMUpdateSound()
{
    if (const std::optional<host::MenuSound> sound = g_library->menu.GetSound())
        g_library->sounds.Play(*sound);
}
