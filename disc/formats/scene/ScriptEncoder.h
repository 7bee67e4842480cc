#pragma once

#include "disc/formats/ByteWriter.h"
#include "disc/formats/scene/SceneIndex.h"

namespace disc::scene {

/// A tag is a letter in the first byte of a word.
template <class Letter>
void WriteTag(ByteWriter& out, Letter letter)
{
    out.U8(static_cast<char>(letter)).Zeros(3);
}

/// Checks and writes the bodies of a scene's scripts and sequences.
class ScriptEncoder {
public:
    ScriptEncoder(SceneIndex& index, ByteWriter& out) : m_index(index), m_out(out) {}

    /// me: a reference to the object that is known to run the script, or empty.
    void WriteScript(const std::string& name, const ScriptGraph& graph, const std::string& me);
    void WriteSequence(const std::string& name, const std::vector<Track>& tracks, int32_t frames);

    /// The scripts that parameters have named so far. The file lists them apart, after all of its scripts.
    const std::vector<std::string>& ScriptReferences() const { return m_scriptReferences; }

private:
    void WriteBlock(const Block& block, size_t blockCount);
    void WriteLink(int32_t link, size_t blockCount);
    void WriteAction(const Action& action);
    void WriteParameter(const Value& parameter);
    void WriteTrack(const Track& track);

    void Check(const Action& action);
    void NoteMembers(const Action& action, std::string_view slots);
    std::string OwnerOf(const Attribute& attribute) const;

    SceneIndex& m_index;
    ByteWriter& m_out;
    std::string m_me;
    std::vector<std::string> m_scriptReferences;
};

}  // namespace disc::scene
