/*
 * Defines a data-set type whose callbacks write to the log of the current ProbeEngine, and the
 * engine that registers it. Register binds fields of a GProbe record to attributes of its object.
 * Update and Render then append the object's name, and the update calls onUpdate last, where a
 * test can change the scene in mid-frame. The constructor registers the type before it creates a
 * pool in each scope, and the destructor stops the engine before it destroys them.
 */
#pragma once

// A data-set type for the tests of the engine's core: a field of every kind, and callbacks that keep a log.

#include "engine/core/GFunctionSet.h"
#include "platform/util/math/Vector.h"
#include "tests/support/engine/TestEngine.h"

#include <functional>
#include <string>
#include <utility>

inline constexpr GSetType kProbe{100};

struct GProbe : GRecord {
    enum class Mode : int32_t { Off, On };

    static constexpr const char* m_cSetName = "Probe";
    static const GDataSetCallbacks m_callbacks;

    float level = 1.5f;
    int32_t count = 7;
    GBool lit = true;
    Mode mode = Mode::On;
    char label[8] = "new";
    uint32_t tint = 0x11223344;
    Vector glow{0.0f, 0.0f, 0.0f, 1.0f};
    GObjectRef target;
    GSequence* sequence = nullptr;

    // Not bound to an attribute, so a test reaches it through its address.
    float unbound = 0.0f;
    CFixedList<int32_t, 2> updates;  ///< Shows as a leak if the record is not destroyed.
    GAttributeIndex levelIndex = GAttributeIndex::None;
    int levelChanges = 0;
};

inline GPools<GProbe, 2> g_probes;

class GFn_Probe : public GFunctionSetOf<GProbe, kProbe, 0> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register()
    {
        GProbe& probe = Data();
        // The index is kept so that Update can ask whether level has changed.
        probe.levelIndex = Bind("level", probe.level, kAttributeNotSaved);
        Bind("count", probe.count);
        Bind("lit", probe.lit);
        Bind("mode", probe.mode);
        Bind("label", probe.label);
        Bind("tint", probe.tint);
        Bind("glow", probe.glow);
        Bind("target", probe.target);
        Bind("sequence", probe.sequence);
        probe.updates.Create();
    }

    void Update() { Data().levelChanges += TakeChanged(Data().levelIndex); }
};

/// A started engine that knows the probe type.
class ProbeEngine : public TestEngine {
public:
    ProbeEngine()
    {
        current = this;
        GRegisterTypes(kTypes);
        for (const GScope scope : kScopes)
            GCreatePools(kTypes, scope);
    }

    ~ProbeEngine()
    {
        // Has to come before the pools go, since the scenes that it unloads keep their records
        // there; the base destructor would run too late.
        Stop();
        for (const GScope scope : kScopes)
            GDestroyPools(kTypes, scope);
    }

    /// The names of the objects whose probes were updated or drawn since the last call, in order.
    std::string TakeLog() { return std::exchange(log, {}); }

    static void Remove(GObject& object, GOrphans orphans = GOrphans::Detach)
    {
        object.GetRoot()->RemoveObject(&object, orphans, GSlotLists::Release);
    }

    // Set by the constructor and not cleared, so it names the engine built last and must not be
    // used once that one is gone.
    static inline ProbeEngine* current = nullptr;

    std::string log;
    std::function<void(GObject&)> onUpdate;

private:
    static constexpr SRegistered_Set kTypes[] = {SRegistered_Set::Of<GFn_Probe, g_probes>()};
};

// Defined below ProbeEngine because the callbacks use its members and need the complete class.
inline const GDataSetCallbacks GProbe::m_callbacks = {
    .Register = [](GObject& object, GDataSet& set) { GFn_Probe(object, set).Register(); },
    .Update =
        [](GObject& object, GDataSet& set, float, SEngineTime, bool) {
            GFn_Probe(object, set).Update();
            ProbeEngine::current->log += std::string(object.GetName()) + " ";
            if (ProbeEngine::current->onUpdate)
                ProbeEngine::current->onUpdate(object);
        },
    .Render =
        [](GObject& object, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool) {
            ProbeEngine::current->log += std::string(object.GetName()) + " ";
            return true;
        },
};
