/*
 * Keeps lists of the sequences and scripts that came with an object. Registering prepares the
 * lists with the scene root's allocation hooks, which has to happen before anything is appended,
 * and destroying the zone releases the lists but none of their entries.
 */
#include "engine/objects/GAssetZone.h"

#include "engine/core/GSceneRoot.h"

namespace {

void GAssetZone_Register(GObject& object, GDataSet& set)
{
    GFn_AssetZone(object, set).Register();
}

/// Frees the four lists. What they held belongs to the scene root.
void GAssetZone_Destroy(GObject& object, GDataSet& set)
{
    GAssetZone& zone = GFn_AssetZone(object, set).Data();
    zone.sequences.Destroy();
    zone.sequenceSets.Destroy();
    zone.scripts.Destroy();
    zone.scriptSets.Destroy();
}

}  // namespace

const GDataSetCallbacks GAssetZone::m_callbacks = {
    .Register = GAssetZone_Register,
    .GetPriority = GFn_AssetZone::GetPriority,
    .Destroy = GAssetZone_Destroy,
};

void GFn_AssetZone::Register()
{
    const AllocHooks& hooks = Object().GetRoot()->GetHooks();
    GAssetZone& zone = Data();
    // Init hands over the hooks before Create is called on the list.
    const auto prepare = [&hooks](auto& list) {
        list.Init(hooks);
        list.Create();
    };
    prepare(zone.sequences);
    prepare(zone.sequenceSets);
    prepare(zone.scripts);
    prepare(zone.scriptSets);
    SetEngineName(zone.name, "All");
}

// Compares pointers, so a different sequence with equal contents is not found. The search is
// linear.
bool GFn_AssetZone::HasSequence(const GSequence* sequence) const
{
    for (const GSequence* held : Data().sequences) {
        if (held == sequence)
            return true;
    }
    return false;
}
