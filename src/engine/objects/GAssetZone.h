#pragma once

#include "engine/core/GFunctionSet.h"

class GSequenceSet;
class GScriptSet;

/// Lists the sequences and scripts that a scene file loaded for an object. They belong to the scene root.
struct GAssetZone : GRecord {
    static constexpr const char* m_cSetName = "AssetZone";
    static const GDataSetCallbacks m_callbacks;

    CFixedList<GSequence*, 2> sequences;        ///< In the order of the file.
    CFixedList<GSequenceSet*, 2> sequenceSets;  ///< Made ready, and left empty: no scene file groups its sequences.
    CFixedList<GScript*, 2> scripts;
    CFixedList<GScriptSet*, 2> scriptSets;  ///< The same for scripts.
    char name[kEngineNameSize] = {};        ///< Always "All": a zone takes whatever the file gives it.
};

inline GPools<GAssetZone, 8> g_zones;

class GFn_AssetZone : public GFunctionSetOf<GAssetZone, GSetType::AssetZone, 3> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();

    void AddSequence(GSequence* sequence) { Data().sequences.Append(sequence); }
    void AddScript(GScript* script) { Data().scripts.Append(script); }
    bool HasSequence(const GSequence* sequence) const;
};
