// Loading, choosing and searching the audio service's banks.

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/HALAudio.h"
#include "platform/audio/ZRAudio.h"
#include "platform/storage/FileReader.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

namespace {

/// A kilobyte first, and the whole header area again when that tells that it is larger. One that is too large is left
/// for the decoder to refuse.
FileData ReadHeaderArea(FileReader& file)
{
    FileData header = file.ReadBlock(0, _AudioBank::kFirstRead);
    // A failed read counts as size 0, so the test below returns the empty data, which Decode turns
    // into null.
    const uint64_t size = header ? SoundBankHeaderAreaSize(ByteReader(header.Bytes())) : 0;
    // The limit is tested in 64 bits, before the cast below narrows the size.
    if (size <= header.Size() || size > _AudioBank::kMaxHeaderArea)
        return header;
    // Lets go of the first block before the larger read, so that the two are not held at once.
    header = {};
    return file.ReadBlock(0, static_cast<uint32_t>(size));
}

/// Null, with a report, if the data could not be read or is damaged.
template <class Bank>
std::unique_ptr<Bank> Decode(const FileData& data, bool (*read)(ByteReader&, Bank&), const char* bankName,
                             std::string_view fileName)
{
    if (!data)
        return nullptr;
    auto bank = std::make_unique<Bank>();
    // The type comes from the member, because the two kinds of bank need not use the same one for
    // their names.
    bank->name = decltype(bank->name)(bankName);
    ByteReader in(data.Bytes());
    if (read(in, *bank))
        return bank;
    ReportBadFile(fileName, in.Error());
    return nullptr;
}

}  // namespace

// The bank belongs to the local pointer until the list has taken it, so an early return frees it.
// The header is decoded first, because the HAL's load needs the decoded bank as well as the open
// file. The bank then answers to `bankName`, not to the name of its file.
bool ZRAudio::LoadSoundBank(const char* bankName, const char* fileName)
{
    if (!m_hal || !bankName || !fileName)
        return false;
    const std::string name = WithExtension(fileName, "SBK");
    FileReader file = FileReader::IfListed(m_device.Text(), kSoundBankFolder, name.c_str());
    if (!file)
        return false;

    auto bank = Decode(ReadHeaderArea(file), ReadSoundBank, bankName, name);
    if (!bank || !m_hal->LoadSoundBank(file, name.c_str(), bank.get()))
        return false;
    // The HAL has loaded the bank by now, so if the list refuses it, that must be undone before
    // the record is freed.
    if (!m_soundBanks.Append(bank.get())) {
        m_hal->UnloadSoundBank(bank.get());
        return false;
    }
    // The list holds a plain pointer from here on; UnloadSoundBankAt takes the ownership back.
    bank.release();
    return true;
}

// True even when no bank has that name, so the result does not tell whether anything was unloaded.
bool ZRAudio::UnloadSoundBank(const char* bankName)
{
    StopVoicesOfBank(bankName);
    if (int32_t index = -1; FindBank(bankName, &index))
        UnloadSoundBankAt(index);
    return true;
}

bool ZRAudio::UnloadAllSoundBanks()
{
    // Works on the front entry until Get(0) gives null: with three banks, index 0 is unloaded
    // three times.
    while (const _AudioBank* bank = m_soundBanks.Get(0)) {
        StopVoicesOfBank(bank->name.Text());
        UnloadSoundBankAt(0);
    }
    return true;
}

void ZRAudio::StopVoicesOfBank(const char* bankName)
{
    for (SFXVoice* voice = m_playing; voice; voice = voice->next) {
        // Also a voice started in this frame, which does not play yet: its console voice would go on to read the
        // samples that the unload frees.
        if (voice->bankName == bankName) {
            m_hal->StopSFX(voice);
            voice->playing = false;
        }
    }
}

// The local pointer frees the bank at the closing brace, after the HAL and the list have let go of
// it. The choice is cleared too, or the category searches would follow a pointer to freed memory.
void ZRAudio::UnloadSoundBankAt(int32_t index)
{
    const std::unique_ptr<_AudioBank> bank(m_soundBanks.Get(index));
    m_hal->UnloadSoundBank(bank.get());
    m_soundBanks.Remove(index);
    if (m_currentBank == bank.get())
        m_currentBank = nullptr;
}

// An unknown name leaves the former choice in force.
bool ZRAudio::SetBank(const char* bankName)
{
    _AudioBank* bank = FindBank(bankName);
    if (bank)
        m_currentBank = bank;
    return bank != nullptr;
}

