// The audio service's list of playing streams. The audio interrupt walks it too, but is never delivered in the middle
// of a change to it.

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/HALAudio.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/ZRRandom.h"

#include <utility>

namespace {

/// The stream that `name` stands for: itself, or a member if it is a group of the bank. Null for an empty group.
const char* PickStream(_StreamBankHeader* bank, const char* name)
{
    const _AudioBank_VariationEntry* group = bank ? bank->groups.Find(name) : nullptr;
    // Without a bank, or when the bank has no such group, the name is taken as that of a stream.
    if (!group)
        return name;
    // Also keeps `size() - 1` below from wrapping round to a huge number.
    if (group->members.empty())
        return nullptr;
    // The argument is the highest index, not the count: 2 for a group of three.
    return group->members[g_App->random->IntRange(static_cast<uint32_t>(group->members.size() - 1))].name.c_str();
}

}  // namespace

// Groups come from the chosen bank, but the picked stream is looked up in the loaded banks in
// turn, and the first that has it is used. The new stream goes by the requested name, not the
// picked one, so a group is ended by its own name.
_AudioStream* ZRAudio::PlayStream(const char* name, bool loop, bool wet, const _Audio3D* audio3D, float volume)
{
    const char* picked = PickStream(m_currentStreamBank, name);
    for (_StreamBankHeader* bank : m_streamBanks) {
        if (const _StreamBankInfo* record = bank->streams.Find(picked))
            return PlayStream(name, *record, loop, wet, audio3D, volume);
    }
    return nullptr;
}

_AudioStream* ZRAudio::PlayStream(const char* bankName, const char* name, bool loop, bool wet, const _Audio3D* audio3D,
                                  float volume)
{
    _StreamBankHeader* bank = FindStreamBank(bankName);
    const _StreamBankInfo* record = bank ? bank->streams.Find(PickStream(bank, name)) : nullptr;
    if (!record)
        return nullptr;

    // The overload called next takes the stream's bank name from the chosen bank and may take its
    // category volume from there, so the named bank stands in until it returns.
    _StreamBankHeader* const former = std::exchange(m_currentStreamBank, bank);
    _AudioStream* stream = PlayStream(name, *record, loop, wet, audio3D, volume);
    m_currentStreamBank = former;
    return stream;
}

_AudioStream* ZRAudio::PlayStream(const char* name, const _StreamBankInfo& record, bool loop, bool wet,
                                  const _Audio3D* audio3D, float volume)
{
    // One stream for a name: while a group plays, asking for it again is refused, whichever member
    // would be picked.
    if (!m_hal || FindStream(name))
        return nullptr;
    // A named object, so that it lasts until the method returns and covers the HAL's call below.
    const ZRQuietFileWaits quiet(g_App->fileIO);

    // A negative volume asks for the record's own level. The base is kept without the category's
    // share, which AdjustVolumes multiplies in anew.
    const float baseVolume = volume < 0.0f ? DBToVol(record.decibels) : volume;
    auto* stream = new _AudioStream{.id = static_cast<uint32_t>(m_streams.GetCount()),
                                    .name = {name},
                                    .file = {record.file},
                                    .bankName = m_currentStreamBank ? m_currentStreamBank->name : StreamBankName(),
                                    .category = {record.category},
                                    .volume = AdjustVolumeBasedOnCategory(record.category.c_str(), baseVolume),
                                    .baseVolume = baseVolume,
                                    .loop = loop,
                                    .wet = wet,
                                    .is3D = audio3D != nullptr,
                                    .source = audio3D ? *audio3D : _Audio3D()};
    // Listed before the HAL starts it, so the interrupt can find the stream from its first moment.
    if (!m_streams.Append(stream)) {
        delete stream;
        return nullptr;
    }
    if (m_hal->PlayStream(stream))
        return stream;
    // Append has put the new stream last, so this takes out and frees that one.
    EndStreamAt(m_streams.GetCount() - 1);
    return nullptr;
}

bool ZRAudio::EndStream(const char* name)
{
    int32_t index = -1;
    if (!FindStream(name, &index))
        return false;
    EndStreamAt(index);
    return true;
}

bool ZRAudio::EndAllStreams()
{
    while (m_streams.GetCount() > 0)
        EndStreamAt(0);
    return true;
}

// The HAL is told first, while the stream is still listed and alive; the local pointer frees it at
// the closing brace.
void ZRAudio::EndStreamAt(int32_t index)
{
    const std::unique_ptr<_AudioStream> stream(m_streams.Get(index));
    m_hal->EndStream(stream.get());
    m_streams.Remove(index);
}

void ZRAudio::UpdateStreams()
{
    // The index stays put after a removal, because the next stream moves into the gap: if the
    // second of three ends, the third is looked at as the new second.
    for (int32_t i = 0; _AudioStream* stream = m_streams.Get(i);) {
        if (m_hal->IsStreamPlaying(stream)) {
            if (stream->is3D)
                m_hal->Calculate3DStream(stream);
            ++i;
        } else if (stream->loop && m_hal->EndStreamLoop(stream)) {
            ++i;
        } else {
            EndStreamAt(i);
        }
    }
}

bool ZRAudio::PauseStream(uint32_t id, bool pause)
{
    _AudioStream* stream = FindStream(id);
    if (stream)
        m_hal->PauseStream(stream, pause);
    return stream != nullptr;
}

void ZRAudio::PauseAllStreams(bool pause)
{
    if (m_hal)
        m_hal->PauseAllStreams(pause);
}

_AudioStream* ZRAudio::FindStream(const char* name, int32_t* index) const
{
    return m_streams.Find([=](const _AudioStream& stream) { return stream.name == name; }, index);
}

_AudioStream* ZRAudio::FindStream(uint32_t id, int32_t* index) const
{
    return m_streams.Find([=](const _AudioStream& stream) { return stream.id == id; }, index);
}

_AudioStream* ZRAudio::GetStreamPtr(uint32_t index) const
{
    // Compares by value although the signs differ, so an index such as 0xFFFFFFFF gives null
    // instead of being cast to -1.
    return std::cmp_less(index, m_streams.GetCount()) ? m_streams.Get(static_cast<int32_t>(index)) : nullptr;
}
