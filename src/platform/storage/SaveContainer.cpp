/*
 * Turns game data into the contents of a save file and back. Pack enciphers, then compresses, then
 * sums the payload, and writes the header last because it carries the results of those steps.
 * Unpack checks the header and the checksum first and undoes the steps in reverse order. The
 * file's flags tell only whether a step took place, not which cipher or compression it used, so
 * reading needs the same settings as writing.
 */
#include "platform/storage/SaveContainer.h"

#include "platform/core/HeapArray.h"
#include "platform/util/ByteReader.h"
#include "platform/util/codecs/CChecksum.h"

#include <algorithm>

namespace {

using ByteSpan = std::span<const uint8_t>;

/// The words of the header, in the file's order.
constexpr uint32_t SaveHeader::*kHeaderWords[] = {
    &SaveHeader::checksum,   &SaveHeader::format,         &SaveHeader::identifier, &SaveHeader::totalSize,
    &SaveHeader::enciphered, &SaveHeader::encipheredSize, &SaveHeader::compressed, &SaveHeader::compressedSize,
};

uint32_t Checksum(ByteSpan payload)
{
    constexpr uint32_t kUncheckedBytes = 8;  // stored saves rely on the first ones not counting
    return CChecksum::CRC32Calculate(payload.data(), payload.size(), 0, kUncheckedBytes);
}

}  // namespace

SaveHeader SaveHeader::Decode(std::span<const uint8_t, kSize> bytes)
{
    ByteReader in(bytes);
    SaveHeader header;
    for (const auto word : kHeaderWords)
        header.*word = in.U32();
    return header;
}

void SaveHeader::Encode(std::span<uint8_t, kSize> bytes) const
{
    auto out = bytes.begin();
    for (const auto word : kHeaderWords) {
        for (const int shift : {24, 16, 8, 0})
            *out++ = static_cast<uint8_t>(this->*word >> shift);
    }
}

bool SaveContainer::Pack(ByteSpan data, std::span<uint8_t> file, ZRMemory& scratch) const
{
    if (file.size() > kMaxFileSize)
        return false;

    SaveHeader header{.format = SaveHeader::kFormat,
                      .identifier = identifier,
                      .totalSize = static_cast<uint32_t>(TotalSize(data.size()))};
    // The payload runs to the end of totalSize, so the zeros of the padding come under the
    // checksum too.
    const std::span<uint8_t> payload = file.first(header.totalSize).subspan(SaveHeader::kSize);

    HeapArray<uint8_t> enciphered;
    // Empty data skips the cipher, and the flag stays 0 so that Unpack skips it as well.
    if (cipher != _EncryptType::None && !data.empty()) {
        enciphered = {&scratch, data.size()};
        if (!Encryption::Encrypt(cipher, data.data(), enciphered.data(), data.size(), header.encipheredSize))
            return false;
        header.enciphered = 1;
        data = enciphered;
    }

    if (compression != _CompressType::None) {
        // The padding has room for what compression can add to a file of this size.
        if (!Compression::Compress(compression, data.data(), payload.data(), data.size(), header.compressedSize))
            return false;
        header.compressed = 1;
    } else {
        std::copy(data.begin(), data.end(), payload.begin());
    }

    header.checksum = Checksum(payload);
    header.Encode(file.first<SaveHeader::kSize>());
    return true;
}

const char* SaveContainer::Unpack(ByteSpan file, std::span<uint8_t> data, ZRMemory& scratch) const
{
    if (file.size() < kOverhead)
        return "is cut short";
    const SaveHeader header = SaveHeader::Decode(file.first<SaveHeader::kSize>());
    if (header.format != SaveHeader::kFormat || header.identifier != identifier)
        return "is not a save of this game";
    if (header.totalSize < kOverhead || header.totalSize > file.size())
        return "gives a size that it does not have";

    ByteSpan payload = file.first(header.totalSize).subspan(SaveHeader::kSize);
    // This is the data's length rounded up to 32: 100 bytes are packed with a total of 1184, and
    // 1184 - 1056 is 128. The check on totalSize above keeps the subtraction from wrapping.
    const uint32_t dataSize = header.totalSize - kOverhead;
    if (header.checksum != Checksum(payload))
        return "does not match its checksum";
    if (dataSize > data.size())
        return "holds more than the game has room for";

    // The checksum does not cover the header, so its other sizes have to agree with the total.
    HeapArray<uint8_t> work(&scratch, header.totalSize);
    if (!work)
        return "does not fit in memory";
    std::fill(work.begin(), work.end(), 0);

    if (header.compressed) {
        // Goes in as the room in work and comes back as the length unpacked. With a total of 1184,
        // only lengths from 97 to 128 agree.
        uint32_t length = header.totalSize;
        if (header.compressedSize > payload.size() ||
            !Compression::Decompress(compression, payload.data(), work.data(), header.compressedSize, length) ||
            TotalSize(length) != header.totalSize)
            return "cannot be decompressed";
        payload = work;
    }
    if (header.enciphered) {
        // A size that agrees is at least 1056 below the total, which keeps it inside both buffers.
        // After decompression payload is work itself, so the cipher then runs in place.
        if (TotalSize(header.encipheredSize) != header.totalSize ||
            !Encryption::Decrypt(cipher, payload.data(), work.data(), header.encipheredSize))
            return "cannot be deciphered";
        payload = work;
    }

    std::copy_n(payload.begin(), dataSize, data.begin());
    return nullptr;
}
