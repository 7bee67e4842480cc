#pragma once

#include "engine/core/GObjectRef.h"
#include "engine/core/containers/CFixedList.h"
#include "engine/script/GVSLCommand.h"

#include <cstdint>
#include <string_view>

class GScript;
struct GTimeline_VSL;

/// The runtime of the visual scripts: it knows the actions by keyword, and plays the timelines that scripts start.
///
/// It allocates nothing, so a tool may fill one of its own and ask it about keywords without starting the engine.
class GTweakVSL {
public:
    static constexpr int32_t kMaxCommands = 2048;
    static constexpr int32_t kMaxTimelines = 128;
    static constexpr float kFramesPerSecond = 30.0f;

    /// Registers the built-in conditions. Scripts may test objects before any other keyword is known.
    void Init();

    /// The name is not copied: it has to last as long as the registry. A keyword registered again takes a slot of
    /// its own, and lookups find whichever of the two comes first from its home slot. A full table drops the keyword.
    void RegisterAction(const char* name, GActionFunc handler);
    void RegisterActions(GActionTable table);

    /// The command of that keyword, case aside; null if there is none. It stays where it is.
    const GVSLCommand* GetCommand(std::string_view name) const;

    /// Every slot of the table. An empty one has no name.
    std::span<const GVSLCommand> GetCommands() const { return m_commands; }

    /// Where a keyword's search begins: its hash over the lower-cased name.
    static int32_t HomeSlot(std::string_view name);

    /// Starts a timeline. False if there is no room, or if it runs once for each object and is running for `my`.
    bool AddActiveTimeLine(const GTimeline_VSL& timeline, GObject* my, GObject* other);

    /// Advances the timelines and fires their keys: all of them, or those whose MY is `onlyUnder` or lies below it.
    void Update(float dt, const GObject* onlyUnder = nullptr);

    /// Drops a script's timelines, or with null all. If a key's action does this, the pass ends after that key.
    void Reset_ForScene(const GScript* script);

    /// The object is being removed: the timelines that have it as MY or OTHER go on with null in its place.
    void FixTimelineObjects(const GObject& object);

    int32_t GetActiveTimeLineCount() const { return m_timelines.GetCount(); }

private:
    struct STimeLine_Link {
        const GTimeline_VSL* timeline = nullptr;
        float frame = 0.0f;
        float previousFrame = -1.0f;
        GObjectRef my;
        GObjectRef other;
    };

    void FireDueKeys(const STimeLine_Link& active) const;

    GVSLCommand m_commands[kMaxCommands];
    int32_t m_commandCount = 0;
    CFixedList_Static<STimeLine_Link, kMaxTimelines> m_timelines;
    bool m_aborted = false;
};

extern GTweakVSL g_actionRegistry;
