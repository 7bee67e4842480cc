#pragma once

#include <cstdio>
#include <string>

namespace host {

/// A file that the host writes for whoever runs it, such as a picture or a recording. It is written beside the file
/// of its name and takes that one's place only when it is whole, so that a failure leaves the old file as it was. A
/// name that holds neither a file nor nothing, such as a device or a pipe, is written to directly; a pipe that nobody
/// reads fails to open, with EPIPE.
class OutputFile {
public:
    /// Check the file before use: it is false when it cannot be made, with the reason in errno.
    explicit OutputFile(std::string path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;

    /// Drops what was written, unless it was committed.
    ~OutputFile();

    explicit operator bool() const { return m_stream != nullptr; }
    std::FILE* Stream() const { return m_stream; }
    const std::string& Path() const { return m_path; }

    /// Puts what was written in its place. False, with the reason in errno, if a write failed or this does.
    bool Commit();

private:
    void Discard();

    std::string m_path;
    std::string m_draftPath;  ///< Empty when the file is written directly.
    std::FILE* m_stream = nullptr;
};

}  // namespace host
