#include "host/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace host {
namespace {

bool IsFileOrNothing(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) < 0 ? errno == ENOENT : S_ISREG(status.st_mode);
}

/// Opens a pipe or a device for writing. One that nobody reads is a failure at once rather than a wait for a reader
/// that may never come; once open it is written as any file, waiting whenever it is full.
std::FILE* OpenDirectly(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0) {
        struct stat status;
        // Said as a write to a reader that has gone would be.
        if (errno == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
            errno = EPIPE;
        return nullptr;
    }
    std::FILE* stream = nullptr;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0)
        stream = fdopen(descriptor, "wb");
    if (!stream) {
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return stream;
}

/// The permissions that a new file gets.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path))
{
    if (!IsFileOrNothing(m_path)) {
        m_stream = OpenDirectly(m_path);
        return;
    }

    std::string draft = m_path + ".XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (descriptor < 0)
        return;
    m_draftPath = std::move(draft);
    fchmod(descriptor, NewFileMode());
    m_stream = fdopen(descriptor, "wb");
    if (!m_stream) {
        const int error = errno;
        close(descriptor);
        Discard();
        errno = error;
    }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_draftPath(std::exchange(other.m_draftPath, {})),
      m_stream(std::exchange(other.m_stream, nullptr))
{}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    if (this != &other) {
        Discard();
        m_path = std::move(other.m_path);
        m_draftPath = std::exchange(other.m_draftPath, {});
        m_stream = std::exchange(other.m_stream, nullptr);
    }
    return *this;
}

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Commit()
{
    if (!m_stream)
        return false;
    bool whole = std::fflush(m_stream) == 0 && !std::ferror(m_stream);
    int error = errno;
    if (std::fclose(std::exchange(m_stream, nullptr)) != 0 && whole) {
        whole = false;
        error = errno;
    }
    if (whole && !m_draftPath.empty() && rename(m_draftPath.c_str(), m_path.c_str()) < 0) {
        whole = false;
        error = errno;
    }
    if (!whole) {
        Discard();
        errno = error;
        return false;
    }
    m_draftPath.clear();
    return true;
}

void OutputFile::Discard()
{
    if (m_stream)
        std::fclose(std::exchange(m_stream, nullptr));
    if (!m_draftPath.empty())
        unlink(std::exchange(m_draftPath, {}).c_str());
}

}  // namespace host
