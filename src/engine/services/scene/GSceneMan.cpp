/*
 * Keeps the table of scene names and a fixed set of slots, into which scenes are loaded by their
 * index in that table. Loading reads and checks the file first, and only then lets the slot
 * acquire its assets, so a bad file costs nothing but the attempt. Names are turned into indices
 * by findScene, and indices into slots by getLoadedScene; the other methods build on these two.
 * The active scene is a pointer to one of the slots, and is cleared when that slot is unloaded.
 */
#include "engine/services/scene/GSceneMan.h"

#include "engine/objects/interface/GSceneMod.h"
#include "engine/services/render/GRenderGame.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <algorithm>
#include <string>

namespace {

// A linear search that ends at the first match. It runs once for each placement that has a
// modifier ID, whenever a scene is bound.
GObject* FindModifier(int32_t id)
{
    for (const auto& pool : g_sceneMods) {
        for (const GSceneMod& modifier : pool) {
            if (modifier.owner->GetID() == id)
                return modifier.owner;
        }
    }
    return nullptr;
}

}  // namespace

/// Leaves `contents` as it was unless the whole file is good.
template <class Contents, class... Expected>
bool GSceneMan::ReadFile(const char* fileName, const char** damage, Contents& contents, Expected... expected) const
{
    const FileData data = FileReader(m_device, m_folder, fileName).ReadAll();
    if (!data) {
        LoseNamingFile();
        return false;
    }

    ByteReader in(data.Bytes());
    // Filled apart from `contents`, which is a slot's or the manager's own, so that a file that
    // fails halfway leaves no half-read scene there.
    Contents read;
    if (!read.Read(in, expected...)) {
        if (damage)
            *damage = in.Error();
        else
            ReportBadFile(fileName, in.Error());
        LoseNamingFile();
        return false;
    }
    contents = std::move(read);
    return true;
}

void GSceneMan::SetLocation(std::string_view device, std::string_view folder)
{
    String::Copy(m_device, device);
    String::Copy(m_folder, folder);
}

bool GSceneMan::loadSceneTable(const char* fileName, const char** damage)
{
    // Slots keep indices into the table, so no scene may stay loaded while the table is replaced.
    shutdown();
    return ReadFile(fileName, damage, m_table);
}

void GSceneMan::shutdown()
{
    for (GSceneStorage& slot : m_slots) {
        if (slot.IsLoaded())
            unloadScene(slot);
    }
    m_table = {};
}

int32_t GSceneMan::findScene(std::string_view name) const
{
    for (size_t index = 0; index < m_table.names.size(); ++index) {
        if (name == m_table.names[index].data())
            return static_cast<int32_t>(index);
    }
    return GSceneStorage::kNoScene;
}

bool GSceneMan::loadScene(int32_t index, bool activate)
{
    g_App->GetMainHeap()->MarkMemTrace("lsc");
    // Asked before a slot is looked for, so a scene that is already loaded succeeds even when no
    // slot is free.
    if (getLoadedScene(index))
        return true;

    GSceneStorage* slot = std::ranges::find(m_slots, false, &GSceneStorage::IsLoaded);
    if (index < 0 || index >= std::ssize(m_table.names) || slot == std::end(m_slots))
        return false;

    const char* name = m_table.names[index].data();
    if (!ReadFile((std::string(name) + ".scn").c_str(), nullptr, slot->info, std::string_view(name)))
        return false;
    // Acquire works from the info that was just read, and must come after it. The index is what
    // getLoadedScene finds the slot by from now on.
    slot->Acquire(m_device, name);
    slot->index = index;
    if (activate)
        m_active = slot;

    g_App->GetMainHeap()->MarkMemTrace("scn");
    return true;
}

void GSceneMan::unloadScene(GSceneStorage& slot)
{
    g_App->GetMainHeap()->MarkMemTrace("uls");
    // Cleared before the release, so that the active pointer never leads to an emptied slot.
    if (m_active == &slot)
        m_active = nullptr;
    GDiscardFrame();  // It may show the scene's textures.
    slot.Release();
    g_App->GetMainHeap()->MarkMemTrace("aul");
}

void GSceneMan::unloadAllButGlobal()
{
    for (GSceneStorage& slot : m_slots) {
        if (slot.IsLoaded() && String::Strcmp(slot.info.GetName(), kGlobalScene) != 0)
            unloadScene(slot);
    }
}

bool GSceneMan::setActiveScene(std::string_view name)
{
    GSceneStorage* slot = getLoadedScene(findScene(name));
    if (slot)
        m_active = slot;
    return slot != nullptr;
}

GSceneStorage* GSceneMan::getLoadedScene(int32_t index)
{
    GSceneStorage* slot = std::ranges::find(m_slots, index, &GSceneStorage::index);
    // An unknown name arrives here as kNoScene. The second test refuses a slot that matches the
    // index but holds no scene.
    return slot != std::end(m_slots) && slot->IsLoaded() ? slot : nullptr;
}

void GSceneMan::bindSceneModIDs(GScope scope)
{
    GSceneStorage* slot = scope == GScope::Global ? getLoadedScene(findScene(kGlobalScene)) : m_active;
    if (!slot)
        return;
    // Each placement is set anew: one with a negative ID, or whose object is not found, loses any
    // modifier it had.
    for (SPlacement& placement : slot->info.placements)
        placement.modifier = placement.modifierID >= 0 ? FindModifier(placement.modifierID) : nullptr;
}
