#pragma once

#include "engine/core/EngineName.h"
#include "platform/core/HeapArray.h"

#include <string_view>
#include <vector>

class ByteReader;
class GObject;
class GSceneRoot;
struct SControl;

/// A visual script: a graph of blocks (see ScriptBlocks.h) that is walked depth first from its entries.
/// It belongs to the script manager of a scene root, and lasts until that root is emptied.
class GScript {
public:
    GScript();
    ~GScript();

    /// For the manager: makes this an empty script of `root`.
    void Init(GSceneRoot& root, std::string_view name);

    /// Drops the script's running timelines, and then its blocks.
    void Delete();

    const char* GetName() const { return m_name; }
    GSceneRoot* GetRoot() const { return m_root; }

    /// Follows every entry, and tells whether any answered true. Either object may be null.
    /// Actions may remove objects, those two included, and may move any record or attribute.
    bool ExecuteScript(GObject* my, GObject* other);

    /// Replaces the blocks by those of the body that starts, with the script's name, at the reader's position.
    ///
    /// The scripts that parameters name are listed later in the file: the address of each such parameter's pointer is
    /// appended to `scriptRefs` for the caller to fill in. A bad body fails the reader and leaves the script empty.
    bool LoadFromFile_Bin(ByteReader& in, std::vector<GScript**>& scriptRefs);

    /// Clears the parameters that name a script or a sequence of that root.
    void ForgetAssetsOf(const GSceneRoot& root);

    /// Says on standard error, the first time only, that a run through this script had to be stopped.
    void ReportRunaway();

private:
    template <class Visit>
    void ForEachParam(Visit visit);

    HeapArray<SControl> m_controls;
    GSceneRoot* m_root = nullptr;
    bool m_reportedRunaway = false;
    char m_name[kEngineNameSize] = {};
};