bool ZRAudio::LoadStreamBank(const char* bankName, const char* fileName)
{
    if (!m_hal || !bankName || !fileName)
        return false;
    const std::string name = WithExtension(fileName, "STB");
    FileReader file = FileReader::IfListed(m_device.Text(), kStreamFolder, name.c_str());
    // Unlike a sound bank, the file is read whole here, and the HAL gets only the decoded bank and
    // the file's name.
    auto bank = file ? Decode(file.ReadAll(), ReadStreamBank, bankName, name) : nullptr;
    if (!bank || !m_hal->LoadStreamBank(bank.get(), name.c_str()))
        return false;
    if (!m_streamBanks.Append(bank.get())) {
        m_hal->UnloadStreamBank(bank.get());
        return false;
    }
    bank.release();
    return true;
}

bool ZRAudio::UnloadStreamBank(const char* bankName)
{
    if (!bankName)
        return true;
    EndStreamsOfBank(bankName);
    if (int32_t index = -1; FindStreamBank(bankName, &index))
        UnloadStreamBankAt(index);
    return true;
}

bool ZRAudio::UnloadAllStreamBanks()
{
    while (const _StreamBankHeader* bank = m_streamBanks.Get(0)) {
        EndStreamsOfBank(bank->name.Text());
        UnloadStreamBankAt(0);
    }
    return true;
}

void ZRAudio::EndStreamsOfBank(const char* bankName)
{
    // Runs backwards because EndStreamAt removes the entry: when entry 2 of 0 to 3 goes, only
    // entry 3 can move, and that one has been looked at.
    for (int32_t i = m_streams.GetCount() - 1; i >= 0; --i) {
        if (String::EqualsIgnoringCase(m_streams.Get(i)->bankName.Text(), bankName))
            EndStreamAt(i);
    }
}

// Both callers end the bank's streams first, while the bank is still loaded.
void ZRAudio::UnloadStreamBankAt(int32_t index)
{
    const std::unique_ptr<_StreamBankHeader> bank(m_streamBanks.Get(index));
    if (m_hal)
        m_hal->UnloadStreamBank(bank.get());
    m_streamBanks.Remove(index);
    if (m_currentStreamBank == bank.get())
        m_currentStreamBank = nullptr;
}

bool ZRAudio::SetStreamBank(const char* bankName)
{
    _StreamBankHeader* bank = FindStreamBank(bankName);
    return bank && SetStreamBank(bank);
}

// Null is accepted and leaves no stream bank chosen, whereas an unknown name given to the other
// overload changes nothing.
bool ZRAudio::SetStreamBank(_StreamBankHeader* bank)
{
    m_currentStreamBank = bank;
    return true;
}

_AudioBank* ZRAudio::FindBank(const char* name, int32_t* index) const
{
    return m_soundBanks.Find([=](const _AudioBank& bank) { return bank.name == name; }, index);
}

_StreamBankHeader* ZRAudio::FindStreamBank(const char* name, int32_t* index) const
{
    return m_streamBanks.Find([=](const _StreamBankHeader& bank) { return bank.name == name; }, index);
}

_AudioBank_SFX* ZRAudio::FindSFXBank(_AudioBank* bank, const char* name, int32_t* index)
{
    return bank ? bank->effects.Find(name, index) : nullptr;
}

_AudioBank_Category* ZRAudio::FindCategory(const char* bankName, const char* category, int32_t* index) const
{
    _AudioBank* bank = FindBank(bankName);
    return bank ? bank->categories.Find(category, index) : nullptr;
}

_AudioBank_Category* ZRAudio::FindCategoryStream(const char* bankName, const char* category, int32_t* index) const
{
    _StreamBankHeader* bank = FindStreamBank(bankName);
    return bank ? bank->categories.Find(category, index) : nullptr;
}

// Searches only the chosen sound bank: with none chosen it finds nothing, even if a loaded bank
// has the category.
_AudioBank_Category* ZRAudio::FindCategory(const char* category, int32_t* index) const
{
    return m_currentBank ? m_currentBank->categories.Find(category, index) : nullptr;
}

_AudioBank_Category* ZRAudio::FindCategoryStream(const char* category, int32_t* index) const
{
    return m_currentStreamBank ? m_currentStreamBank->categories.Find(category, index) : nullptr;
}
