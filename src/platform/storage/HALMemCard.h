#pragma once

#include "platform/core/HeapArray.h"
#include "platform/storage/ZRMemCard.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

/// The save service's worker. It runs one request at a time from its first question to its result, and waits for the
/// player by yielding. Reset, power and the service's Shutdown end every such wait without a choice.
class HALMemCard {
public:
    explicit HALMemCard(ZRMemCard& service) : m_service(service) {}

    /// Copies the banner's pictures out of a texture file, and keys the cipher.
    bool Init(const char* iconFile);

    /// The bytes of system memory that a save of so much data takes.
    static constexpr uint64_t GetActualSize(uint64_t bytes)
    {
        return ZRMemCard::BytesFromBlocks(ZRMemCard::BytesToBlocks(bytes + SaveContainer::kOverhead));
    }

    static void MemcardThread(void* backEnd);

private:
    using Request = ZRMemCard::Request;

    /// How an operation ended; nothing when it is to be run again from its start.
    using Outcome = std::optional<MC_RESULT>;

    void Serve();
    Outcome Run(Request request);

    MC_RESULT StartupCheck();
    Outcome StartupControllerCheck();
    Outcome Save();
    MC_RESULT Load();
    MC_RESULT GetHeader();
    MC_RESULT Delete();
    MC_RESULT DeleteProfile();

    bool CheckDevice();
    bool FileExists(const char* folder, const char* name);
    bool HasRoomFor(uint64_t dataSize);
    MC_RESULT ReportNoRoom();
    bool WriteSave();
    bool ReadSave(HeapArray<uint8_t>& buffer, uint32_t size);
    MC_RESULT ReportDamagedSave(const char* reason);
    MC_RESULT OfferToDeleteSave();
    MC_RESULT ConfirmAndDelete(const char* folder, const char* name, bool wholeName);

    void SetTitle(const LocalisedText& title);
    void SetTitleWithSaveType(const LocalisedText& verb);

    /// Both take down what is showing first, for a popup keeps its last answer until then.
    SaveChoice Ask(SaveMessage message, SaveChoice preselected, std::initializer_list<SaveChoice> options);
    void Tell(SaveMessage message);

    _Device& Device() const { return *m_service.m_device; }

    ZRMemCard& m_service;
};
