#pragma once

#include "engine/core/EngineName.h"
#include "platform/core/HeapArray.h"

#include <string_view>
#include <vector>

class ByteReader;
class GObject;
class GSceneRoot;
class GTweakVSL_Manager;
struct GActionBlock_VSL;
struct GForEvery_VSL;
struct GNameBlock_VSL;
struct GSplitter_VSL;
struct GTimeline_VSL;
struct SControl;
struct SControlLink;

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

    /// The manager that owns the script.
    GTweakVSL_Manager* GetParent() const;

    /// For the reader: the script's next block, in its first state; `entry` makes a run start there. Null when all
    /// the blocks that the body was sized for exist. `outLink`, when given, receives a link to the block.
    GActionBlock_VSL* CreateActionBlock(bool entry, SControlLink* outLink = nullptr);
    GTimeline_VSL* CreateTimeline(bool entry, SControlLink* outLink = nullptr);
    GNameBlock_VSL* CreateNameBlock(bool entry, SControlLink* outLink = nullptr);
    GForEvery_VSL* CreateForEvery(bool entry, SControlLink* outLink = nullptr);
    GSplitter_VSL* CreateSplitter(bool entry, SControlLink* outLink = nullptr);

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

    template <class Block>
    Block* CreateBlock(bool entry, SControlLink* outLink, Block block);

    HeapArray<SControl> m_controls;  ///< Sized when a body is read, so that links may point at the blocks.
    size_t m_createdControls = 0;
    GSceneRoot* m_root = nullptr;
    bool m_reportedRunaway = false;
    char m_name[kEngineNameSize] = {};
};
