#pragma once

#include "platform/core/HeapArray.h"
#include "platform/storage/ZR_FP.h"

#include <cstdint>
#include <span>
#include <string>

/// The name as it is when it has an extension of its own.
std::string WithExtension(const char* fileName, const char* extension);

/// Bytes from a file in a block of a heap, aligned to 64 bytes and freed with this object. False when the read failed.
class FileData : public HeapArray<uint8_t> {
public:
    FileData() = default;

    /// An unfilled block; false when the heap has no room.
    FileData(ZRMemory& heap, uint32_t size) : HeapArray(&heap, size, kAlign64) {}

    uint8_t* Data() const { return data(); }
    uint32_t Size() const { return static_cast<uint32_t>(size()); }
    std::span<const uint8_t> Bytes() const { return {data(), size()}; }
};

/// A disc file that is open for as long as this object lives, and whose reads wait until they are over.
///
///     const FileData data = FileReader(kDiscDevice, "DATA_WII/FONTS", name).ReadAll();
///
/// The file service reports a file that is missing. A read that fails, or reaches past the end of the file, is
/// reported here as a bad file, so the caller only has to give up.
class FileReader {
public:
    /// Makes `folder` the device's base path and opens the file in it. False when that fails.
    FileReader(const char* device, const char* folder, const char* name);
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    /// As the constructor, but lists the folder first and opens only a file that ZRFileIO::Exists then finds.
    static FileReader IfListed(const char* device, const char* folder, const char* name);

    explicit operator bool() const { return m_file != nullptr; }
    uint32_t Size() const { return m_file ? m_file->size : 0; }
    bool IsMember() const { return m_file && m_file->inArchive; }
    const char* Name() const { return m_file ? m_file->name : ""; }

    /// Reads `length` bytes from `offset`, a multiple of 4.
    bool ReadAt(uint32_t offset, void* buffer, uint32_t length);

    /// The same into a new block, of the main heap unless another is given.
    FileData ReadBlock(uint32_t offset, uint32_t length, ZRMemory* heap = nullptr);

    FileData ReadAll(ZRMemory* heap = nullptr) { return ReadBlock(0, Size(), heap); }

    /// The next `length` bytes, from where the last read ended, into a new block. It takes no seek, so the bytes may
    /// start at any offset.
    FileData ReadOn(uint32_t length, ZRMemory* heap = nullptr);

    /// Hands the open file to the caller, who closes it.
    ZR_FP* Release();

private:
    FileReader() = default;

    bool Holds(uint32_t offset, uint32_t length) const;
    FileData NewBlock(uint32_t length, ZRMemory* heap) const;
    bool Transfer(void* buffer, uint32_t length);

    ZR_FP* m_file = nullptr;
};
