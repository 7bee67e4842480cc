#pragma once

// The system-memory library. System memory is the save folder of the settings, and its top is the title's home.
// A path without a leading "/" starts at the current directory; one with a ".." in it is invalid.
// Unless it says otherwise, a call answers one of the NAND_RESULT codes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int32_t NAND_RESULT_OK = 0;
constexpr int32_t NAND_RESULT_ACCESS = -1;
constexpr int32_t NAND_RESULT_ALLOC_FAILED = -2;
constexpr int32_t NAND_RESULT_BUSY = -3;
constexpr int32_t NAND_RESULT_CORRUPT = -4;
constexpr int32_t NAND_RESULT_ECC_CRIT = -5;
constexpr int32_t NAND_RESULT_EXISTS = -6;
constexpr int32_t NAND_RESULT_INVALID = -8;
constexpr int32_t NAND_RESULT_MAXBLOCKS = -9;
constexpr int32_t NAND_RESULT_MAXFD = -10;
constexpr int32_t NAND_RESULT_MAXFILES = -11;
constexpr int32_t NAND_RESULT_NOEXISTS = -12;
constexpr int32_t NAND_RESULT_AUTHENTICATION = -15;
constexpr int32_t NAND_RESULT_UNKNOWN = -64;

constexpr uint32_t NAND_BLOCK_SIZE = 16384;

/// The bits of NANDCheck's answer: what the title's share, or the whole memory, is short of.
constexpr uint32_t NAND_CHECK_HOME_BLOCKS = 0x1;
constexpr uint32_t NAND_CHECK_HOME_FILES = 0x2;
constexpr uint32_t NAND_CHECK_SYSTEM_BLOCKS = 0x4;
constexpr uint32_t NAND_CHECK_SYSTEM_FILES = 0x8;

constexpr uint32_t NAND_BANNER_HEADER_SIZE = 0xA0;
constexpr uint32_t NAND_BANNER_TEXT_LENGTH = 32;

enum class NANDAccess { Read = 1, Write = 2, ReadWrite = 3 };
enum class NANDType { Other = -1, File = 1, Directory = 2 };

/// An open file. Every call is harmless on one that is not open.
struct NANDFileInfo {
    int descriptor = -1;
    std::string path;
    std::string draftPath;  ///< Where the writes go until the file is closed; empty when it is only read.
    int32_t writeResult = NAND_RESULT_OK;  ///< The first failure to write.
};

const char* NANDGetHomeDir();
int32_t NANDChangeDir(const char* path);
/// `permissions` and `attributes` say what other titles may do with what is made. This host's folder has one user and
/// no other titles, so what it makes takes the folder's usual modes.
int32_t NANDCreateDir(const char* path, uint8_t permissions, uint8_t attributes);

/// Lets the next NANDOpen for writing find the file. Others see it only once it has been written and closed.
int32_t NANDCreate(const char* path, uint8_t permissions, uint8_t attributes);

/// Deletes a file, or a folder with all that it holds; never the home.
int32_t NANDDelete(const char* path);

int32_t NANDGetStatus(const char* path);
int32_t NANDGetType(const char* path, NANDType* type);

/// The names in a folder, sorted.
int32_t NANDReadDir(const char* path, std::vector<std::string>* names);

/// A file opened to be written starts out empty, and one opened for both as a copy. The stored file stays as it is
/// until NANDClose.
int32_t NANDOpen(const char* path, NANDFileInfo* info, NANDAccess access);

/// Puts what was written in the stored file's place, durably and in one step. If that fails, or a write did, the
/// stored file is as it was.
int32_t NANDClose(NANDFileInfo* info);

/// Closes the file and drops what was written.
int32_t NANDDiscard(NANDFileInfo* info);

/// These three answer the number of bytes moved, or the new position, unless they fail.
int32_t NANDRead(NANDFileInfo* info, void* buffer, uint32_t length);
int32_t NANDWrite(NANDFileInfo* info, const void* data, uint32_t length);
int32_t NANDSeek(NANDFileInfo* info, int32_t offset, int32_t whence);

int32_t NANDGetLength(NANDFileInfo* info, uint32_t* length);

/// Whether so many more blocks and files fit: `answer` is 0, or NAND_CHECK bits.
int32_t NANDCheck(uint32_t blocks, uint32_t files, uint32_t* answer);
int32_t NANDFreeBlocks(uint32_t* blocks);

/// Fills in the head of a save banner. The texts end with a zero unit, and are cut to fit.
void NANDInitBanner(std::span<uint8_t, NAND_BANNER_HEADER_SIZE> header, uint32_t flags, const uint16_t* title,
                    const uint16_t* comment);
