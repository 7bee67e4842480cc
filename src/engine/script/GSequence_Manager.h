#pragma once

#include "engine/script/GNamedPool.h"
#include "engine/script/GSequence.h"

/// Owns the sequences of a scene root.
class GSequence_Manager {
public:
    static constexpr int32_t kMaxSequences = 128;

    explicit GSequence_Manager(GSceneRoot& root) : m_sequences(root) { m_sequences.ResetCreate(); }

    /// A new, empty sequence; null when there is no room. A name that is taken gets a number.
    GSequence* Create(std::string_view name) { return m_sequences.Create(name); }

    /// The sequence of that name, case aside.
    GSequence* GetSequence(std::string_view name) const { return m_sequences.Find(name); }

    /// Stops and deletes every sequence.
    void ResetDelete() { m_sequences.DeleteAll(); }

private:
    GNamedPool<GSequence, kMaxSequences> m_sequences;
};
