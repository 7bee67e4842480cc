#pragma once

#include "platform/storage/FileReader.h"
#include "platform/util/NameTable.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class ByteReader;

struct PAKMember {
    std::string_view name;  ///< Its path below DATA_WII, in upper case.
    uint32_t offset;        ///< In the archive file.
    uint32_t size;
};

/// A mounted archive: its directory, and the two handles that all of its members share.
class PAKArchive {
public:
    /// Only the first 15 characters of the name count.
    explicit PAKArchive(const char* mountName);

    /// Reports a damaged archive.
    bool ReadDirectory(FileReader& file);

    const char* GetMountName() const { return m_mountName; }
    const PAKMember* Find(std::string_view key) const;

    std::array<ZR_FP*, 2> handles = {};

private:
    bool ReadMembers(ByteReader& in, uint32_t fileSize);

    char m_mountName[16] = {};
    FileData m_directory;  ///< Holds the members' names.
    std::vector<PAKMember> m_members;
    NameTable m_names;
};
