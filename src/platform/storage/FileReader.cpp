/*
 * Opens one file through the application's file service and turns its asynchronous reads into
 * reads that wait. A request is checked against the file's size before a block is allocated or the
 * drive is asked, so a damaged length fails early. ReadAt and ReadBlock seek first, while ReadOn
 * goes on from the position that the last read left.
 */
#include "platform/storage/FileReader.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <utility>

std::string WithExtension(const char* fileName, const char* extension)
{
    return String::HasExtension(fileName) ? fileName : std::string(fileName) + '.' + extension;
}

FileReader::FileReader(const char* device, const char* folder, const char* name)
{
    g_App->fileIO->SetBasePath(device, folder);
    m_file = g_App->fileIO->Open(device, name, kOpenAsync | kOpenRead | kOpenBinary);
}

FileReader::~FileReader()
{
    g_App->fileIO->Close(m_file);
}

FileReader FileReader::IfListed(const char* device, const char* folder, const char* name)
{
    ZRFileIO& files = *g_App->fileIO;
    files.SetBasePath(device, folder);
    files.GetDirectory(device, folder);
    return files.Exists(device, name) ? FileReader(device, folder, name) : FileReader();
}

ZR_FP* FileReader::Release()
{
    // Leaves null behind, so the destructor does not close the file that the caller now owns.
    return std::exchange(m_file, nullptr);
}

bool FileReader::ReadAt(uint32_t offset, void* buffer, uint32_t length)
{
    if (!Holds(offset, length))
        return false;
    if (length == 0)
        return true;
    if (!g_App->fileIO->Seek(m_file, offset)) {
        ReportBadFile(m_file->name, "could not be read");
        return false;
    }
    return Transfer(buffer, length);
}

FileData FileReader::ReadBlock(uint32_t offset, uint32_t length, ZRMemory* heap)
{
    if (!Holds(offset, length))
        return {};
    FileData data = NewBlock(length, heap);
    return data && ReadAt(offset, data.Data(), length) ? std::move(data) : FileData();
}

FileData FileReader::ReadOn(uint32_t length, ZRMemory* heap)
{
    // In an archive `position` counts from the start of the archive: a member that starts at 4096
    // and was read up to 4196 is at its own offset 100.
    if (!m_file || !Holds(m_file->position - m_file->memberStart, length))
        return {};
    FileData data = NewBlock(length, heap);
    return data && (length == 0 || Transfer(data.Data(), length)) ? std::move(data) : FileData();
}

FileData FileReader::NewBlock(uint32_t length, ZRMemory* heap) const
{
    FileData data(heap ? *heap : *g_App->mainHeap, length);
    if (!data)
        ReportBadFile(m_file->name, "does not fit in memory");
    return data;
}

bool FileReader::Transfer(void* buffer, uint32_t length)
{
    ZRFileIO& files = *g_App->fileIO;
    const bool started = files.Read(m_file, buffer, static_cast<int32_t>(length)) > 0;
    if (started)
        files.WaitForAsyncIOCompletion(m_file);
    // Read answers as soon as the read has started, so a later failure shows only in the file's
    // status after the wait.
    if (!started || m_file->Failed()) {
        ReportBadFile(m_file->name, "could not be read");
        return false;
    }
    return true;
}

bool FileReader::Holds(uint32_t offset, uint32_t length) const
{
    if (!m_file)
        return false;
    // Summed in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits and
    // pass.
    const bool holds = uint64_t{offset} + length <= m_file->size;
    if (!holds)
        ReportBadFile(m_file->name, "is cut short");
    return holds;
}
